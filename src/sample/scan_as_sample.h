// A measured scan named where the sample file is asked for: its peaks are searched and their
// lines taken as the sample's.
#pragma once

#include <string>

namespace tolvar {

struct Session;

// When the file is no sample file but a scan (LooksLikeSampleFile, ReadScan): searches its peaks
// with the defaults of `tolvar peaks`, keeps the lines and the profile for this run (the sample
// file's reading then takes the lines), says on the message row how many lines were found, and
// asks (Y/N) whether to save them as a ".DI" beside the scan; a file of that name is never
// replaced (that is said and waited for). Returns false, having changed nothing, for a sample
// file or a file that is no scan either.
bool TakeScanAsSample(Session& s, const std::string& fileName);

}  // namespace tolvar
