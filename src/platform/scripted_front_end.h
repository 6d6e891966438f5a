// The scripted front end: keys from a list or a key script, a clock that only moves when the
// program pauses, and a speaker that counts what it was asked to sound. Tests, demos and the
// documentation's screen pictures run the program through it.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tolvar {

// Thrown by ScriptedKeyboard::Wait when the script has no key left: it unwinds the screen
// that waits, so a test can look at the screen as that key wait found it.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script has ended") {}
};

// Parses a key script: ordinary characters stand for themselves; names in angle brackets are
// keys: <Enter> <Esc> <Tab> <Bs> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>
// <F1>..<F10>, <Ext:N> for extended code N, <Chr:N> for character N, and <<> for "<".
// Throws std::invalid_argument on an unknown name.
std::vector<Key> ParseKeyScript(std::string_view script);

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}
  explicit ScriptedKeyboard(std::string_view script) : ScriptedKeyboard(ParseKeyScript(script)) {}

  void Add(std::string_view script);
  void Add(Key key) { keys_.push_back(key); }
  std::size_t Remaining() const { return keys_.size(); }

  std::optional<Key> Poll() override;
  // Both waits present first, as the terminal's do.
  Key Wait() override;
  bool WaitUntilKeyOrTimeout(double seconds) override;
  void Present() override {
    if (onPresent) onPresent();
  }

  // Run whenever the program presents the console, so that a test can keep what a user would
  // have seen (the console itself may already hold more).
  std::function<void()> onPresent;

 private:
  std::deque<Key> keys_;
};

class ScriptedClock : public Clock {
 public:
  double SecondsSinceMidnight() override { return seconds_; }
  int Year() override { return year_; }
  int Month() override { return month_; }
  int Day() override { return day_; }
  void Sleep(double seconds) override {
    if (onSleep) onSleep(seconds);
    seconds_ += seconds;
  }

  void Set(int year, int month, int day, double seconds) {
    year_ = year;
    month_ = month;
    day_ = day;
    seconds_ = seconds;
  }
  void Advance(double seconds) { seconds_ += seconds; }

  // Run when the program pauses, before the time moves on, so that a test can look at what the
  // screen shows during the pause.
  std::function<void(double seconds)> onSleep;

 private:
  int year_ = 2026, month_ = 1, day_ = 2;
  double seconds_ = 10 * 3600.0;
};

class RecordingSpeaker : public Speaker {
 public:
  struct Tone {
    double hertz;
    double ticks;
  };
  void Bell() override { ++bells; }
  void Tone(double hertz, double ticks) override { tones.push_back({hertz, ticks}); }

  int bells = 0;
  std::vector<struct Tone> tones;
};

}  // namespace tolvar
