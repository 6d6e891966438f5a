// The horizontal menu bars of the sample and standards tasks, with their status band.
#pragma once

#include <string>

namespace tolvar {

struct Session;

enum class MenuKind { Sample, Standards };

// Clears the screen and draws the title, the band with its heading and marks, and the bar.
void DrawMenuScreen(Session& s, MenuKind menu);
// The seven labels on row 25 in 15 on 1.
void DrawBar(Session& s, MenuKind menu);
// Runs the bar until an item is chosen with Enter: returns its index 1 to 7, or 0 when Esc asks
// to go back to the main menu.
int RunMenuBar(Session& s, MenuKind menu);

}  // namespace tolvar
