// The values that follow at once when a weight or the d-error window has been edited.
#pragma once

namespace tolvar {

class Console;
struct SessionState;

// After item 4, 8, 9 or 10 has been edited: recomputes the weights and the proposed minimum
// AG FOM (and weightD for item 4) and shows them on the rows of items 8 and 11, black behind
// them, each in the colour of the edited item. Other items change nothing.
void ShowLiveParameterValues(Console& console, SessionState& st, int editedItem);

}  // namespace tolvar
