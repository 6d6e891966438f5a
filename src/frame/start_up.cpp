/*
 * Prepares the session at program start by resetting the parameters and then sizing the line and
 * candidate stores from them.
 */
#include "frame/start_up.h"

#include <algorithm>

#include "data/session_state.h"
#include "frame/candidate_capacity.h"
#include "frame/title.h"
#include "platform/console.h"

namespace tolvar {

namespace {

void MakeWorkLists(SessionState& st) {
  int top = CandidateStoreTop(st.parameters.memoryControl, FreeMemoryBytes);
  st.MaxLines = static_cast<int>(st.parameters.maxReflectionLines);
  // Work lists of the matching hold up to twice the lines of a pattern.
  for (PatternSlot& slot : st.slots) slot.lines.assign(2 * st.MaxLines + 1, PatternLine{});
  // Entry 0 is extra: a top of 501 gives a capacity of 500 and 501 elements. A negative capacity
  // still leaves one element.
  st.CandidateCapacity = top - 1;
  st.candidates.assign(static_cast<std::size_t>(std::max(st.CandidateCapacity, 0)) + 1, Candidate{});
  st.parameters.maxUsedCandidates = static_cast<float>(st.CandidateCapacity);
  st.maxUsedCandidatesWorking = st.CandidateCapacity;
}

}  // namespace

void StartUp(Console& console, SessionState& st) {
  // Must precede MakeWorkLists, because showing the title may reset the parameters that size the
  // stores.
  ShowTitle(console, st);
  console.SetGraphicsMode(false);
  console.Cls();
  MakeWorkLists(st);
}

void StartUp(SessionState& st) {
  ResetAtTitle(st);
  MakeWorkLists(st);
}

}  // namespace tolvar
