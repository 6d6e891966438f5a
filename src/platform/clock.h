// The clock: time of day for elapsed times, date and time texts, and pauses.
#pragma once

#include <string>

namespace tolvar {

class Keyboard;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double SecondsSinceMidnight() = 0;
  virtual int Year() = 0;
  virtual int Month() = 0;
  virtual int Day() = 0;
  virtual void Sleep(double seconds) = 0;
};

// "mm-dd-yyyy" and "hh:mm:ss".
std::string DateText(Clock& clock);
std::string TimeText(Clock& clock);

// A pause of whole seconds, with the screen presented first so that what it shows is seen; with
// `keyEndsIt` a waiting key ends it early (the key stays unread).
void Pause(Clock& clock, Keyboard& keyboard, int seconds, bool keyEndsIt);

// The machine's own clock.
class SystemClock : public Clock {
 public:
  double SecondsSinceMidnight() override;
  int Year() override;
  int Month() override;
  int Day() override;
  void Sleep(double seconds) override;
};

}  // namespace tolvar
