#include "sample/sample_task.h"

#include "data/slot_table.h"
#include "frame/menu_bar.h"
#include "frame/session.h"
#include "sample/edit_diffract.h"
#include "sample/input_read.h"
#include "sample/internal_standard_correction.h"
#include "sample/normalise_slots.h"
#include "sample/print_sample.h"
#include "sample/save_sample.h"

namespace tolvar {

namespace {

void Normalise(Session& s) {
  SessionState& st = s.state;
  if (st.slots[SampleSlot].Count() < 1) return;
  st.normaliseMark = true;
  // A file error left by an earlier action (a read that ended early but kept lines) is no
  // reason to leave the sample as it is.
  st.lastFileError = 0;
  NormaliseSlots(st, 2, 2);
}

// The plot editor works on a copy of the sample and hands every change back.
void EditSample(Session& s) {
  SessionState& st = s.state;
  if (st.slots[SampleSlot].Count() < 1) return;
  CopySlot(st, SampleSlot, StandardSlot);
  EditDiffract(s);
  CopySlot(st, StandardSlot, SampleSlot);
  st.phaseMark = true;
  s.console.SetGraphicsMode(false);
}

}  // namespace

void SampleTask(Session& s) {
  for (;;) {
    DrawMenuScreen(s, MenuKind::Sample);
    switch (RunMenuBar(s, MenuKind::Sample)) {
      case 0:
        return;
      case 1:
        InputRead(s);
        break;
      case 2:
        EditSample(s);
        break;
      case 3:
        InternalStandardCorrection(s);
        break;
      case 4:
        Normalise(s);
        break;
      case 5:
        SaveSample(s);
        break;
      case 6:
        PrintSample(s);
        break;
      case 7:
        s.state.appliedMark.clear();
        return;
      default:
        break;
    }
  }
}

}  // namespace tolvar
