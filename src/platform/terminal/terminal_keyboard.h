// The keyboard of the terminal front end: presents the console before it waits, and at most
// about 30 times a second while the program polls.
#pragma once

#include <chrono>
#include <deque>

#include "platform/keyboard.h"
#include "platform/terminal/key_reader.h"
#include "platform/terminal/screen_painter.h"

namespace tolvar {

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(ScreenPainter& painter, KeyReader& reader) : painter_(painter), reader_(reader) {}

  std::optional<Key> Poll() override;
  Key Wait() override;
  bool WaitUntilKeyOrTimeout(double seconds) override;
  void Present() override { PresentNow(); }

 private:
  struct Taken {
    bool input = false;  // something was read, even if it gave no key
    std::optional<Key> key;
  };

  // Reads one piece of input. A resize redraws; keys typed while the window is too small for
  // the console are dropped, since the user cannot see what they answer.
  Taken Take(int timeoutMs);
  void PresentNow();

  ScreenPainter& painter_;
  KeyReader& reader_;
  std::deque<Key> pending_;
  std::chrono::steady_clock::time_point lastPresent_{};
  std::chrono::steady_clock::time_point lastRead_{};
};

}  // namespace tolvar
