// Copying a "ZDATA.BIN" record into a text file of phase records, as the data base layout has it.
#pragma once

#include <string_view>

#include "frame/workspace.h"
#include "platform/files.h"

namespace tolvar {

// Reads the record at `position` and writes it to `file` as one phase record: the three texts,
// the line n, wavelength, RIR, first d, and the triples d, intensity, code (theta is not
// written; n is the number of triples that follow). Both steps run under the report rule;
// false after a failure, which has been reported.
bool CopyZdataRecord(Workspace s, OutputFile& file, std::string_view id, std::string_view elements,
                     std::string_view title, long position);

}  // namespace tolvar
