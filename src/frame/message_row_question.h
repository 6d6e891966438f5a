// A one-key question on the message row (row 23), the way the program asks before it writes.
#pragma once

#include <string_view>

#include "platform/key.h"

namespace tolvar {

struct Session;

// Shows `question` from `column` on a blanked message row (cut where it would reach the last
// column, so that the screen never scrolls), waits for a key, blanks the row again and puts the
// cursor back where it was. Returns the key.
Key AskOnMessageRow(Session& s, std::string_view question, int column);

}  // namespace tolvar
