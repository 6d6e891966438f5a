// The matches of data base records ahead of a search pass, made on a second thread from a reader
// of the data base cache of its own, while the pass reads, filters and commits in record order on
// its thread. The pass takes a record's lines and match from here instead of making them; what it
// takes is what it would have made (the same lines, the same match of the same inputs, a match
// being a plain function of them), so every count, candidate and figure stays the same.
//
// The thread takes records after the one the pass is at, up to a ring's length ahead, and never
// the few right after it. A record the pass reaches before the thread took it is the pass's own
// to make, and so is one the thread is still making after a moment's wait (the thread's result is
// then dropped): the pass never waits long for the thread, which may not even be running. So when
// the pass is the faster, the two share out the matches; when the thread is, the pass makes none.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "data/element_mask.h"
#include "data/pattern_slot.h"
#include "science/match_lines.h"

namespace tolvar {

class PhaseCache;
class SampleReach;
struct SearchSettings;
struct SearchWork;

// What the thread made of one record.
struct AheadMatch {
  enum Kind : std::uint8_t {
    None,        // not made: the pass reads and matches the record itself
    OutOfReach,  // its lines read, and out of reach of the 3hp threshold
    Matched,     // its lines read and matched
  };
  Kind kind = None;
  MatchResult match;       // with pairs: every figure; without: MAT and S3hp
  float missingCount = 0;  // the missing-standard list's count after the match
  float matchedCount = 0;  // the matched-standard list's count
};

class MatchAhead {
 public:
  // Starts the thread at cache record `first`. Everything given must outlive this object; the
  // cache reader is the thread's alone until it is stopped.
  MatchAhead(const SearchSettings& settings, const PatternSlot& sample, const SampleReach& reach,
             const std::optional<ElementMask>& sampleElements, PhaseCache& cache, std::size_t first);
  ~MatchAhead();
  MatchAhead(const MatchAhead&) = delete;
  MatchAhead& operator=(const MatchAhead&) = delete;

  // Cache record k as the thread made it, with its lines; null when the pass is to make it
  // itself. The pass asks for records in increasing order; what is handed out stays valid until
  // the next record is asked for.
  const AheadMatch* Take(std::size_t k, std::span<const PatternLine>& lines);

  // Stops the thread (it is stopped however the pass ends) and matches record k again into the
  // work area's lists and match work, so that they hold its match as matching it there would
  // have left them. The work's standard is not changed.
  void MatchAgain(std::size_t k, SearchWork& work);

  // Records the thread may be ahead of the pass, and the records after the pass's that it
  // leaves to the pass when it falls that close behind.
  static constexpr std::size_t RingRecords = 256;
  static constexpr std::size_t LeastLead = 16;

 private:
  struct Slot {
    // (record number << 2) | owner: who makes the record, or that it is made.
    std::atomic<std::uint64_t> state;
    AheadMatch made;
    std::vector<PatternLine> lines;
  };
  enum Owner : std::uint64_t { Thread = 1, Made = 2, Pass = 3 };

  void Run();
  // Makes record k into its slot; false when the cache cannot be read on.
  bool Make(std::size_t k, Slot& slot);
  void Stop();

  const SearchSettings& settings_;
  const PatternSlot& sample_;
  const SampleReach& reach_;
  const std::optional<ElementMask>& sampleElements_;
  PhaseCache& cache_;
  const std::size_t first_;
  // The thread's own record slot, lists and match work.
  PatternSlot standard_, unmatchedSample_, matchedSample_, missingStandard_, matchedStandard_;
  MatchWork work_;

  std::unique_ptr<Slot[]> ring_;
  // About where the pass is.
  std::atomic<std::uint64_t> passRecord_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tolvar
