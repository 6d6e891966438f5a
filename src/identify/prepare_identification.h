// The setup that begins an identification, without its screens: the sample and the standards
// data base given by name instead of chosen on the input data screen, and the parameter set
// adapted to the sample (or read from a sample parameter file) instead of edited.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/workspace.h"

namespace tolvar {

// Slot 1 names the data base, slot 2 receives the sample, normalised, and slot 7 a copy of it;
// the working d range (last d - dErrorWindow to first d + dErrorWindow) goes into the parameter
// table with the default set that suits the sample, or the table is read from `parameterFile`
// (a sample parameter file; its name takes the extension ".PAR"), and the table is parsed. The
// sample is then read again with the new d range and backgrounds, keeping its elements text.
// For the automatic procedures (procedureChoice other than 1) the element list is built, the
// sample normalised again and sorted by d (largest first) and copied to slot 7 (keeping slot 7's
// elements), so that every pass starts from the sample as the parameters let it be read, and
// the data base opened; the manual
// procedure sorts before normalising and stores the sample as row 0 of the found phases
// instead. False when the sample has no usable first line ("File Formatt is InCorrect"), in
// which case nothing after the first reading is done. Without a screen nothing is drawn and a
// failed write of a typed sample is not held for a key.
// The part of the setup after the sample is in slot 2 and the data base named in slot 1: a typed
// sample (status "N") written to its file, normalising, the copy in slot 7, the working d range,
// then `setParameters` (the parameters screen, or what it would do unseen), and the rest as below.
// Slot 2 must hold at least one line.
void PrepareLoadedSample(Workspace s, const std::function<void()>& setParameters);

bool PrepareIdentification(Workspace s, std::string_view sampleFile, std::string_view database,
                           const std::string* parameterFile);

}  // namespace tolvar
