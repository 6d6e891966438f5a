#include "standards/import_jcpds_command.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "data/number_format.h"
#include "data/phase_record.h"
#include "platform/command_input.h"
#include "platform/interrupt.h"
#include "standards/cell_fit.h"
#include "standards/phase_import.h"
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

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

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

// One input file on its way into the data base, with what only JCPDS files have.
struct Conversion {
  ImportedFile file;
  double misfit = 0;  // of its lines to its own cell
};

// Reads and converts one input; `skipped` says why when it cannot be.
Conversion Convert(const Input& input) {
  Conversion c;
  ImportedFile& f = c.file;
  f.path = input.path;
  std::string text;
  if ((f.skipped = ReadCommandInput(input.path, MaxInputBytes, "reference file", text)).empty()) {
    JcpdsFile file;
    f.skipped = ReadJcpdsText(text, file);
    if (f.skipped.empty()) {
      ReferenceLineNotes lineNotes;
      f.phase.lines = ReferenceLines(file.rows, lineNotes);
      if (f.phase.lines.empty()) f.skipped = "every line has intensity 0";
      f.phase.lamda = ImportedLamda;
      f.phase.rir = input.rir;
      f.phase.naming = NamePhase(file.name, Stem(input.path));
      f.notes = NotesOf(file, lineNotes, f.phase.naming);
      f.signature = LineSignature(f.phase.lines);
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
    if (all[i].file.skipped.empty()) groups[all[i].file.signature].push_back(i);
  for (const auto& [signature, members] : groups) {
    if (members.size() < 2) continue;
    std::size_t owner = members.front();
    for (std::size_t i : members)
      if (all[i].misfit < all[owner].misfit) owner = i;
    for (std::size_t i : members) {
      if (i == owner) continue;
      ImportedFile& copy = all[i].file;
      const ImportedFile& original = all[owner].file;
      copy.copied = true;
      copy.copyOf = owner;
      if (SortedElements(copy.phase.naming.elements) != SortedElements(original.phase.naming.elements))
        copy.copyDetail = ", a file of " + original.phase.naming.title + " whose cell fits them better";
    }
  }
}

}  // namespace

int RunImportJcpdsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << ImportJcpdsUsage;
    return 2;
  }
  std::vector<std::string> paths;
  for (const Input& input : options.inputs) paths.push_back(input.path);
  if (OutputIsAnInput(options.database, paths, Prefix, err)) return 2;
  Files files;
  ImportTarget target;
  if (!ReadAppendTarget(files, options.database, options.append, Prefix, err, target)) return 2;

  std::vector<Conversion> all;
  for (const Input& input : options.inputs) {
    ThrowIfInterrupted();  // stops before anything is written
    all.push_back(Convert(input));
  }
  MarkCopies(all);
  std::vector<ImportedFile> inputs;
  for (Conversion& c : all) inputs.push_back(std::move(c.file));
  return FinishImport(files, Prefix, options.database, target, inputs, out, err);
}

}  // namespace tolvar
