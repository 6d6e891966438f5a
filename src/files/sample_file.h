// The sample file: a pattern's ID, elements, title, count, wavelength and RIR, then its lines as
// d, intensity pairs, in plain text.
#pragma once

#include <string>
#include <string_view>

#include "data/pattern_slot.h"

namespace tolvar {

struct Session;

// Reads the sample file `fileName` into `slot` under the current file-error rule. Only lines
// inside the d range and at or above the sample intensity background are kept, and only lines
// that can diffract at the file's wavelength. The first failing read is reported, sets
// `lastFileError` and ends the read; the slot then holds the lines kept until then. More lines
// than the slot can hold: the first MaxLines are kept and "File formatt is incorrect" is shown.
// Reading into slot 2 (the sample) also sets the sample file name and major elements of the
// parameter set. A file that opens is noted as one the user named as input (frame/user_inputs.h).
void ReadSampleFile(Session& s, int slot, std::string_view fileName);

// Writes `slot` as a sample file (replacing the file only when the whole of it was written) so
// that reading it back with the widest d range and no background gives the same floats. Returns
// 0 or the code of the failure, which has been reported under the current rule.
int WriteSampleFile(Session& s, int slot, std::string_view fileName);

// The whole text of a sample file holding the pattern (the layout WriteSampleFile writes).
std::string SampleFileText(const PatternSlot& pattern);

// The text of one number in a sample file: the number-to-text form when it reads back as the
// same float, otherwise the fewest digits that do (at most 9).
std::string SampleNumberText(float value);

}  // namespace tolvar
