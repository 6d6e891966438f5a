/*
 * Alternates header reads and line skips until a PhaseID matches, sending both kinds of read
 * through the caller's step hook.
 */
#include "data/phase_record_search.h"

namespace tolvar {

bool FindPhaseRecord(PhaseRecordReader& reader, const NormalisedPhaseId& key, PhaseHeader& header, int& looked,
                     const PhaseSearchHooks& hooks) {
  const auto step = [&](const std::function<int()>& read) { return hooks.step ? hooks.step(read) : read() == 0; };
  for (;;) {
    if (hooks.stop && hooks.stop()) return false;
    int code = 0;
    // The end of the data goes to the hook as 0, so it does not count as a failed read; `code`
    // keeps the real result.
    const bool ok = step([&] {
      code = reader.ReadHeader(header);
      return code == PhaseRecordReader::EndOfData ? 0 : code;
    });
    if (code == PhaseRecordReader::EndOfData) return false;
    ++looked;
    if (hooks.looked) hooks.looked(looked, header);
    if (!ok) return false;
    if (PhaseIdMatches(header.id, key)) return true;
    if (!step([&] { return reader.SkipLines(); })) return false;
  }
}

}  // namespace tolvar
