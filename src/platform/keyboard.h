// The keyboard: key presses in the program's key codes, from whichever front end runs.
#pragma once

#include <optional>

#include "platform/key.h"

namespace tolvar {

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key if one is waiting, else nothing; never blocks. A running search calls this
  // between records, so it must be cheap.
  virtual std::optional<Key> Poll() = 0;
  // Blocks until a key arrives and returns it.
  virtual Key Wait() = 0;
  // Blocks until a key is waiting (left unread) or the time is up; true when a key is waiting.
  virtual bool WaitUntilKeyOrTimeout(double seconds) = 0;
  // Shows the console as it stands, at once. Waits present by themselves; a pause that does not
  // wait on the keyboard calls this first. A front end that shows nothing does nothing.
  virtual void Present() {}
};

}  // namespace tolvar
