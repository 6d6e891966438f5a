/*
 * Copies the cached lines that pass the filter into the slot, numbered from 1 in their given
 * order, then sets the slot's count and resets its scale to 1.
 */
#include "data/filter_phase_lines.h"

#include <algorithm>
#include <limits>

#include "data/line_position.h"

namespace tolvar {

void FilterPhaseLines(std::span<const phase_cache::CachedLine> lines, PatternSlot& slot, float lamda,
                      const LineFilter& filter, int maxLines) {
  maxLines = std::max(maxLines, 0);
  if (slot.lines.size() < static_cast<std::size_t>(maxLines) + 1) slot.lines.resize(static_cast<std::size_t>(maxLines) + 1);
  int kept = 0;
  // The reader's bounds, to the bit: see PhaseRecordReader::ReadLines.
  const double smallestD = lamda / (2.0 * std::numeric_limits<float>::max());
  for (const phase_cache::CachedLine& raw : lines) {
    if (kept == maxLines) break;
    // Right only for lines in descending d, where every later line would be below the minimum too.
    if (filter.stopBelowDMinimum && raw.d < filter.dMinimum) break;
    // A negated conjunction, so a NaN d or intensity drops the line as well.
    if (!(raw.d > 0 && raw.d >= filter.dMinimum && raw.d <= filter.dMaximum &&
          raw.intensity >= filter.intensityBackground) ||
        raw.d <= smallestD)
      continue;
    PatternLine& line = slot.Line(++kept);
    line.d = raw.d;
    line.intensity = raw.intensity;
    line.code = raw.code;
    line.theta = filter.computeTheta ? ThetaOrSineFromD(lamda, raw.d) : 0;
  }
  slot.count = static_cast<float>(kept);
  slot.scale = 1;
}

}  // namespace tolvar
