// The dialog that reads one standard phase by its PhaseID from a data base into a pattern slot.
#pragma once

namespace tolvar {

struct Session;

// Mode 7 searches at once for s.state.lastPhaseId in the slot's file; any other mode first
// offers the menu, the data base name and the PhaseID on rows 15 to 20. A lamdaOverride other
// than 0 reads the phase as if measured at that wavelength.
// Returns 1 (or 7 when the search of mode 7 found it at once) when the phase is in the slot,
// 2 when the user quit, typed the placeholder "00-0000" or the S-M table check said quit, and
// 5 when the PhaseID was left empty. A phase not found is reported and the menu comes again.
// With more found phases than the S-M table can take it returns 2 at once with nothing read.
int ReadPhaseDialog(Session& s, int slot, int mode, float lamdaOverride);

}  // namespace tolvar
