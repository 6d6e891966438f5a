#include "standards/phase_import.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "data/number_format.h"
#include "data/phase_cache_location.h"
#include "data/phase_record.h"
#include "frame/file_errors.h"
#include "platform/command_input.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/printable_text.h"
#include "platform/whole_file.h"

namespace tolvar {

namespace {

// One line of the report: texts from the files (PhaseIDs and notes of a data base, titles, names)
// may hold any byte, and none of them may reach the terminal as a command.
std::string Printable(const std::string& line) { return PrintableText(line) + "\n"; }

namespace fs = std::filesystem;

// The working copy is made in a folder of its own and checked before it replaces anything.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::error_code error;
    fs::path temporary = fs::temp_directory_path(error);
    if (error) return;
    std::string pattern = (temporary / "tolvar-import-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

std::string FailureText(int code) {
  std::string_view message = FileErrorMessage(code);
  return message.empty() ? "file error " + std::to_string(code) : std::string(message);
}

// The new data base: the old text up to its "0000" record, the new records, the rest of the old
// text. Written in a scratch folder, read back (every PhaseID old and new must be there, in
// order) and only then put in place of the old file. Returns 0, or the failure with `why`.
int WriteDatabase(Files& files, const std::string& database, const ImportTarget& target,
                  const std::vector<const NewPhase*>& phases, std::string& why) {
  ScratchFolder scratch;
  if (scratch.path.empty()) {
    why = "no working folder can be made in the temporary folder (TMPDIR)";
    return file_error::PathNotFound;
  }
  std::string copy = (scratch.path / "NEW.DB").string();
  OutputFile out;
  int code = out.Open(files, copy, OutputFile::Mode::Append);
  std::string_view before = std::string_view(target.content).substr(0, target.insertAt);
  if (code == 0) code = out.Write(before);
  if (code == 0 && !before.empty() && before.back() != '\n') code = out.Write("\r\n");
  for (const NewPhase* phase : phases) {
    if (code) break;
    code = WritePhaseRecord(out, phase->id, phase->naming.elements, phase->naming.title,
                            static_cast<float>(phase->lines.size()), phase->lamda, phase->rir, phase->lines.front().d,
                            phase->lines);
  }
  if (code == 0) code = out.Write(std::string_view(target.content).substr(target.insertAt));
  int closed = out.Close();
  if (code == 0) code = closed;
  if (code) {
    why = "the new data base cannot be written in " + scratch.path.string() + ": " + FailureText(code);
    return code;
  }

  std::vector<std::string> expected = target.ids, read;
  for (const NewPhase* phase : phases) expected.push_back(phase->id);
  if (ReadPhaseIds(files, copy, read) != 0 || read != expected) {
    why = "the new data base does not read back with every record in place";
    return file_error::TypeMismatch;
  }
  std::string text;
  if (std::string problem = ReadCommandInput(copy, UINTMAX_MAX, "data base", text); !problem.empty()) {
    why = "the new data base cannot be read back: " + problem;
    return file_error::DeviceIo;
  }
  code = WriteWholeFile(files, database, text);
  if (code) why = FailureText(code);
  if (code == 0) RemovePhaseCaches(files.Resolve(database));
  return code;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

}  // namespace

std::string Plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool OutputIsAnInput(const std::string& database, const std::vector<std::string>& inputs, std::string_view prefix,
                     std::ostream& err) {
  for (const std::string& input : inputs) {
    if (SamePath(input, database)) {
      err << PrintableText(std::string(prefix) + database + ": nothing written: it is also an input file (" + input + ")")
          << "\n";
      return true;
    }
  }
  return false;
}

bool ReadAppendTarget(Files& files, const std::string& database, bool append, std::string_view prefix,
                      std::ostream& err, ImportTarget& target) {
  if (!append || !files.Exists(database)) return true;
  if (std::string why = ReadImportTarget(files, database, target); !why.empty()) {
    err << Printable(std::string(prefix) + database + ": nothing added: " + why);
    return false;
  }
  for (const std::string& problem : target.problems)
    err << Printable(std::string(prefix) + database + ": note: " + problem + " (kept as it stands)");
  return true;
}

int FinishImport(Files& files, std::string_view prefix, const std::string& database, const ImportTarget& target,
                 std::vector<ImportedFile>& inputs, std::ostream& out, std::ostream& err) {
  int next = target.highestNumber + 1;
  for (ImportedFile& input : inputs) {
    if (!input.skipped.empty() || input.copied) continue;
    if (auto old = target.signatures.find(input.signature); old != target.signatures.end())
      input.skipped = "the same lines as " + old->second + ", already in " + database;
    else if (next > MaxImportedNumber)
      input.skipped = "no PhaseID is left (the last is " + ImportedPhaseId(MaxImportedNumber) + ")";
    else
      input.phase.id = ImportedPhaseId(next++);
  }
  for (ImportedFile& input : inputs) {
    if (!input.copied) continue;
    const ImportedFile& owner = inputs[input.copyOf];
    // A copy of a file that was itself not added is skipped for the same reason.
    input.skipped = owner.phase.id.empty()
                        ? owner.skipped
                        : "the same lines as " + owner.phase.id + " (" + owner.path + ")" + input.copyDetail;
  }

  std::vector<const NewPhase*> added;
  int skipped = 0;
  for (const ImportedFile& input : inputs) {
    if (!input.skipped.empty()) {
      err << Printable(std::string(prefix) + input.path + ": skipped: " + input.skipped);
      ++skipped;
      continue;
    }
    if (!input.notes.empty()) err << Printable(std::string(prefix) + input.path + ": note: " + Joined(input.notes));
    out << Printable(input.phase.id + "  " + input.path + ": " + input.phase.naming.title + ", " +
                     Plural(static_cast<long>(input.phase.lines.size()), "line", "lines") +
                     (input.phase.rir != 0 ? ", RIR" + NumberText(input.phase.rir) : std::string()));
    added.push_back(&input.phase);
  }

  ThrowIfInterrupted();
  if (!added.empty()) {
    std::string why;
    if (WriteDatabase(files, database, target, added, why) != 0) {
      err << Printable(std::string(prefix) + database + ": nothing added: " + why);
      return 2;
    }
  }
  out << PrintableText(database) << ": " << (added.empty() ? "nothing added" : Plural(static_cast<long>(added.size()), "phase", "phases") + " added");
  if (!added.empty()) out << " (" << added.front()->id << " to " << added.back()->id << ")";
  out << ", " << Plural(skipped, "file", "files") << " skipped\n";
  return skipped > 0 ? 1 : 0;
}

}  // namespace tolvar
