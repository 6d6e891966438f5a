#include "standards/import_jcpds_command.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "data/number_format.h"
#include "data/phase_record.h"
#include "frame/file_errors.h"
#include "platform/command_input.h"
#include "platform/interrupt.h"
#include "platform/printable_text.h"
#include "platform/whole_file.h"
#include "standards/cell_fit.h"
#include "standards/import_target.h"
#include "standards/jcpds_file.h"
#include "standards/phase_naming.h"
#include "standards/reference_lines.h"

namespace tolvar {

const char* const ImportJcpdsUsage = "usage: tolvar import-jcpds [--rir VALUE] FILE... -o DATABASE [--append]\n";

namespace {

namespace fs = std::filesystem;

constexpr float ImportedLamda = 1.5406f;
// Far beyond any reference file; a larger one is surely something else.
constexpr std::uintmax_t MaxInputBytes = 16u << 20;
const std::string Prefix = "tolvar: import-jcpds: ";

struct Input {
  std::string path;
  float rir = 0;
};

struct Options {
  std::vector<Input> inputs;
  std::string database;
  bool append = false;
};

// A number of 0 or more that a float holds as it is (a value beyond the float range would be
// stored as another value).
bool ParseRir(const std::string& text, float& rir) {
  float value = 0;
  if (!ParseFloatNumber(text, value) || !(value >= 0)) return false;
  rir = value;
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  float rir = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--append") {
      options.append = true;
    } else if (arg == "-o" && hasValue && options.database.empty()) {
      options.database = args[++i];
    } else if (arg == "--rir" && hasValue) {
      if (!ParseRir(args[++i], rir)) return false;
    } else if (!arg.empty() && arg[0] != '-') {
      options.inputs.push_back({arg, rir});
    } else {
      return false;
    }
  }
  return !options.inputs.empty() && !options.database.empty();
}

// One line of the report: texts from the files (PhaseIDs and notes of a data base, names) may
// hold any byte, and none of them may reach the terminal as a command.
std::string Printable(const std::string& line) { return PrintableText(line) + "\n"; }

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

std::string Plural(long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What the import changed or could not tell, in a few words each.
std::vector<std::string> NotesOf(const JcpdsFile& file, const ReferenceLineNotes& lines, const PhaseNaming& naming) {
  std::vector<std::string> notes;
  if (!file.problems.empty())
    notes.push_back(Plural(static_cast<long>(file.problems.size()), "row", "rows") + " left out (" +
                    file.problems.front() + (file.problems.size() > 1 ? ", ..." : "") + ")");
  if (lines.zeroIntensity > 0) notes.push_back(Plural(lines.zeroIntensity, "line", "lines") + " of intensity 0 left out");
  if (lines.merged > 0) notes.push_back(Plural(lines.merged, "line", "lines") + " at a repeated d merged");
  if (lines.leftOut > 0)
    notes.push_back("the " + std::to_string(MaxReferenceLines) + " strongest of " +
                    std::to_string(MaxReferenceLines + lines.leftOut) + " lines kept");
  if (lines.allEqual)
    notes.push_back("every line has intensity" + NumberText(lines.strongest) + ": the file gives no relative intensities");
  else if (lines.strongest != 100)
    notes.push_back("intensities scaled so that the strongest," + NumberText(lines.strongest) + ", is 100");
  if (naming.formula.empty()) notes.push_back("no formula found, so no elements");
  return notes;
}

struct NewPhase {
  std::string id;
  std::string path;
  PhaseNaming naming;
  float rir = 0;
  std::vector<PatternLine> lines;
};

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
                  const std::vector<NewPhase>& phases, std::string& why) {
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
  for (const NewPhase& phase : phases) {
    if (code) break;
    code = WritePhaseRecord(out, phase.id, phase.naming.elements, phase.naming.title,
                            static_cast<float>(phase.lines.size()), ImportedLamda, phase.rir, phase.lines.front().d,
                            phase.lines);
  }
  if (code == 0) code = out.Write(std::string_view(target.content).substr(target.insertAt));
  int closed = out.Close();
  if (code == 0) code = closed;
  if (code) {
    why = "the new data base cannot be written in " + scratch.path.string() + ": " + FailureText(code);
    return code;
  }

  std::vector<std::string> expected = target.ids, read;
  for (const NewPhase& phase : phases) expected.push_back(phase.id);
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
  return code;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

// One input file on its way into the data base.
struct Conversion {
  Input input;
  NewPhase phase;
  std::vector<std::string> notes;
  std::string skipped;  // why it is not added; empty while it is
  std::string signature;
  double misfit = 0;          // of its lines to its own cell
  std::size_t copyOf = 0;     // with `copied`: the input whose lines these are
  bool copied = false;
  bool samePhase = false;     // and that input names the same elements
};

// Reads and converts one input; `skipped` says why when it cannot be.
Conversion Convert(const Input& input) {
  Conversion c{input, {}, {}, {}, {}, 0, 0, false, false};
  std::string text;
  if ((c.skipped = ReadCommandInput(input.path, MaxInputBytes, "reference file", text)).empty()) {
    JcpdsFile file;
    c.skipped = ReadJcpdsText(text, file);
    if (c.skipped.empty()) {
      ReferenceLineNotes lineNotes;
      c.phase.lines = ReferenceLines(file.rows, lineNotes);
      if (c.phase.lines.empty()) c.skipped = "every line has intensity 0";
      c.phase.path = input.path;
      c.phase.rir = input.rir;
      c.phase.naming = NamePhase(file.name, Stem(input.path));
      c.notes = NotesOf(file, lineNotes, c.phase.naming);
      c.signature = LineSignature(c.phase.lines);
      c.misfit = CellMisfit(file);
    }
  }
  return c;
}

std::string SortedElements(const std::string& elements) {
  std::vector<std::string> symbols;
  std::istringstream words(elements);
  for (std::string symbol; words >> symbol;) symbols.push_back(symbol);
  std::sort(symbols.begin(), symbols.end());
  std::string sorted;
  for (const std::string& symbol : symbols) sorted += symbol + " ";
  return sorted;
}

// Files with the same lines: one of them is added, the one whose own cell gives those lines best
// (a file of another phase may hold a copy of them, made as a template and never recomputed); the
// first when no cell tells them apart.
void MarkCopies(std::vector<Conversion>& all) {
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].skipped.empty()) groups[all[i].signature].push_back(i);
  for (const auto& [signature, members] : groups) {
    if (members.size() < 2) continue;
    std::size_t owner = members.front();
    for (std::size_t i : members)
      if (all[i].misfit < all[owner].misfit) owner = i;
    for (std::size_t i : members) {
      if (i == owner) continue;
      all[i].copied = true;
      all[i].copyOf = owner;
      all[i].samePhase = SortedElements(all[i].phase.naming.elements) == SortedElements(all[owner].phase.naming.elements);
    }
  }
}

std::string CopyReason(const Conversion& copy, const Conversion& owner) {
  std::string reason = "the same lines as " + owner.phase.id + " (" + owner.input.path + ")";
  if (!copy.samePhase) reason += ", a file of " + owner.phase.naming.title + " whose cell fits them better";
  return reason;
}

}  // namespace

int RunImportJcpdsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << ImportJcpdsUsage;
    return 2;
  }
  Files files;
  ImportTarget target;
  if (options.append && files.Exists(options.database)) {
    if (std::string why = ReadImportTarget(files, options.database, target); !why.empty()) {
      err << Printable(Prefix + options.database + ": nothing added: " + why);
      return 2;
    }
    for (const std::string& problem : target.problems)
      err << Printable(Prefix + options.database + ": note: " + problem + " (kept as it stands)");
  }

  std::vector<Conversion> all;
  for (const Input& input : options.inputs) {
    ThrowIfInterrupted();  // stops before anything is written
    all.push_back(Convert(input));
  }
  MarkCopies(all);
  int next = target.highestNumber + 1;
  for (Conversion& c : all) {
    if (!c.skipped.empty() || c.copied) continue;
    if (auto old = target.signatures.find(c.signature); old != target.signatures.end())
      c.skipped = "the same lines as " + old->second + ", already in " + options.database;
    else if (next > MaxImportedNumber)
      c.skipped = "no PhaseID is left (the last is " + ImportedPhaseId(MaxImportedNumber) + ")";
    else
      c.phase.id = ImportedPhaseId(next++);
  }

  for (Conversion& c : all) {
    if (!c.copied) continue;
    const Conversion& owner = all[c.copyOf];
    // A copy of a file that was itself not added is skipped for the same reason.
    c.skipped = owner.phase.id.empty() ? owner.skipped : CopyReason(c, owner);
  }

  std::vector<NewPhase> added;
  int skipped = 0;
  for (Conversion& c : all) {
    if (!c.skipped.empty()) {
      err << Printable(Prefix + c.input.path + ": skipped: " + c.skipped);
      ++skipped;
      continue;
    }
    if (!c.notes.empty()) err << Printable(Prefix + c.input.path + ": note: " + Joined(c.notes));
    out << Printable(c.phase.id + "  " + c.input.path + ": " + c.phase.naming.title + ", " +
                     Plural(static_cast<long>(c.phase.lines.size()), "line", "lines") +
                     (c.phase.rir != 0 ? ", RIR" + NumberText(c.phase.rir) : std::string()));
    added.push_back(std::move(c.phase));
  }

  ThrowIfInterrupted();
  if (!added.empty()) {
    std::string why;
    if (WriteDatabase(files, options.database, target, added, why) != 0) {
      err << Printable(Prefix + options.database + ": nothing added: " + why);
      return 2;
    }
  }
  out << PrintableText(options.database) << ": " << (added.empty() ? "nothing added" : Plural(static_cast<long>(added.size()), "phase", "phases") + " added");
  if (!added.empty()) out << " (" << added.front().id << " to " << added.back().id << ")";
  out << ", " << Plural(skipped, "file", "files") << " skipped\n";
  return skipped > 0 ? 1 : 0;
}

}  // namespace tolvar
