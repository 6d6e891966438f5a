// The Edit/Diffract screen: one pattern as a stick plot, its lines walked with the arrows.
#pragma once

namespace tolvar {

struct Session;

// Shows and edits the pattern of slot 1 (the caller copies slot 2 there first and back after);
// returns on Esc with slot 1 sorted by decreasing d-spacing and `plotUnit` 1. The console is
// left in graphics mode.
void EditDiffract(Session& s);

}  // namespace tolvar
