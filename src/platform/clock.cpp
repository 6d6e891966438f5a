#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/keyboard.h"

namespace tolvar {

namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return parts;
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

}  // namespace

std::string DateText(Clock& clock) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", clock.Month(), clock.Day(), clock.Year());
  return text;
}

std::string TimeText(Clock& clock) {
  long seconds = static_cast<long>(clock.SecondsSinceMidnight());
  return TwoDigits(static_cast<int>(seconds / 3600)) + ":" + TwoDigits(static_cast<int>(seconds / 60 % 60)) + ":" +
         TwoDigits(static_cast<int>(seconds % 60));
}

void Pause(Clock& clock, Keyboard& keyboard, int seconds, bool keyEndsIt) {
  if (seconds <= 0) return;
  keyboard.Present();
  if (keyEndsIt) {
    keyboard.WaitUntilKeyOrTimeout(seconds);
  } else {
    clock.Sleep(seconds);
  }
}

double SystemClock::SecondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&whole, &parts);
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  return parts.tm_hour * 3600.0 + parts.tm_min * 60.0 + parts.tm_sec + micros / 1e6;
}

int SystemClock::Year() { return LocalNow().tm_year + 1900; }
int SystemClock::Month() { return LocalNow().tm_mon + 1; }
int SystemClock::Day() { return LocalNow().tm_mday; }

void SystemClock::Sleep(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace tolvar
