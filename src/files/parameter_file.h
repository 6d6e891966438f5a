// The sample parameter file: the twenty label and value lines of the parameter table, kept
// beside a sample under its name with the extension ".PAR".
#pragma once

#include <string>
#include <string_view>

#include "frame/workspace.h"

namespace tolvar {

struct Session;

// "SAMPLE1.DI" -> "SAMPLE1.PAR"; a name without an extension gets ".PAR" appended.
std::string ParameterFileName(std::string_view sampleFileName);

// Creates or overwrites the file with the table as it stands: label, blank, value text, CR LF.
// A file the user named as input under that name is replaced only when the user says so.
void writeSampleParameters(Session& s, std::string_view sampleFileName);

// Reads the file (data/parameter_file_format.h): one text field per entry 1..20, keeping what
// follows its first colon, except for entry 1 (the sample's file name), which keeps the name of
// the sample read. Stops at the first failure, which is reported on row 23 with the file's name;
// later entries keep their texts.
void readSampleParameters(Workspace s, std::string_view sampleFileName);

}  // namespace tolvar
