#include "standards/standards_task.h"

#include "frame/menu_bar.h"

namespace tolvar {

void StandardsTask(Session& s) {
  for (;;) {
    DrawMenuScreen(s, MenuKind::Standards);
    int choice = RunMenuBar(s, MenuKind::Standards);
    if (choice == 0 || choice == 7) return;
    // The other actions return here and the screen is drawn afresh.
  }
}

}  // namespace tolvar
