// The sample task: the menu bar over the current sample and its actions.
#pragma once

#include "frame/session.h"

namespace tolvar {

// Runs the sample menu until Quit or Esc.
void SampleTask(Session& s);

}  // namespace tolvar
