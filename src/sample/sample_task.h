// The sample task: the menu bar over the current sample and its actions.
#pragma once

namespace tolvar {

struct Session;

// Runs the sample menu until Quit or Esc.
void SampleTask(Session& s);

}  // namespace tolvar
