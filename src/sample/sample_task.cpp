#include "sample/sample_task.h"

#include "frame/menu_bar.h"

namespace tolvar {

void SampleTask(Session& s) {
  for (;;) {
    DrawMenuScreen(s, MenuKind::Sample);
    int choice = RunMenuBar(s, MenuKind::Sample);
    if (choice == 0) return;
    if (choice == 7) {
      s.state.appliedMark.clear();
      return;
    }
    // The other actions return here and the screen is drawn afresh.
  }
}

}  // namespace tolvar
