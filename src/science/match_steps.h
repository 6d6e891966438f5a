// The steps of the line match shared by MatchPhase and the match reports: merge, walk, slot
// fields and figures.
#pragma once

#include <cstddef>
#include <vector>

#include "data/session_state.h"

namespace tolvar {

inline constexpr int MatchStandardSlot = 1;
inline constexpr int MatchSampleSlot = 2;
inline constexpr int UnmatchedSampleSlot = 3;
inline constexpr int MatchedSampleSlot = 4;
inline constexpr int UnmatchedStandardSlot = 6;
inline constexpr int MatchedStandardSlot = 8;

// Both slots into the merged list, closed by two empty entries, sorted by d, largest first; the
// result slots are made large enough for every line. Returns the number of lines merged.
int MergeLines(SessionState& st);

// Whether entry i of the merged list pairs with entry i + 1.
bool PairsWithNext(const std::vector<MergedLine>& list, std::size_t i, float window);

// Walks entries 1 to n of the merged list and hands each line on as it is classified:
// visit(standard, sample) with both set for a pair, or one of them null for an unmatched line.
template <typename Visit>
void ClassifyMergedLines(const std::vector<MergedLine>& list, int n, float window, Visit&& visit) {
  std::size_t i = 1;
  while (i <= static_cast<std::size_t>(n)) {
    const MergedLine& entry = list[i];
    if (PairsWithNext(list, i, window)) {
      const MergedLine& other = list[i + 1];
      const bool standardFirst = entry.slot == MatchStandardSlot;
      visit(standardFirst ? &entry : &other, standardFirst ? &other : &entry);
      i += 2;
    } else {
      visit(entry.slot == MatchStandardSlot ? &entry : nullptr, entry.slot == MatchStandardSlot ? nullptr : &entry);
      i += 1;
    }
  }
}

// Entry `index` of a slot gets d, intensity and theta of a merged line (not its code).
inline void PutLine(PatternSlot& slot, int index, const MergedLine& entry, float intensity) {
  PatternLine& line = slot.lines[static_cast<std::size_t>(index)];
  line.d = entry.d;
  line.intensity = intensity;
  line.theta = entry.theta;
}

struct WalkCounts {
  int unmatchedSample = 0;
  int unmatchedStandard = 0;
  int pairs = 0;
};

// The walk of the match: pairs to slots 4 and 8, unmatched lines to slots 3 and 6, S3hp summed.
// observe(standard, sample) sees every line as it is classified.
template <typename Observe>
WalkCounts WalkAndPair(SessionState& st, int n, Observe&& observe) {
  WalkCounts c;
  float s3hp = 0;
  PatternSlot& matchedSample = st.slots[MatchedSampleSlot];
  PatternSlot& matchedStandard = st.slots[MatchedStandardSlot];
  PatternSlot& unmatchedSample = st.slots[UnmatchedSampleSlot];
  PatternSlot& unmatchedStandard = st.slots[UnmatchedStandardSlot];
  ClassifyMergedLines(st.mergedLines, n, st.parameters.dErrorWindow,
                      [&](const MergedLine* standard, const MergedLine* sample) {
                        if (standard && sample) {
                          ++c.pairs;
                          PutLine(matchedSample, c.pairs, *sample, sample->intensity);
                          PutLine(matchedStandard, c.pairs, *standard, standard->intensity);
                          s3hp += standard->code;
                        } else if (standard) {
                          PutLine(unmatchedStandard, ++c.unmatchedStandard, *standard, standard->intensity);
                        } else {
                          PutLine(unmatchedSample, ++c.unmatchedSample, *sample, sample->intensity);
                        }
                        observe(standard, sample);
                      });
  st.match.S3hp = s3hp;
  return c;
}

// Counts, kinds, wavelengths, scales and texts of slots 3, 4, 6 and 8 after a walk; the file
// names only when asked.
void FillResultSlots(SessionState& st, const WalkCounts& c, bool withFileName);

// Step 3 of the match for MAT > 0 pairs: K (unless keepScale holds a usable one), the sample
// intensities of slot 4 in the standard's scale, IEW, the pair figures, the missing lines kept in
// slot 6, and the summary figures with the AG FOM.
void ComputeMatchFigures(SessionState& st, int mat, int unmatchedStandard);

// The AG FOM from MAT, MIS, MdDEL, K and B of the figures and the parameter weights.
float AgreementFom(const MatchFigures& m, const ParameterSet& p);

}  // namespace tolvar
