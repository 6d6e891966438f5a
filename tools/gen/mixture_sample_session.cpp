// WriteMixtureSample for callers that hold a whole session: its files and its state.
#include "frame/session.h"
#include "gen/mixture_sample.h"

namespace tolvar::gen {

int WriteMixtureSample(Session& s, std::string_view databaseName, std::span<const MixtureComponent> components,
                       std::string_view sampleName, std::uint64_t seed, std::string& error,
                       const MixtureOptions& options) {
  return WriteMixtureSample(s.files, s.state, databaseName, components, sampleName, seed, error, options);
}

}  // namespace tolvar::gen
