#include "standards/edit_phase.h"

#include "data/pattern_slot.h"
#include "data/candidate.h"
#include "frame/session.h"
#include "sample/edit_diffract.h"

namespace tolvar {

void EditPhase(Session& s) {
  SessionState& st = s.state;
  if (st.slots[2].Count() < 1) return;
  CopySlot(st, 2, 1);
  if (st.candidates.size() > 1) {
    st.candidates[1].phaseId = FixedWidth(st.slots[1].id, 8);
    st.candidates[1].title = FixedWidth(st.slots[1].title, 20);
  }
  EditDiffract(s);
  CopySlot(st, 1, 2);
  s.console.SetGraphicsMode(false);
}

}  // namespace tolvar
