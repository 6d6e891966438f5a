// The line match of a standard pattern against a sample pattern, over plain data: the lines of
// both in, the four result lists and the figures out. No session, no allocation per call once
// the caller's work area and lists have their full size, so a search may run it on any thread.
#pragma once

#include <cstddef>
#include <vector>

#include "data/match_figures.h"
#include "data/merged_line.h"
#include "data/parameter_set.h"
#include "data/pattern_slot.h"
#include "science/match_window.h"

namespace tolvar {

// The result lists of a match, each 1-based and grown to hold every line: the unmatched sample
// lines, the sample and the standard line of each pair (in the same order), and the standard lines
// left over (then only those strong enough to count as missing).
struct MatchLists {
  PatternSlot& unmatchedSample;
  PatternSlot& matchedSample;
  PatternSlot& unmatchedStandard;
  PatternSlot& matchedStandard;
};

// What the match follows: the d-error window, the intensity-error rule, the missing-line
// threshold and the weights of the figure of merit come from the parameter set.
struct MatchSettings {
  const ParameterSet& parameters;
  // A scale factor K to keep instead of deriving one: used when above 0 and finite.
  float keptScale = 0;
  // The fixed intensity-error window for this match even when the parameter set derives one.
  bool fixedIewOnce = false;
};

struct MatchCounts {
  int unmatchedSample = 0;
  int unmatchedStandard = 0;
  int pairs = 0;
  float s3hp = 0;  // sum of the three-highest-peaks codes of the matched standard lines
};

struct MatchResult {
  MatchCounts counts;
  // Every figure when there are pairs; without pairs only MAT (0) and S3hp (0) mean anything.
  MatchFigures figures;
};

// Pairs the lines of `standard` and `sample` whose d values agree within the d-error window and
// writes the four result lists; with pairs, the matched sample intensities end in the
// standard's scale. `standard` and `sample` are only read.
MatchResult MatchLines(const PatternSlot& standard, const PatternSlot& sample, const MatchSettings& settings,
                       MatchWork& work, MatchLists& lists);

// What a run of matches carries from one match to the next: a match without pairs changes only
// MAT and S3hp of the figures, and the one-shot controls are taken by the first match.
struct CarriedMatch {
  MatchFigures& figures;
  bool& keepScale;     // keep figures.K instead of deriving a scale factor
  bool& fixedIewOnce;  // the fixed intensity-error window for one match with pairs
};

// MatchLines in such a run, the work area made large enough for patterns of maxLines lines.
void MatchCarrying(const PatternSlot& standard, const PatternSlot& sample, const ParameterSet& p, int maxLines,
                   MatchWork& work, MatchLists& lists, const CarriedMatch& carried);

// The steps of MatchLines, shared with the match reports.

// Both patterns into the merged list, closed by two empty entries, sorted by d, largest first;
// the result lists are made large enough for every line. Returns the number of lines merged.
int MergeLines(const PatternSlot& standard, const PatternSlot& sample, MatchWork& work, MatchLists& lists);

// Whether entry i of the merged list pairs with entry i + 1. Inline: the walk asks it of every
// entry of every match.
inline bool PairsWithNext(const std::vector<MergedLine>& list, std::size_t i, const MatchWindow& window) {
  const MergedLine& a = list[i];
  const MergedLine& b = list[i + 1];
  const MergedLine& c = list[i + 2];
  if (b.slot == 0 || b.slot == a.slot) return false;
  float delta = a.d - b.d;
  if (delta > window.At(a.d)) return false;
  // The next line is closer to the one after it: leave it for that one.
  float next = b.d - c.d;
  return !(c.slot != b.slot && delta > next);
}

// The window of the parameters at the wavelength of the sample being matched.
inline MatchWindow MatchWindowOf(const ParameterSet& p, const PatternSlot& sample) {
  return {p.dErrorWindow, p.dErrorTwoTheta, sample.Lamda};
}

// Walks entries 1 to n of the merged list and hands each line on as it is classified:
// visit(standard, sample) with both set for a pair, or one of them null for an unmatched line.
template <typename Visit>
void ClassifyMergedLines(const std::vector<MergedLine>& list, int n, const MatchWindow& window, Visit&& visit) {
  std::size_t i = 1;
  while (i <= static_cast<std::size_t>(n)) {
    const MergedLine& entry = list[i];
    if (PairsWithNext(list, i, window)) {
      const MergedLine& other = list[i + 1];
      const bool standardFirst = entry.slot == MergedStandard;
      visit(standardFirst ? &entry : &other, standardFirst ? &other : &entry);
      i += 2;
    } else {
      visit(entry.slot == MergedStandard ? &entry : nullptr, entry.slot == MergedStandard ? nullptr : &entry);
      i += 1;
    }
  }
}

// Entry `index` of a list gets d, intensity and theta of a merged line (not its code).
inline void PutLine(PatternSlot& slot, int index, const MergedLine& entry, float intensity) {
  PatternLine& line = slot.Line(index);
  line.d = entry.d;
  line.intensity = intensity;
  line.theta = entry.theta;
}

// The walk of the match: pairs to the matched lists, unmatched lines to the unmatched lists,
// S3hp summed. observe(standard, sample) sees every line as it is classified.
template <typename Observe>
MatchCounts WalkAndPair(const MatchWork& work, int n, const MatchWindow& window, MatchLists& lists, Observe&& observe) {
  MatchCounts c;
  ClassifyMergedLines(work.merged, n, window, [&](const MergedLine* standard, const MergedLine* sample) {
    if (standard && sample) {
      ++c.pairs;
      PutLine(lists.matchedSample, c.pairs, *sample, sample->intensity);
      PutLine(lists.matchedStandard, c.pairs, *standard, standard->intensity);
      c.s3hp += standard->code;
    } else if (standard) {
      PutLine(lists.unmatchedStandard, ++c.unmatchedStandard, *standard, standard->intensity);
    } else {
      PutLine(lists.unmatchedSample, ++c.unmatchedSample, *sample, sample->intensity);
    }
    observe(standard, sample);
  });
  return c;
}

// Counts, kinds, wavelengths, scales and texts of the result lists after a walk; the file
// names only when asked.
void FillResultLists(const PatternSlot& standard, const PatternSlot& sample, MatchLists& lists, const MatchCounts& c,
                     bool withFileName);

// Step 3 of the match for m.MAT > 0 pairs: K (unless settings keep a usable one), the sample
// intensities of the matched list in the standard's scale, IEW, the pair figures, the missing
// lines kept, and the summary figures with the AG FOM. m.MAT and m.S3hp are set by the caller.
void ComputeMatchFigures(const MatchSettings& settings, MatchLists& lists, int unmatchedStandard, MatchFigures& m);

// The AG FOM from MAT, MIS, MdDEL, K and B of the figures and the parameter weights.
float AgreementFom(const MatchFigures& m, const ParameterSet& p);

}  // namespace tolvar
