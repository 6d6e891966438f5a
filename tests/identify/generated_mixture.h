// The generated data base and mixture sample that the identification tests run on.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "frame/session.h"

namespace tolvar::testing {

// Writes "GEN.DB", a generated data base of `phases` phases of 11 lines, and "MIX.DI", a sample
// mixing the phases at `indexes` in the proportions `shares` (seed 5). Returns the PhaseIDs of the
// mixed phases, or nothing with `error` said.
std::vector<std::string> WriteGeneratedMixture(Session& s, long phases, std::initializer_list<long> indexes,
                                               std::initializer_list<float> shares, std::string& error);

}  // namespace tolvar::testing
