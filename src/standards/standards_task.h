// The standards task: the menu bar over the standards data base and its actions.
#pragma once

#include "frame/session.h"

namespace tolvar {

// Runs the standards menu until Quit or Esc.
void StandardsTask(Session& s);

}  // namespace tolvar
