#include "science/match_lines.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <vector>

#include "science/shell_sort.h"

namespace tolvar {

namespace {

// Grows a list only when it is too short, which start-up sizing makes the exception.
template <typename List>
void EnsureEntries(List& list, std::size_t entries) {
  if (list.size() < entries) list.resize(entries);
}

// Appends lines first to count of a slot to the merged list from entry e on; returns the next entry.
std::size_t CopyIn(std::vector<MergedLine>& list, std::size_t e, const PatternSlot& slot, int count, int number,
                   std::size_t first = 1) {
  for (std::size_t i = first; i <= static_cast<std::size_t>(count); ++i, ++e) {
    const PatternLine& line = slot.lines[i];
    list[e] = MergedLine{line.d, line.intensity, line.code, line.theta, number};
  }
  return e;
}

bool StrictlyDescending(const PatternSlot& slot, int count) {
  for (std::size_t i = 1; i < static_cast<std::size_t>(count); ++i)
    if (!(slot.lines[i].d > slot.lines[i + 1].d)) return false;
  return true;
}

// The merged list in one linear merge, when both slots run strictly downward in d and no d of one
// equals a d of the other: without equal keys the descending order is unique, so it is the one
// the Shell sort gives. False (list unfinished) when it cannot be told this way.
bool MergeDistinct(std::vector<MergedLine>& list, const PatternSlot& standard, int n1, const PatternSlot& sample,
                   int n2) {
  if (!StrictlyDescending(standard, n1) || !StrictlyDescending(sample, n2)) return false;
  std::size_t a = 1, b = 1, e = 1;
  const auto endA = static_cast<std::size_t>(n1), endB = static_cast<std::size_t>(n2);
  while (a <= endA && b <= endB) {
    const PatternLine& x = standard.lines[a];
    const PatternLine& y = sample.lines[b];
    const bool standardFirst = x.d > y.d;
    if (!standardFirst && !(y.d > x.d)) return false;  // equal (or NaN) d: the sort decides their order
    // Which side comes next is chosen without a branch: it follows the data, not a pattern.
    const PatternLine& next = standardFirst ? x : y;
    list[e++] = MergedLine{next.d, next.intensity, next.code, next.theta, standardFirst ? MergedStandard : MergedSample};
    a += standardFirst;
    b += !standardFirst;
  }
  e = CopyIn(list, e, standard, n1, MergedStandard, a);
  CopyIn(list, e, sample, n2, MergedSample, b);
  return true;
}

void SetSlotFields(PatternSlot& target, int kind, int count, const PatternSlot& numbers, const PatternSlot& texts,
                   bool withFileName) {
  target.count = static_cast<float>(count);
  target.kind = static_cast<float>(kind);
  target.Lamda = numbers.Lamda;
  target.scale = numbers.scale;
  target.id = texts.id;
  if (withFileName) target.fileName = texts.fileName;
  target.elements = texts.elements;
  target.title = texts.title;
}

// A running sum of |Is - It| over the pairs, the difference taken exactly.
float SumOfIntensityDifferences(const std::vector<PatternLine>& is, const std::vector<PatternLine>& it, int mat) {
  float sum = 0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(mat); ++k)
    sum = static_cast<float>(sum + std::fabs(static_cast<double>(is[k].intensity) - it[k].intensity));
  return sum;
}

// The scale factor from the pairs whose intensities agree better than on average.
// Sample intensities that sum to nothing (or a ratio that is not a number) give no scale: K = 1.
float ScaleFactor(std::vector<PatternLine>& is, const std::vector<PatternLine>& it, int mat) {
  float sumIt = 0;
  float sumIs = 0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(mat); ++k) {
    sumIt += it[k].intensity;
    sumIs += is[k].intensity;
  }
  if (!(sumIs > 0)) return 1;
  float r0 = sumIt / sumIs;
  if (!(r0 > 0) || !std::isfinite(r0)) return 1;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(mat); ++k) is[k].intensity *= r0;
  float w0 = SumOfIntensityDifferences(is, it, mat) / static_cast<float>(mat);
  float st = 0;
  float ss = 0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(mat); ++k) {
    bool inside = std::fabs(static_cast<double>(is[k].intensity) - it[k].intensity) <= w0;
    is[k].intensity /= r0;  // back to the sample's scale, as stored
    if (inside) {
      st += it[k].intensity;
      ss += is[k].intensity;
    }
  }
  float k = st / ss;
  // No pair inside the mean difference (possible through rounding): the overall ratio stands.
  if (!(ss > 0) || !std::isfinite(k)) k = r0;
  return k < 1 ? 1 : k;
}

// Intensity and d agreement of the pairs.
void PairFigures(const MatchLists& lists, int mat, MatchFigures& m, float& sr, float& ss2) {
  const auto& is = lists.matchedSample.lines;
  const auto& it = lists.matchedStandard.lines;
  float lower = 0;
  float higher = 0;
  float maxDel = 0;
  float sumDel = 0;
  sr = 0;
  ss2 = 0;
  for (std::size_t k = 1; k <= static_cast<std::size_t>(mat); ++k) {
    float deltaI = is[k].intensity - it[k].intensity;
    if (std::fabs(deltaI) > m.IEW) {
      if (deltaI > 0)
        lower += 1;
      else
        higher += 1;
    }
    float deltaD = std::fabs(it[k].d - is[k].d);
    if (deltaD > maxDel) maxDel = deltaD;
    sumDel += deltaD;
    sr += std::fabs(deltaI);
    ss2 += is[k].intensity;
  }
  m.LOWERI = lower;
  m.HIGHERI = higher;
  m.MAXdDEL = maxDel;
  m.SumDdel = sumDel;
}

// Only the leftover standard lines strong enough to have been seen stay in slot 6.
void KeepMissingLines(const ParameterSet& p, PatternSlot& slot, int unmatchedStandard, MatchFigures& m) {
  m.MissThreshold = static_cast<float>(static_cast<double>(p.minIntensityMissingLine) / m.K + m.IEW);
  std::size_t kept = 0;
  for (std::size_t j = 1; j <= static_cast<std::size_t>(unmatchedStandard); ++j) {
    const PatternLine line = slot.lines[j];
    if (!(line.intensity >= m.MissThreshold)) continue;
    PatternLine& to = slot.lines[++kept];
    to.d = line.d;
    to.intensity = line.intensity;
    to.theta = line.theta;
  }
  m.MIS = static_cast<float>(kept);
  slot.count = m.MIS;
}

// The summary figures and the AG FOM.
void AgreementFigures(const ParameterSet& p, float sr, float ss2, MatchFigures& m) {
  m.USED = m.MAT - (m.LOWERI + m.HIGHERI);
  m.ISF = 1 / m.K;
  m.MdDEL = static_cast<float>(static_cast<double>(m.SumDdel) / m.MAT + 0.0005);
  m.B = ss2 > 0 ? sr / ss2 : 0;
  m.Rpct = 100 * m.B;
  m.AG = AgreementFom(m, p);
}

}  // namespace

int MergeLines(const PatternSlot& standard, const PatternSlot& sample, MatchWork& work, MatchLists& lists) {
  int n1 = static_cast<int>(HeldLines(standard));
  int n2 = static_cast<int>(HeldLines(sample));
  int n = n1 + n2;
  std::vector<MergedLine>& merged = work.merged;
  EnsureEntries(merged, static_cast<std::size_t>(n) + 3);
  const auto end = static_cast<std::size_t>(n) + 1;
  merged[end] = MergedLine{};
  merged[end + 1] = MergedLine{};
  if (!MergeDistinct(merged, standard, n1, sample, n2)) {
    CopyIn(merged, CopyIn(merged, 1, standard, n1, MergedStandard), sample, n2, MergedSample);
    ShellSort(merged, n, &MergedLine::d, SortDirection::Descending);
  }
  for (PatternSlot* list :
       {&lists.unmatchedSample, &lists.matchedSample, &lists.unmatchedStandard, &lists.matchedStandard})
    EnsureEntries(list->lines, static_cast<std::size_t>(n) + 1);
  return n;
}

void FillResultLists(const PatternSlot& standard, const PatternSlot& sample, MatchLists& lists, const MatchCounts& c,
                     bool withFileName) {
  // The kinds are the numbers of the slots the session keeps these lists in.
  SetSlotFields(lists.unmatchedSample, 3, c.unmatchedSample, sample, sample, withFileName);
  SetSlotFields(lists.matchedSample, 4, c.pairs, sample, standard, withFileName);
  SetSlotFields(lists.unmatchedStandard, 6, c.unmatchedStandard, standard, standard, withFileName);
  SetSlotFields(lists.matchedStandard, 8, c.pairs, standard, standard, withFileName);
  lists.matchedStandard.rir = standard.rir;
}

void ComputeMatchFigures(const MatchSettings& settings, MatchLists& lists, int unmatchedStandard, MatchFigures& m) {
  const ParameterSet& p = settings.parameters;
  const int mat = static_cast<int>(m.MAT);
  auto& is = lists.matchedSample.lines;
  const auto& it = lists.matchedStandard.lines;
  // A kept scale must be usable as a divisor; anything else is replaced by a fresh one.
  const bool keep = settings.keptScale > 0 && std::isfinite(settings.keptScale);
  m.K = keep ? settings.keptScale : ScaleFactor(is, it, mat);
  for (std::size_t k = 1; k <= static_cast<std::size_t>(mat); ++k) is[k].intensity *= m.K;
  float w1 = SumOfIntensityDifferences(is, it, mat) / static_cast<float>(mat);
  m.IEW = p.iewMode == 1 || settings.fixedIewOnce ? p.fixedIew : w1;
  float sr = 0;
  float ss2 = 0;
  PairFigures(lists, mat, m, sr, ss2);
  KeepMissingLines(p, lists.unmatchedStandard, unmatchedStandard, m);
  AgreementFigures(p, sr, ss2, m);
}

MatchResult MatchLines(const PatternSlot& standard, const PatternSlot& sample, const MatchSettings& settings,
                       MatchWork& work, MatchLists& lists) {
  MatchResult result;
  const int n = MergeLines(standard, sample, work, lists);
  result.counts =
      WalkAndPair(work, n, MatchWindowOf(settings.parameters, sample), lists, [](const MergedLine*, const MergedLine*) {});
  FillResultLists(standard, sample, lists, result.counts, true);
  result.figures.MAT = static_cast<float>(result.counts.pairs);
  result.figures.S3hp = result.counts.s3hp;
  if (result.counts.pairs > 0) ComputeMatchFigures(settings, lists, result.counts.unmatchedStandard, result.figures);
  // Every count stays within the lines its list holds.
  assert(lists.unmatchedSample.Count() < static_cast<int>(lists.unmatchedSample.lines.size()));
  assert(lists.matchedSample.Count() < static_cast<int>(lists.matchedSample.lines.size()));
  assert(lists.unmatchedStandard.Count() < static_cast<int>(lists.unmatchedStandard.lines.size()));
  assert(lists.matchedStandard.Count() == lists.matchedSample.Count());
  return result;
}

float AgreementFom(const MatchFigures& m, const ParameterSet& p) {
  float u = static_cast<float>((static_cast<double>(m.MAT) - m.MIS) / m.MAT);
  if (u < 0) u = 0;
  float v = m.MAT / 40;
  if (v > 1) v = 1;
  return static_cast<float>(
      (1 - 100 * static_cast<double>(m.MdDEL)) * p.weightD + p.weightQuantIntensity / static_cast<double>(m.K) +
      (1 - static_cast<double>(m.B)) * p.weightQualIntensity + static_cast<double>(v) * p.weightMatchedLines +
      static_cast<double>(u) * p.weightMissingLines);
}

void MatchCarrying(const PatternSlot& standard, const PatternSlot& sample, const ParameterSet& p, int maxLines,
                   MatchWork& work, MatchLists& lists, const CarriedMatch& carried) {
  work.Reserve(maxLines);
  const MatchSettings settings{p, carried.keepScale ? carried.figures.K : 0.0f, carried.fixedIewOnce};
  const MatchResult result = MatchLines(standard, sample, settings, work, lists);
  if (result.counts.pairs > 0) {
    carried.figures = result.figures;
    // The fixed window was taken for this match, unless the parameter set fixes it anyway.
    if (p.iewMode != 1) carried.fixedIewOnce = false;
  } else {
    // Without pairs the other figures of the last match stay.
    carried.figures.MAT = result.figures.MAT;
    carried.figures.S3hp = result.figures.S3hp;
  }
  carried.keepScale = false;
}

}  // namespace tolvar
