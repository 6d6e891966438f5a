// How much of the three-highest-peaks sum a match could reach at most, found without the match:
// a standard line pairs only with a sample line next to it in d within the d-error window, so a
// coded line with no sample line that near can never add its code. A search uses it to pass over
// phases that cannot be candidates; docs/search.md gives the proof that it never passes over one
// that could be.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "data/pattern_slot.h"
#include "science/match_window.h"

namespace tolvar {

// The sample lines of a search, sorted for the reach test; made once per pass.
class SampleReach {
 public:
  SampleReach(const PatternSlot& sample, const MatchWindow& window);

  // False when some sample d is not a finite number: the match's sort then gives no order to
  // reason about, and nothing may be passed over.
  bool Usable() const { return usable_; }
  // Whether some sample line could pair with a standard line at `d` in the match's walk.
  bool CanPair(float d) const;

 private:
  // Whether some d in the bucket of `d` may pair: the exact walk is needed only where one may.
  bool BucketMayPair(float d) const;
  void MakeBuckets();

  std::vector<float> d_;  // descending
  MatchWindow window_;
  float widest_ = 0;      // the largest window at any sample line
  bool usable_ = true;
  // One entry a bucket of d values (the floats sharing their bits above the lowest
  // BucketShift), from firstBucket_ on; empty when the window is not one width in d.
  std::vector<std::uint8_t> mayPair_;
  std::uint32_t firstBucket_ = 0;
};

// The standard's lines as the search holds them: d values and three-highest-peaks codes, in the
// same order, one entry a line.
struct CodedLines {
  std::span<const float> d;
  std::span<const float> code;
};

// True when no match of these standard lines against the sample can give a three-highest-peaks
// sum above `threshold3hp`, so the candidate test must fail. False whenever that cannot be proved
// exactly (an unusable sample, a d that is not finite, a code that is not a whole number).
bool ThreePeaksOutOfReach(const CodedLines& standard, const SampleReach& sample, float threshold3hp);

// The same for lines whose codes are small whole numbers (as a data base cache keeps the coded
// lines of a record), with no test of the codes.
bool ThreePeaksOutOfReach(std::span<const float> d, std::span<const std::int8_t> code, const SampleReach& sample,
                          float threshold3hp);

// The same for the lines 1 to count of a slot.
bool ThreePeaksOutOfReach(const PatternSlot& standard, const SampleReach& sample, float threshold3hp);

}  // namespace tolvar
