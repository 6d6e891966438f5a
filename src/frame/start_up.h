// Program start: the title, and the stores sized from the parameter set.
#pragma once

namespace tolvar {

struct Session;

// Sizes the stores and shows the title (once, at program start).
void StartUp(Session& s);

}  // namespace tolvar
