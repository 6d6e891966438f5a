// Filling rows of the found-phase list from the pattern slots.
#pragma once

namespace tolvar {

struct SessionState;

// Found phase k from the last match: the texts, RIR and wavelength of the standard (slot 8), its
// matched lines, K and IEW / K, and from slot 4 the d of the sample line each line was matched
// with. The working-file position and the acceptance kind are the caller's.
void StoreFoundPhase(SessionState& st, int k);

// Row 0 from the sample in slot 2: the measured pattern the found phases are compared with.
void StoreMeasuredPattern(SessionState& st);

}  // namespace tolvar
