// `tolvar import-jcpds`: turns JCPDS reference files into the records of a standards data base.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvar {

// Runs the command on its arguments (those after "import-jcpds"): one record per file that holds
// a line list, written to the data base given by -o (replacing it, or with --append added before
// its "0000" record; the file is replaced only once it is whole). `--rir VALUE` sets the RIR of
// the files that follow it. Lists the phases added on `out`; names every file skipped, and why,
// on `err`, with notes on what was changed in the others. Returns 0 when every file was added, 1
// when some were skipped (the others are added), 2 for bad usage or a data base that cannot be
// read or written (then nothing is changed).
int RunImportJcpdsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const ImportJcpdsUsage;

}  // namespace tolvar
