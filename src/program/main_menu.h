// The main menu with its tasks, the identification-type menu, and Quit.
#pragma once

namespace tolvar {

struct Session;

// The main menu and everything under it; returns when the user quits.
void MainMenu(Session& s);
// Deletes the working files and leaves a clear screen.
void Quit(Session& s);

// StartUp, then MainMenu. An interrupt (platform/interrupt.h) runs Quit and is thrown on.
void RunProgram(Session& s);
// RunProgram on keys that run out (a key script): when they do, the working files go as at Quit
// and the screen stays as the keys left it.
void RunProgramOnScript(Session& s);

}  // namespace tolvar
