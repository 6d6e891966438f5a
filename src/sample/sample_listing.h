// The listing of a sample (".PRN"): its header fields, then its lines with 2-theta, d-spacing
// and intensity in aligned columns.
#pragma once

#include <string>
#include <string_view>

#include "data/pattern_slot.h"

namespace tolvar {

// What the header of a listing shows besides the pattern's own fields.
struct ListingContext {
  std::string_view sampleFile;  // the file the sample was read from or typed into
  std::string_view date;        // mm-dd-yyyy
  std::string_view time;        // hh:mm:ss
};

// The whole listing text, lines ended by CR LF.
std::string SampleListing(const PatternSlot& slot, const ListingContext& context);

struct Session;
// Writes the listing of slot 1 to its file name under the current file-error rule, dated now and
// naming `sampleFile`; 0 or the failure code (the old file, if any, stays as it was).
int WriteSlotListing(Session& s, std::string_view sampleFile);

}  // namespace tolvar
