// The standards task: the menu bar over the standards data base and its actions.
#pragma once

namespace tolvar {

struct Session;

// Runs the standards menu until Quit or Esc.
void StandardsTask(Session& s);

}  // namespace tolvar
