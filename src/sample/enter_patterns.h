// Typing patterns in by hand: header, position unit and the lines, page by page.
#pragma once

namespace tolvar {

struct Session;

// Asks the header and lines of every slot from first to last whose status is "N"; then keeps a
// copy of the sample in slot 7.
void EnterPatterns(Session& s, int first, int last);

}  // namespace tolvar
