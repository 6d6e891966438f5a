/*
 * Writes the data base, then the sample mixed from it; the order matters because the sample writer
 * is given GEN.DB to work from.
 */
#include "identify/generated_mixture.h"

#include "gen/database_writer.h"
#include "gen/mixture_sample.h"

namespace tolvar::testing {

std::vector<std::string> WriteGeneratedMixture(Session& s, long phases, std::initializer_list<long> indexes,
                                               std::initializer_list<float> shares, std::string& error) {
  if (gen::WriteGeneratedDatabase(s.files, "GEN.DB", {phases, 11, false}) != 0) {
    error = "GEN.DB could not be written";
    return {};
  }
  std::vector<std::string> ids;
  std::vector<gen::MixtureComponent> components;
  auto share = shares.begin();
  for (long index : indexes) {
    // The phase count and the 11 must match those given to the data base writer above.
    ids.push_back(gen::GeneratedPhaseId(index, phases, 11));
    // Indexes beyond the end of the shares get share 1.
    components.push_back({ids.back(), share != shares.end() ? *share++ : 1});
  }
  if (gen::WriteMixtureSample(s, "GEN.DB", components, "MIX.DI", 5, error) != 0) return {};
  return ids;
}

}  // namespace tolvar::testing
