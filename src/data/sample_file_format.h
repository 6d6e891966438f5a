// The sample file: a pattern's ID, elements, title, count, wavelength and RIR, then its lines as
// d, intensity pairs, in plain text. Read from bytes or a stream, and written as text.
#pragma once

#include <string>
#include <string_view>

#include "data/pattern_slot.h"
#include "data/read_failure.h"
#include "platform/files.h"

namespace tolvar {

// Which pairs are kept and how many.
struct SampleLimits {
  int maxLines = 0;
  float dMinimum = 0;
  float dMaximum = 1000;
  float intensityBackground = 0;
};

struct SampleReading {
  ReadFailure failure;
  bool elementsRead = false;  // the header got as far as the elements (the sample's major elements)
};

// Reads a sample file into `pattern`. Only lines inside the d range and at or above the
// background are kept, and only lines that can diffract at the file's wavelength. Fields are set
// as they are read: the first failing field ends the reading and leaves itself and the fields
// after it as they were; the lines kept until then stay. More lines than maxLines: the first
// maxLines are kept and the reading fails with TypeMismatch, saying so in the detail. The
// pattern's count is the lines kept and its scale 1; its file name is left alone.
SampleReading ParseSampleFile(std::string_view bytes, const SampleLimits& limits, PatternSlot& pattern);
// The same from an open file, read as a stream.
SampleReading ParseSampleFile(InputFile& file, const SampleLimits& limits, PatternSlot& pattern);

// The whole text of a sample file holding the pattern: reading it back with the widest d range
// and no background gives the same floats.
std::string SampleFileText(const PatternSlot& pattern);

// The text of one number in a sample file: the number-to-text form when it reads back as the
// same float, otherwise the fewest digits that do (at most 9).
std::string SampleNumberText(float value);

}  // namespace tolvar
