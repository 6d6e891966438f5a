// A record's lines, held already as numbers, put into a slot under a LineFilter exactly as
// PhaseRecordReader::ReadLines puts them when it reads them from the text.
#pragma once

#include <span>

#include "data/pattern_slot.h"
#include "data/phase_cache_format.h"
#include "data/phase_record.h"

namespace tolvar {

void FilterPhaseLines(std::span<const phase_cache::CachedLine> lines, PatternSlot& slot, float lamda,
                      const LineFilter& filter, int maxLines);

}  // namespace tolvar
