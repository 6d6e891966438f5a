// The speaker: the bell, and tones of a frequency for a number of clock ticks (18.2 a second).
#pragma once

namespace tolvar {

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void Bell() = 0;
  virtual void Tone(double hertz, double ticks) = 0;
};

}  // namespace tolvar
