// Puts the terminal back as it was when the program dies of a signal while curses runs:
// Ctrl-C, SIGTERM, a hang-up or a crash.
#pragma once

#include <termios.h>

#include <string_view>

namespace tolvar {

// Catches the ending signals, keeping the dispositions found; before curses starts, so that
// curses leaves them to us.
void InstallRestoreHandlers();
// From now on a caught signal writes `resetBytes` to `outFd`, sets `saved` on `inFd`, and then
// ends the program with the same signal.
void ArmRestore(int inFd, int outFd, const termios& saved, std::string_view resetBytes);
// The session ended normally: signals end the program without touching the terminal.
void DisarmRestore();
// Back to the dispositions found by InstallRestoreHandlers.
void RemoveRestoreHandlers();

}  // namespace tolvar
