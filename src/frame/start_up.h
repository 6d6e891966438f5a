// Program start: the title, and the stores sized from the parameter set.
#pragma once

namespace tolvar {

class Console;
struct Session;
struct SessionState;

// Sizes the stores and shows the title (once, at program start).
void StartUp(Console& console, SessionState& st);
// The same on the session's console and state (frame/session_overloads.cpp).
void StartUp(Session& s);
// The same without a screen: the settings reset as the title does and the work lists made.
void StartUp(SessionState& st);

}  // namespace tolvar
