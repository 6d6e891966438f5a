/*
 * Turns sounds into curses beeps; a silent tone also renews the one-second window, so a steady run
 * rings once.
 */
#include "platform/terminal/terminal_speaker.h"

#include "platform/terminal/curses_wide.h"

namespace tolvar {

void TerminalSpeaker::Bell() { beep(); }

void TerminalSpeaker::Tone(double, double) {
  auto now = std::chrono::steady_clock::now();
  if (!toned_ || now - lastTone_ >= std::chrono::seconds(1)) beep();
  toned_ = true;
  lastTone_ = now;
}

}  // namespace tolvar
