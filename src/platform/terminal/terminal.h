// The terminal front end: a curses session that presents the console and reads the keyboard.
#pragma once

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tolvar {

class Terminal {
 public:
  // Starts curses on the controlling terminal. Returns nullptr and sets `error` to a one-line
  // message when standard input or output is not a terminal or the terminal cannot be used.
  static std::unique_ptr<Terminal> Open(Console& console, std::string& error);

  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  // Restores the terminal (nothing more when Close already did).
  ~Terminal();
  // Restores the terminal as it was before Open. The keyboard and speaker must not be used after.
  void Close();

  // Its waits and polls present the console first.
  Keyboard& keyboard();
  Speaker& speaker();

  class Session;

 private:
  explicit Terminal(std::unique_ptr<Session> session);
  std::unique_ptr<Session> session_;
};

}  // namespace tolvar
