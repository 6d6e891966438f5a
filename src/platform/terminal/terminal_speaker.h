// The speaker of the terminal front end: the terminal's bell.
#pragma once

#include <chrono>

#include "platform/speaker.h"

namespace tolvar {

class TerminalSpeaker : public Speaker {
 public:
  void Bell() override;
  // A terminal has no tones: a tone rings the bell, once for a run of tones within a second.
  // The program does not wait for the tone's length.
  void Tone(double hertz, double ticks) override;

 private:
  std::chrono::steady_clock::time_point lastTone_{};
  bool toned_ = false;
};

}  // namespace tolvar
