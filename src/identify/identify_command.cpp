#include "identify/identify_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "frame/main_menu.h"
#include "frame/session.h"
#include "identify/fully_automatic.h"
#include "identify/label_3hp.h"
#include "identify/prepare_identification.h"
#include "identify/quantification.h"
#include "identify/remaining_stats.h"
#include "platform/command_input.h"
#include "platform/interrupt.h"
#include "platform/scripted_front_end.h"

namespace tolvar {

const char* const IdentifyUsage =
    "usage: tolvar identify SAMPLE --db DATABASE [--par PARAMETER_FILE] [--json]\n";

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string sample, database, parameters;
  bool json = false;
};

// Nobody is at the keyboard: waits give up at once (Esc), polls find nothing but an interrupt,
// which unwinds the command and so removes its working folder.
class UnattendedKeyboard : public Keyboard {
 public:
  std::optional<Key> Poll() override {
    ThrowIfInterrupted();
    return std::nullopt;
  }
  Key Wait() override {
    ThrowIfInterrupted();
    return keys::Esc;
  }
  bool WaitUntilKeyOrTimeout(double) override { return false; }
};

// The working files of the identification go to a folder of their own, never beside the sample.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "tolvar-identify-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

bool ParseOptions(const std::vector<std::string>& args, Options& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      options.json = true;
    } else if ((arg == "--db" || arg == "--par") && i + 1 < args.size()) {
      (arg == "--db" ? options.database : options.parameters) = args[++i];
    } else if (!arg.empty() && arg[0] != '-' && options.sample.empty()) {
      options.sample = arg;
    } else {
      return false;
    }
  }
  return !options.sample.empty() && !options.database.empty();
}

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  if (value != value || value - value != 0) return "null";  // NaN and infinities have no JSON form
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      // Files hold code page 437 bytes; anything but ASCII is escaped as its own code.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

float IsfPct(float k) { return k != 0 ? static_cast<float>(100.0 / k) : 0.0f; }

void WriteJson(const Session& s, const Options& options, std::ostream& out) {
  const SessionState& st = s.state;
  const FoundPhaseList& found = st.foundPhases;
  const PatternSlot& sample = st.slots[7];
  out << "{\"sample\": {\"id\": " << JsonString(Trimmed(sample.id)) << ", \"file\": " << JsonString(options.sample)
      << ", \"lines\": " << static_cast<int>(found[0].lineCount) << ", \"wavelength\": " << FloatText(sample.Lamda) << "},\n";
  out << " \"search\": {\"database\": " << JsonString(options.database) << ", \"phases_searched\": " << st.phasesSearched
      << ", \"phases_matched\": " << FloatText(st.phasesMatched) << ", \"candidates_total\": " << st.candidateTotal
      << ", \"exhausted\": " << (st.dbExhausted ? "true" : "false") << ", \"seconds\": " << FloatText(st.searchTime)
      << "},\n";
  out << " \"found\": [";
  for (int k = 1; k <= found.n; ++k) {
    const FoundPhase& phase = found[k];
    out << (k > 1 ? ",\n   " : "\n   ") << "{\"sn\": " << k << ", \"phase_id\": " << JsonString(Trimmed(phase.phaseId))
        << ", \"title\": " << JsonString(Trimmed(phase.formulaAndName)) << ", \"isf_pct\": " << FloatText(IsfPct(phase.scaleK))
        << ", \"iew\": " << FloatText(phase.iew) << ", \"rir\": " << FloatText(phase.rir)
        << ", \"wt_pct\": " << FloatText(phase.wtConcentration) << "}";
  }
  out << "],\n";
  int lines = st.slots[2].Count(), unassigned = st.slots[5].Count();
  out << " \"remaining\": {\"lines\": " << lines << ", \"unassigned\": " << unassigned
      << ", \"residual\": " << lines - unassigned << ", \"remaining_intensity_pct\": "
      << FloatText(static_cast<float>(st.remainingIntensity * 100.0)) << ", \"r_all_pct\": "
      << FloatText(static_cast<float>(st.rAll * 100.0)) << ", \"r_pct\": " << FloatText(static_cast<float>(st.rAssigned * 100.0))
      << "},\n";
  out << " \"candidates\": [";
  for (int i = 1; i <= st.candidateCount; ++i) {
    const Candidate& c = st.candidates[static_cast<std::size_t>(i)];
    out << (i > 1 ? ",\n   " : "\n   ") << "{\"position\": " << i << ", \"ag\": " << FloatText(c.ag)
        << ", \"isf_pct\": " << FloatText(IsfPct(c.k)) << ", \"r_pct\": " << FloatText(c.rPct)
        << ", \"md_del\": " << FloatText(c.mdDel) << ", \"mat\": " << FloatText(c.mat) << ", \"mis\": " << FloatText(c.mis)
        << ", \"hp3\": " << JsonString(Trimmed(Label3hp(c.s3hp))) << ", \"phase_id\": " << JsonString(Trimmed(c.phaseId))
        << ", \"title\": " << JsonString(Trimmed(c.title)) << "}";
  }
  out << "]}\n";
}

void WriteReport(const Session& s, const Options& options, std::ostream& out) {
  const SessionState& st = s.state;
  const FoundPhaseList& found = st.foundPhases;
  char line[256];
  out << "Sample " << Trimmed(st.slots[7].id) << " (" << options.sample << "), " << static_cast<int>(found[0].lineCount)
      << " lines at " << FloatText(st.slots[7].Lamda) << " A\n";
  out << "Data base " << options.database << ": " << st.phasesSearched << " phases searched, "
      << FloatText(st.phasesMatched) << " matched, " << st.candidateTotal << " candidates, "
      << (st.dbExhausted ? "read to the end" : "NOT read to the end") << ", " << FloatText(st.searchTime) << " s\n\n";
  out << "Phases found: " << found.n << "\n";
  out << "  SN  PhaseID   Formula and Name          ISF %       IEW       RIR       wt%\n";
  for (int k = 1; k <= found.n; ++k) {
    const FoundPhase& phase = found[k];
    std::snprintf(line, sizeof line, "%4d  %-8.8s  %-20.20s  %9.2f %9.2f %9.2f %9.2f\n", k, phase.phaseId.c_str(),
                  phase.formulaAndName.c_str(), IsfPct(phase.scaleK), phase.iew, phase.rir, phase.wtConcentration);
    out << line;
  }
  int lines = st.slots[2].Count(), unassigned = st.slots[5].Count();
  std::snprintf(line, sizeof line,
                "\nRemaining lines %d, unassigned %d, residual %d; remaining intensity %.2f%%, R(all) %.2f%%, R %.2f%%\n",
                lines, unassigned, lines - unassigned, st.remainingIntensity * 100.0, st.rAll * 100.0, st.rAssigned * 100.0);
  out << line << "\nS-M table:\n";
  out << " Pos  AGreement   ISF%     R%   Md-DEL  MAT  MIS  3hp  PhaseID   Formula and Name\n";
  for (int i = 1; i <= st.candidateCount; ++i) {
    const Candidate& c = st.candidates[static_cast<std::size_t>(i)];
    std::snprintf(line, sizeof line, "%4d %10.3f %6.1f %6.1f %8.4f %4.0f %4.0f  %-3s  %-8.8s  %s\n", i, c.ag, IsfPct(c.k),
                  c.rPct, c.mdDel, c.mat, c.mis, Trimmed(Label3hp(c.s3hp)).c_str(), c.phaseId.c_str(),
                  Trimmed(c.title).c_str());
    out << line;
  }
}

}  // namespace

int RunIdentifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << IdentifyUsage;
    return 2;
  }
  for (const std::string* file : {&options.sample, &options.database, &options.parameters}) {
    if (file->empty()) continue;
    if (std::string why = CommandInputProblem(*file); !why.empty()) {
      err << "tolvar: cannot read " << *file << ": " << why << "\n";
      return 3;
    }
  }
  ScratchFolder scratch;
  if (scratch.path.empty()) {
    err << "tolvar: cannot make a working folder in " << fs::temp_directory_path().string() << "\n";
    return 3;
  }
  // The sample (and its parameter file) are read from copies, so that the working files named
  // after the sample land in the scratch folder.
  std::string sampleName = fs::path(options.sample).filename().string();
  std::error_code copyError;
  fs::copy_file(options.sample, scratch.path / sampleName, copyError);
  std::string parameterName;
  if (!options.parameters.empty() && !copyError) {
    parameterName = fs::path(sampleName).replace_extension(".PAR").string();
    fs::copy_file(options.parameters, scratch.path / parameterName, fs::copy_options::overwrite_existing, copyError);
  }
  if (copyError) {
    err << "tolvar: cannot copy the input to " << scratch.path.string() << ": " << copyError.message() << "\n";
    return 3;
  }

  Console console;
  UnattendedKeyboard keyboard;
  SystemClock clock;
  RecordingSpeaker speaker;
  Files files(scratch.path.string());
  Session s{console, keyboard, clock, speaker, files, {}};
  StartUp(s);
  SessionState& st = s.state;
  st.procedureChoice = 3;
  st.zdata.Open(files, "ZDATA.BIN");
  std::string database = fs::absolute(options.database).string();
  if (!PrepareIdentification(s, sampleName, database, parameterName.empty() ? nullptr : &parameterName) ||
      st.slots[2].Count() == 0) {
    err << "tolvar: " << options.sample << ": no usable line (the file's format, or every line outside the d range "
        << "or below the intensity background)\n";
    return 3;
  }
  RunFullyAutomatic(s);
  AdiabaticWeights(st.foundPhases);
  RemainingStatsForReport(st);
  if (speaker.bells > 0) {
    std::string message = Trimmed(console.RowText(23));
    if (!message.empty()) err << "tolvar: warning: " << message << "\n";
  }
  if (options.json) {
    WriteJson(s, options, out);
  } else {
    WriteReport(s, options, out);
  }
  st.zdata.Close();
  return 0;
}

}  // namespace tolvar
