// Elapsed seconds between two readings of the time-of-day clock.
#pragma once

#include "platform/clock.h"

namespace tolvar {

inline constexpr double SecondsPerDay = 86400;

// Seconds from `start` (an earlier reading) to now. A reading well below the start means the
// clock passed midnight in between, so a day is added instead of giving a negative time; a
// reading just below it is the start rounded up when it was kept as a float (up to 8 ms).
inline double SecondsSince(Clock& clock, float start) {
  double elapsed = clock.SecondsSinceMidnight() - double{start};
  if (elapsed >= 0) return elapsed;
  return elapsed > -1 ? 0 : elapsed + SecondsPerDay;
}

}  // namespace tolvar
