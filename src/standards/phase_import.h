// What the importers of reference phases (`import-jcpds`, `import-cif`) share: the phases on their
// way into a standards data base, their PhaseIDs, the report of what was added and what skipped,
// and the writing of the new data base.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "data/pattern_slot.h"
#include "platform/files.h"
#include "standards/import_target.h"
#include "standards/phase_naming.h"

namespace tolvar {

struct NewPhase {
  std::string id;  // given by FinishImport
  PhaseNaming naming;
  float lamda = 1.5406f;
  float rir = 0;
  std::vector<PatternLine> lines;  // in decreasing d, coded
};

// One input file on its way into the data base.
struct ImportedFile {
  std::string path;
  NewPhase phase;
  std::vector<std::string> notes;  // what was changed or assumed, in a few words each
  std::string skipped;             // why it is not added; empty while it is
  std::string signature;           // LineSignature of its lines
  bool copied = false;             // its lines are those of the input copyOf, which is added instead
  std::size_t copyOf = 0;
  std::string copyDetail;          // said after the reason a copy is skipped
};

std::string Plural(long n, const char* one, const char* many);

// True, after saying so on `err`, when the data base to write is one of the files to read (the same
// file, also through a link): nothing may then be written.
bool OutputIsAnInput(const std::string& database, const std::vector<std::string>& inputs, std::string_view prefix,
                     std::ostream& err);

// With --append and an existing data base: reads it into `target` and names its damaged records
// on `err` as notes. False, after saying why on `err`, when it cannot be read.
bool ReadAppendTarget(Files& files, const std::string& database, bool append, std::string_view prefix,
                      std::ostream& err, ImportTarget& target);

// Gives PhaseIDs to the inputs that are neither skipped nor copies, in order (an input whose
// lines are those of a record of the data base, or one beyond the last PhaseID, is skipped);
// names every input skipped and why, and every note, on `err` (`prefix` first), each phase added
// on `out`; writes the data base (replacing it only once the new one is whole and reads back) and
// a summary line. Returns 0 when every input was added, 1 when some were skipped, 2 when the data
// base cannot be written (then nothing has changed).
int FinishImport(Files& files, std::string_view prefix, const std::string& database, const ImportTarget& target,
                 std::vector<ImportedFile>& inputs, std::ostream& out, std::ostream& err);

}  // namespace tolvar
