#include "platform/terminal/terminal_keyboard.h"

#include <algorithm>
#include <cmath>

#include "platform/interrupt.h"

namespace tolvar {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PresentInterval = std::chrono::milliseconds(33);
// A search polls between records, thousands of times a second: the terminal is read at most
// this often, since each read is a system call that costs more than the record.
constexpr auto ReadInterval = std::chrono::milliseconds(5);
// One read of a poll drains at most this many resizes and ignored keys, so a poll stays cheap.
constexpr int PollReads = 8;
// A long wait is made of waits of at most an hour.
constexpr double LongestReadMs = 3600.0 * 1000.0;

}  // namespace

void TerminalKeyboard::PresentNow() {
  painter_.Present();
  lastPresent_ = Clock::now();
}

TerminalKeyboard::Taken TerminalKeyboard::Take(int timeoutMs) {
  KeyReader::Input input = reader_.Read(timeoutMs);
  switch (input.event) {
    case KeyReader::Event::Nothing:
      return {};
    case KeyReader::Event::Resized:
      painter_.Invalidate();
      PresentNow();
      return {true, std::nullopt};
    case KeyReader::Event::Ignored:
      return {true, std::nullopt};
    case KeyReader::Event::KeyPressed:
      if (painter_.WindowTooSmall()) return {true, std::nullopt};
      return {true, input.key};
  }
  return {};
}

std::optional<Key> TerminalKeyboard::Poll() {
  ThrowIfInterrupted();
  if (!pending_.empty()) {
    Key key = pending_.front();
    pending_.pop_front();
    return key;
  }
  Clock::time_point now = Clock::now();
  if (now - lastRead_ < ReadInterval) return std::nullopt;
  lastRead_ = now;
  if (now - lastPresent_ >= PresentInterval) PresentNow();
  for (int i = 0; i < PollReads; ++i) {
    Taken taken = Take(0);
    if (taken.key) return taken.key;
    if (!taken.input) break;
  }
  return std::nullopt;
}

Key TerminalKeyboard::Wait() {
  ThrowIfInterrupted();
  if (!pending_.empty()) {
    Key key = pending_.front();
    pending_.pop_front();
    return key;
  }
  PresentNow();
  for (;;) {
    if (Taken taken = Take(-1); taken.key) return *taken.key;
    ThrowIfInterrupted();  // a signal ends the blocking read
  }
}

bool TerminalKeyboard::WaitUntilKeyOrTimeout(double seconds) {
  ThrowIfInterrupted();
  if (!pending_.empty()) return true;
  PresentNow();
  double wait = std::isfinite(seconds) ? std::max(seconds, 0.0) : (seconds > 0 ? 1e9 : 0.0);
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(wait));
  for (;;) {
    double leftMs = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
    int timeoutMs = static_cast<int>(std::ceil(std::clamp(leftMs, 0.0, LongestReadMs)));
    Taken taken = Take(timeoutMs);
    ThrowIfInterrupted();
    if (taken.key) {
      pending_.push_back(*taken.key);  // left for the next Poll or Wait
      return true;
    }
    if (Clock::now() >= deadline && !taken.input) return false;
  }
}

}  // namespace tolvar
