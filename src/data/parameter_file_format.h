// The sample parameter file: the twenty label and value lines of the parameter table, read from
// bytes or a stream.
#pragma once

#include <string_view>

#include "data/item_table.h"
#include "data/read_failure.h"
#include "platform/files.h"

namespace tolvar {

// Reads one text field per entry 1..20 into the table, keeping what follows its first colon (the
// label is not compared with the program's), except for entry 1 (the sample's file name), which
// is left as it is. Stops at the first failure ("line N"); later entries keep their texts. The
// table must hold the parameter entries (EnsureParameterTable).
ReadFailure ParseParameterFile(std::string_view bytes, ItemTable& table);
// The same from an open file, read as a stream: a read failure is reported as itself.
ReadFailure ParseParameterFile(InputFile& file, ItemTable& table);

}  // namespace tolvar
