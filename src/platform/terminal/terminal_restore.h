// Puts the terminal back as it was when the program dies of a signal while curses runs:
// a crash, SIGQUIT, or a second Ctrl-C, SIGTERM or hang-up; the first of these three is recorded
// as an interrupt (platform/interrupt.h) for the program to end in good order.
#pragma once

#include <termios.h>

#include <string_view>

namespace tolvar {

// Catches the ending signals, keeping the dispositions found; before curses starts, so that
// curses leaves them to us.
void InstallRestoreHandlers();
// From now on a caught signal writes `resetBytes` to `outFd`, sets `saved` on `inFd`, and then
// ends the program with the same signal; the first interrupt is only recorded.
void ArmRestore(int inFd, int outFd, const termios& saved, std::string_view resetBytes);
// The session ended normally: signals end the program without touching the terminal.
void DisarmRestore();
// Back to the dispositions found by InstallRestoreHandlers.
void RemoveRestoreHandlers();

}  // namespace tolvar
