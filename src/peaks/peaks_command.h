// `tolvar peaks`: the peak search of measured scans, written as sample files.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvar {

// Runs the command on its arguments (those after "peaks"): reads each scan, searches its peaks
// and writes them as a sample file (-o OUT for a single scan, which it replaces; else the scan's
// name with ".DI" beside it, never over a file that is there), with --plot a picture of the
// search. Lists the peaks on `out` (a table, or with --json one JSON object a line); notes and
// failures, each naming its file, on `err`. Returns 0 when every scan was done, 2 for bad usage
// (nothing is done), 3 when a scan could not be read or held no peak, 4 when a file could not be
// written (the other scans are done either way).
int RunPeaksCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const PeaksUsage;

}  // namespace tolvar
