// One line match of a 40-line standard against a 60-line sample, against a floor that only
// copies the same 100 lines into the merged list.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "data/session_state.h"
#include "frame/match_phase.h"

namespace tolvar {
namespace {

// A sample of 60 lines and a standard of 40, half of whose lines lie near sample lines.
void FillSlots(SessionState& st) {
  for (PatternSlot& slot : st.slots) slot.lines.assign(2 * st.MaxLines + 1, PatternLine{});
  PatternSlot& standard = st.slots[1];
  PatternSlot& sample = st.slots[2];
  for (int j = 1; j <= 60; ++j) {
    float d = 8.0f - 0.11f * static_cast<float>(j);
    sample.lines[static_cast<std::size_t>(j)] = {0, d, static_cast<float>((j * 37) % 100 + 1), 0};
  }
  for (int j = 1; j <= 40; ++j) {
    float d = j % 2 ? 8.0f - 0.11f * static_cast<float>(j) + 0.004f : 7.95f - 0.17f * static_cast<float>(j);
    float code = j == 1 ? 7.0f : j == 3 ? 5.0f : j == 5 ? 3.0f : 0.0f;
    standard.lines[static_cast<std::size_t>(41 - j)] = {0, d, static_cast<float>((j * 53) % 100 + 1), code};
  }
  sample.count = 60;
  standard.count = 40;
}

void BM_MatchPhase(benchmark::State& state) {
  SessionState st;
  FillSlots(st);
  MatchPhase(st);  // sizes the merged list
  for (auto _ : state) {
    MatchPhase(st);
    benchmark::DoNotOptimize(st.match.AG);
  }
  state.counters["MAT"] = st.match.MAT;
}
BENCHMARK(BM_MatchPhase);

// The match core alone, as a search thread runs it: its own work area and result lists.
void BM_MatchLines(benchmark::State& state) {
  SessionState st;
  FillSlots(st);
  MatchWork work;
  work.Reserve(st.MaxLines);
  std::array<PatternSlot, 4> results;
  MatchLists lists{results[0], results[1], results[2], results[3]};
  const MatchSettings settings{st.parameters};
  MatchResult result = MatchLines(st.slots[1], st.slots[2], settings, work, lists);
  for (auto _ : state) {
    result = MatchLines(st.slots[1], st.slots[2], settings, work, lists);
    benchmark::DoNotOptimize(result.figures.AG);
  }
  state.counters["MAT"] = result.figures.MAT;
}
BENCHMARK(BM_MatchLines);

void BM_MergeCopyFloor(benchmark::State& state) {
  SessionState st;
  FillSlots(st);
  st.matchWork.merged.resize(2 * static_cast<std::size_t>(st.MaxLines) + 3);
  for (auto _ : state) {
    std::size_t e = 1;
    for (int slot : {1, 2}) {
      const PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
      for (std::size_t i = 1; i <= static_cast<std::size_t>(s.count); ++i, ++e) {
        const PatternLine& l = s.lines[i];
        st.matchWork.merged[e] = MergedLine{l.d, l.intensity, l.code, l.theta, slot};
      }
    }
    benchmark::DoNotOptimize(st.matchWork.merged.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MergeCopyFloor);

}  // namespace
}  // namespace tolvar
