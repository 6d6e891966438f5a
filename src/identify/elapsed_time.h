// Elapsed seconds between two readings of the time-of-day clock.
#pragma once

#include "platform/clock.h"

namespace tolvar {

inline constexpr double SecondsPerDay = 86400;

// Seconds from `start` (an earlier reading) to now. A reading below the start means the clock
// passed midnight in between, so a day is added instead of giving a negative time.
inline double SecondsSince(Clock& clock, float start) {
  double elapsed = clock.SecondsSinceMidnight() - double{start};
  return elapsed < 0 ? elapsed + SecondsPerDay : elapsed;
}

}  // namespace tolvar
