// Reads the terminal's input through curses and names it in the program's key codes.
#pragma once

#include "platform/key.h"

namespace tolvar {

class KeyReader {
 public:
  enum class Event { Nothing, KeyPressed, Resized, Ignored };
  struct Input {
    Event event = Event::Nothing;
    Key key;
  };

  // Teaches curses the escape sequences its terminal description does not name; curses must
  // be running with the keypad on.
  KeyReader();

  // One piece of input, waiting up to `timeoutMs` milliseconds for it (negative: for ever).
  Input Read(int timeoutMs);

 private:
  void CheckHangUp();
};

}  // namespace tolvar
