#include "standards/standards_task.h"

#include "data/slot_table.h"
#include "frame/menu_bar.h"
#include "frame/session.h"
#include "simulate/simulate_pattern.h"
#include "standards/data_base_file_menu.h"
#include "standards/edit_phase.h"
#include "standards/print_phase.h"
#include "standards/read_phase.h"
#include "standards/save_phase_as_sample.h"

namespace tolvar {

namespace {

// After a simulation that made a pattern the band shows only "Simulted".
void SimulatePatterns(Session& s) {
  SessionState& st = s.state;
  // The work slot may still hold an earlier simulation: only a new one may set the mark.
  st.slots[StandardSlot].id.clear();
  simulatePattern(s);
  if (st.slots[StandardSlot].id != "Simulate") return;
  st.phaseMark = st.normaliseMark = st.saveMark = false;
  st.printMark = true;
}

}  // namespace

void StandardsTask(Session& s) {
  for (;;) {
    DrawMenuScreen(s, MenuKind::Standards);
    switch (RunMenuBar(s, MenuKind::Standards)) {
      case 0:
      case 7:
        return;
      case 1:
        DataBaseFileMenu(s);
        break;
      case 2:
        ReadPhase(s);
        break;
      case 3:
        EditPhase(s);
        break;
      case 4:
        SavePhaseAsSample(s);
        break;
      case 5:
        PrintPhase(s);
        break;
      case 6:
        SimulatePatterns(s);
        break;
      default:
        break;
    }
  }
}

}  // namespace tolvar
