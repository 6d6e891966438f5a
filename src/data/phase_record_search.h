// Looking through a data base's records for one PhaseID, with the caller taking part in each step
// (a screen shows its progress, polls Esc and reports failures under its file-error rule).
#pragma once

#include <functional>

#include "data/phase_id.h"
#include "data/phase_record.h"

namespace tolvar {

struct PhaseSearchHooks {
  // Asked before each record: true ends the search.
  std::function<bool()> stop;
  // Runs one read of the reader (returning 0 or a file error code); true when it went through.
  // Unset: the read is just run.
  std::function<bool(const std::function<int()>&)> step;
  // Told of each record whose header was read (also when a later field of it failed), with the
  // number of records looked at so far.
  std::function<void(int looked, const PhaseHeader& header)> looked;
};

// Reads headers until one whose PhaseID matches `key` (phase_id.h); the reader then stands at the
// record's lines and `header` holds its header. False at the end of the data base, at the first
// failure, or when stopped. `looked` counts the records whose header was read.
bool FindPhaseRecord(PhaseRecordReader& reader, const NormalisedPhaseId& key, PhaseHeader& header, int& looked,
                     const PhaseSearchHooks& hooks = {});

}  // namespace tolvar
