// A session: the program-wide state (data/session_state.h) and the platform it runs on, passed
// to every screen.
#pragma once

#include "data/session_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tolvar {

struct Session {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  Files& files;
  SessionState state;

  // Closes every file the session keeps open between actions.
  void CloseAllFiles() {
    state.zdata.Close();
    state.database.Close();
  }
};

}  // namespace tolvar
