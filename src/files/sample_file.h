// The sample file read into and written from a pattern slot of the session; the format itself is
// data/sample_file_format.h.
#pragma once

#include <string>
#include <string_view>

#include "data/sample_file_format.h"
#include "frame/workspace.h"

namespace tolvar {

// Reads the sample file `fileName` into `slot` under the current file-error rule. Only lines
// inside the d range and at or above the sample intensity background are kept, and only lines
// that can diffract at the file's wavelength. The first failing read is reported, sets
// `lastFileError` and ends the read; the slot then holds the lines kept until then. More lines
// than the slot can hold: the first MaxLines are kept and "File formatt is incorrect" is shown.
// Reading into slot 2 (the sample) also sets the sample file name and major elements of the
// parameter set. A file that opens is noted as one the user named as input (frame/user_inputs.h).
void ReadSampleFile(Workspace s, int slot, std::string_view fileName);

// Writes `slot` as a sample file (replacing the file only when the whole of it was written) so
// that reading it back with the widest d range and no background gives the same floats. Returns
// 0 or the code of the failure, which has been reported under the current rule.
int WriteSampleFile(Workspace s, int slot, std::string_view fileName);

}  // namespace tolvar
