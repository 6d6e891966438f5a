/*
 * Copies and empties the session's numbered patterns; a number outside the slots stops at the
 * assert, or changes nothing where asserts are compiled out.
 */
#include "data/pattern_slot.h"

#include <algorithm>
#include <cassert>

#include "data/session_state.h"

namespace tolvar {

namespace {

bool IsSlot(int n) { return n >= 0 && n <= SlotCount; }

}  // namespace

void CopySlot(SessionState& st, int from, int to) {
  assert(IsSlot(from) && IsSlot(to));
  if (!IsSlot(from) || !IsSlot(to) || from == to) return;
  const PatternSlot& source = st.Slot(from);
  PatternSlot& target = st.Slot(to);
  target.count = source.count;
  target.Lamda = source.Lamda;
  target.kind = source.kind;
  target.scale = source.scale;
  target.id = source.id;
  target.title = source.title;
  target.fileName = source.fileName;
  target.elements = source.elements;
  target.rir = source.rir;
  std::size_t n = HeldLines(source);
  // The store grows but never shrinks: five held lines need six entries, since entry 0 is unused.
  if (target.lines.size() < n + 1) target.lines.resize(n + 1);
  for (std::size_t i = 1; i <= n; ++i) {
    target.lines[i].theta = source.lines[i].theta;
    target.lines[i].d = source.lines[i].d;
    target.lines[i].intensity = source.lines[i].intensity;
  }
}

// The line store keeps its size and old values; with a count of 0, HeldLines gives 0 and hides
// them.
void ClearSlot(SessionState& st, int n) {
  assert(IsSlot(n));
  if (!IsSlot(n)) return;
  PatternSlot& slot = st.Slot(n);
  slot.count = 0;
  slot.fileName.clear();
  slot.id.clear();
  slot.elements.clear();
  slot.title.clear();
}

}  // namespace tolvar
