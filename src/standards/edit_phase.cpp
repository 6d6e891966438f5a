#include "standards/edit_phase.h"

#include "data/candidate.h"
#include "data/pattern_slot.h"
#include "data/slot_table.h"
#include "frame/session.h"
#include "sample/edit_diffract.h"

namespace tolvar {

void EditPhase(Session& s) {
  SessionState& st = s.state;
  if (st.slots[SampleSlot].Count() < 1) return;
  CopySlot(st, SampleSlot, StandardSlot);
  if (st.candidates.size() > 1) {
    st.candidates[1].phaseId = FixedWidth(st.slots[StandardSlot].id, 8);
    st.candidates[1].title = FixedWidth(st.slots[StandardSlot].title, 20);
  }
  EditDiffract(s);
  CopySlot(st, StandardSlot, SampleSlot);
  s.console.SetGraphicsMode(false);
}

}  // namespace tolvar
