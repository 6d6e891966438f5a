#include "identify/identify_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

#include "data/label_3hp.h"
#include "data/phase_source.h"
#include "data/number_format.h"
#include "data/radiation.h"
#include "data/slot_table.h"
#include "data/zdata_record.h"
#include "frame/file_errors.h"
#include "frame/start_up.h"
#include "frame/workspace.h"
#include "identify/fully_automatic.h"
#include "identify/prepare_identification.h"
#include "identify/remaining_stats.h"
#include "identify/sample_input.h"
#include "platform/command_input.h"
#include "platform/interrupt.h"
#include "platform/json_text.h"
#include "platform/printable_text.h"
#include "platform/signal_free_thread.h"
#include "platform/worker_threads.h"
#include "science/quantification.h"
#include "science/search_report.h"

namespace tolvar {

const char* const IdentifyUsage =
    "usage: tolvar identify SAMPLE... --db DATABASE [--par PARAMETER_FILE] [--wavelength W]\n"
    "                       [--window-2theta DEG] [--threads N] [--jobs N] [--json]\n";

namespace {

namespace fs = std::filesystem;

struct Options {
  std::vector<std::string> samples;
  std::string sample, database, parameters;  // `sample`: the one being identified
  Radiation wavelength;                       // for scans whose files state none
  float window2Theta = 0;                     // degrees: the d-error window in 2theta (0: in d)
  int threads = 0;                            // 0: TOLVAR_THREADS or the processors
  int jobs = 1;                               // samples identified at once
  bool json = false;
};

// The search without a screen: no progress shown, no key asked for (an interrupt ends it, which
// unwinds the command and so removes its working folder),
// and every file problem kept for the report, a problem met again (the sample is read twice)
// only once.
class CollectedReport : public SearchReport {
 public:
  static constexpr std::size_t MaxKept = 100;

  explicit CollectedReport(SessionState& st) : st_(st) {}
  bool StopRequested() override {
    ThrowIfInterrupted();
    return false;
  }
  void Problem(const FileProblem& problem) override {
    // What the file-error rule records on the screen, the steps after it may look at.
    st_.lastFileError = problem.code;
    for (const FileProblem& seen : problems)
      if (seen.code == problem.code && seen.place.file == problem.place.file && seen.place.where == problem.place.where &&
          seen.place.detail == problem.place.detail)
        return;
    if (problems.size() < MaxKept) {
      problems.push_back(problem);
    } else {
      ++leftOut;
    }
  }

  std::vector<FileProblem> problems;
  long leftOut = 0;

 private:
  SessionState& st_;
};

// The working files of the identification go to a folder of their own, never beside the sample.
// `problem` says why there is none.
struct ScratchFolder {
  fs::path path;
  std::string problem;
  ScratchFolder() {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error || temporary.empty()) {
      problem = "no working folder can be made: the temporary folder (TMPDIR) cannot be used";
      if (error) problem += ": " + error.message();
      return;
    }
    std::string pattern = (temporary / "tolvar-identify-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
      path = pattern;
    } else {
      problem = "no working folder can be made in " + PrintableText(temporary.string()) + " (TMPDIR): " +
                std::strerror(errno);
    }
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
    } else if (arg == "--wavelength" && i + 1 < args.size() && !options.wavelength.Known()) {
      if (!ParseRadiation(args[++i], options.wavelength).empty()) return false;
    } else if (arg == "--window-2theta" && i + 1 < args.size() && options.window2Theta == 0) {
      float degrees = 0;
      if (!ParseFloatNumber(args[++i], degrees) || !(degrees > 0) || degrees > 5) return false;
      options.window2Theta = degrees;
    } else if ((arg == "--threads" || arg == "--jobs") && i + 1 < args.size()) {
      const int n = WorkerThreadsOf(args[++i].c_str());
      if (n == 0) return false;
      (arg == "--threads" ? options.threads : options.jobs) = n;
    } else if (!arg.empty() && arg[0] != '-') {
      options.samples.push_back(arg);
    } else {
      return false;
    }
  }
  return !options.samples.empty() && !options.database.empty();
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

// A text from a file in a column: cut to `width` characters, then made printable.
std::string Field(const std::string& text, std::size_t width) { return PrintableText(std::string_view(text).substr(0, width)); }

float IsfPct(float k) { return k != 0 ? static_cast<float>(100.0 / k) : 0.0f; }

// How the command names the files of its problems: the inputs as the user gave them, the working
// files by their own names.
struct FileNames {
  const Options& options;
  std::string sampleCopy, parameterCopy, database;

  std::string Shown(const std::string& file) const {
    if (file.empty()) return "a working file";
    if (file == sampleCopy) return options.sample;
    if (!parameterCopy.empty() && file == parameterCopy) return options.parameters;
    if (file == database) return options.database;
    return "the working file " + file;
  }
};

// "FILE: WHERE: what went wrong (more)".
std::string ProblemText(const FileProblem& problem, const FileNames& names, bool withFile) {
  std::string text = withFile ? PrintableText(names.Shown(problem.place.file)) : std::string();
  const auto add = [&](const std::string& part) {
    if (part.empty()) return;
    text += (text.empty() ? "" : ": ") + part;
  };
  add(PrintableText(problem.place.where));
  std::string words(FileErrorMessage(problem.code));
  if (words.empty() && problem.code != 0) words = "file error " + std::to_string(problem.code);
  const std::string detail = PrintableText(problem.place.detail);
  if (words.empty()) {
    add(detail);
  } else {
    add(detail.empty() ? words : words + " (" + detail + ")");
  }
  return text;
}

void WriteWarnings(const CollectedReport& report, const FileNames& names, std::ostream& err) {
  for (const FileProblem& problem : report.problems) err << "tolvar: warning: " << ProblemText(problem, names, true) << "\n";
  if (report.leftOut > 0) err << "tolvar: warning: " << report.leftOut << " more problems not listed\n";
}

void WriteJsonWarnings(const CollectedReport& report, const FileNames& names, std::ostream& out) {
  out << " \"warnings\": [";
  bool first = true;
  const auto item = [&](const std::string& file, const std::string& where, const std::string& problem) {
    out << (first ? "\n   " : ",\n   ") << "{\"file\": " << JsonString(file) << ", \"where\": " << JsonString(where)
        << ", \"problem\": " << JsonString(problem) << "}";
    first = false;
  };
  for (const FileProblem& problem : report.problems) {
    FileProblem unplaced = problem;
    unplaced.place.where.clear();
    item(names.Shown(problem.place.file), problem.place.where, ProblemText(unplaced, names, false));
  }
  if (report.leftOut > 0) item("", "", std::to_string(report.leftOut) + " more problems not listed");
  out << "]";
}

void WriteJson(const SessionState& st, const Options& options, const SampleInput& input, std::ostream& out) {
  const FoundPhaseList& found = st.foundPhases;
  const PatternSlot& sample = st.slots[LoadedSampleSlot];
  out << "{\"sample\": {\"id\": " << JsonString(Trimmed(sample.id)) << ", \"file\": " << JsonString(options.sample)
      << ", \"lines\": " << static_cast<int>(found[0].lineCount) << ", \"wavelength\": " << FloatText(sample.Lamda);
  if (input.fromScan)
    out << ", \"scan\": {\"format\": " << JsonString(input.format) << ", \"points\": " << input.points
        << ", \"radiation\": " << JsonString(input.radiation)
        << ", \"alpha2_stripped\": " << (input.alpha2Stripped ? "true" : "false") << ", \"peaks\": " << input.peaks
        << ", \"lines_kept\": " << input.lines << "}";
  out << "},\n";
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
  int lines = st.slots[RemainingSlot].Count(), unassigned = st.slots[UnassignedSlot].Count();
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
  out << "],\n";
}

void WriteReport(const SessionState& st, const Options& options, const SampleInput& input, std::ostream& out) {
  const FoundPhaseList& found = st.foundPhases;
  char line[256];
  out << "Sample " << PrintableText(Trimmed(st.slots[LoadedSampleSlot].id)) << " (" << PrintableText(options.sample)
      << "), " << static_cast<int>(found[0].lineCount) << " lines at " << FloatText(st.slots[LoadedSampleSlot].Lamda)
      << " A\n";
  if (input.fromScan)
    out << "Peak search: " << PrintableText(input.format) << ", " << input.points << " points, "
        << PrintableText(input.radiation) << (input.alpha2Stripped ? ", K-alpha2 taken out" : "") << "; " << input.peaks
        << " peaks, the " << input.lines << " strongest kept as lines\n";
  out << "Data base " << PrintableText(options.database) << ": " << st.phasesSearched << " phases searched, "
      << FloatText(st.phasesMatched) << " matched, " << st.candidateTotal << " candidates, "
      << (st.dbExhausted ? "read to the end" : "NOT read to the end") << ", " << FloatText(st.searchTime) << " s\n\n";
  out << "Phases found: " << found.n << "\n";
  out << "  SN  PhaseID   Formula and Name          ISF %       IEW       RIR       wt%\n";
  for (int k = 1; k <= found.n; ++k) {
    const FoundPhase& phase = found[k];
    std::snprintf(line, sizeof line, "%4d  %-8s  %-20s  %9.2f %9.2f %9.2f %9.2f\n", k, Field(phase.phaseId, 8).c_str(),
                  Field(phase.formulaAndName, 20).c_str(), IsfPct(phase.scaleK), phase.iew, phase.rir,
                  phase.wtConcentration);
    out << line;
  }
  int lines = st.slots[RemainingSlot].Count(), unassigned = st.slots[UnassignedSlot].Count();
  std::snprintf(line, sizeof line,
                "\nRemaining lines %d, unassigned %d, residual %d; remaining intensity %.2f%%, R(all) %.2f%%, R %.2f%%\n",
                lines, unassigned, lines - unassigned, st.remainingIntensity * 100.0, st.rAll * 100.0, st.rAssigned * 100.0);
  out << line << "\nS-M table:\n";
  out << " Pos  AGreement   ISF%     R%   Md-DEL  MAT  MIS  3hp  PhaseID   Formula and Name\n";
  for (int i = 1; i <= st.candidateCount; ++i) {
    const Candidate& c = st.candidates[static_cast<std::size_t>(i)];
    std::snprintf(line, sizeof line, "%4d %10.3f %6.1f %6.1f %8.4f %4.0f %4.0f  %-3s  %-8s  ", i, c.ag, IsfPct(c.k),
                  c.rPct, c.mdDel, c.mat, c.mis, Trimmed(Label3hp(c.s3hp)).c_str(), Field(c.phaseId, 8).c_str());
    out << line << PrintableText(Trimmed(c.title)) << "\n";
  }
}

// Identifies `options.sample`; the exit status as the command's.
int IdentifySample(const Options& options, std::ostream& out, std::ostream& err) {
  for (const std::string* file : {&options.sample, &options.database, &options.parameters}) {
    if (file->empty()) continue;
    if (std::string why = CommandInputProblem(*file); !why.empty()) {
      err << "tolvar: cannot read " << PrintableText(*file) << ": " << why << "\n";
      return 3;
    }
  }
  std::error_code error;
  const std::string database = fs::absolute(options.database, error).string();
  if (error) {
    err << "tolvar: cannot find " << PrintableText(options.database) << ": " << error.message() << "\n";
    return 3;
  }
  ScratchFolder scratch;
  if (scratch.path.empty()) {
    err << "tolvar: " << scratch.problem << "\n";
    return 3;
  }
  // The sample (and its parameter file) are read from copies, so that the working files named
  // after the sample land in the scratch folder; a scan's lines are written there.
  SampleInput input;
  if (std::string why = PlaceSampleInput(options.sample, scratch.path, options.wavelength, input); !why.empty()) {
    err << "tolvar: " << PrintableText(options.sample) << ": " << why << "\n";
    return 3;
  }
  for (const std::string& note : input.notes)
    err << "tolvar: note: " << PrintableText(options.sample) << ": " << PrintableText(note) << "\n";
  const std::string sampleName = input.fileName;
  std::string parameterName;
  if (!options.parameters.empty() && !error) {
    parameterName = fs::path(sampleName).replace_extension(".PAR").string();
    fs::copy_file(options.parameters, scratch.path / parameterName, fs::copy_options::overwrite_existing, error);
  }
  if (error) {
    err << "tolvar: cannot copy the input to " << PrintableText(scratch.path.string()) << ": " << error.message() << "\n";
    return 3;
  }

  // No screen: the steps draw nothing, wait for nothing, and tell their problems to the report.
  SystemClock clock;
  Files files(scratch.path.string());
  // The working files live and die with the scratch folder: nothing there is kept to be forced
  // to the disk.
  files.SetSyncWrites(false);
  SessionState st;
  StartUp(st);
  const Workspace s(st, files, clock);
  CollectedReport report(st);
  st.searchReport = &report;
  const FileNames names{options, sampleName, parameterName, database};
  st.procedureChoice = 3;
  FileStep(s, {ZdataFileName, "", ""}, [&] { return st.zdata.Open(files, ZdataFileName); });
  if (!PrepareIdentification(s, sampleName, database, parameterName.empty() ? nullptr : &parameterName) ||
      st.slots[RemainingSlot].Count() == 0) {
    WriteWarnings(report, names, err);
    err << "tolvar: " << PrintableText(options.sample) << ": no usable line (the file's format, or every line outside "
        << "the d range or below the intensity background)\n";
    return 3;
  }
  st.parameters.dErrorTwoTheta = options.window2Theta;
  RunFullyAutomatic(s);
  AdiabaticWeights(st.foundPhases);
  RemainingStatsForReport(st);
  if (st.phasesSearched == 0) report.Problem({0, {database, "", "no phase record in it"}});
  WriteWarnings(report, names, err);
  if (options.json) {
    WriteJson(st, options, input, out);
    WriteJsonWarnings(report, names, out);
    out << "}\n";
  } else {
    WriteReport(st, options, input, out);
  }
  st.zdata.Close();
  st.searchReport = nullptr;
  return report.problems.empty() && report.leftOut == 0 ? 0 : 1;
}

// A sample's JSON object on one line: its line breaks and the indent after them become one blank
// (texts in it hold no line break: they are escaped).
std::string OneLine(const std::string& json) {
  std::string line;
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] != '\n') {
      line += json[i];
      continue;
    }
    while (i + 1 < json.size() && json[i + 1] == ' ') ++i;
    if (i + 1 < json.size()) line += ' ';
  }
  return line + "\n";
}

// The last line written on stderr: what stopped a sample.
std::string LastLine(const std::string& text) {
  std::string_view lines(text);
  while (!lines.empty() && lines.back() == '\n') lines.remove_suffix(1);
  const std::size_t start = lines.rfind('\n');
  std::string_view last = lines.substr(start == std::string_view::npos ? 0 : start + 1);
  if (last.starts_with("tolvar: ")) last.remove_prefix(8);
  return std::string(last);
}

}  // namespace

namespace {

// What one sample of several left: its output and messages, kept until the samples before it
// are written.
struct SampleOutcome {
  std::string report, problems;
  int status = 0;
  bool done = false;
};

// One sample's part of the command's output.
void WriteSampleOutcome(const Options& options, const std::string& sample, const SampleOutcome& o, std::ostream& out,
                        std::ostream& err) {
  err << o.problems;
  if (options.json) {
    if (o.status <= 1)
      out << OneLine(o.report);
    else
      out << "{\"sample\": {\"file\": " << JsonString(sample) << "}, \"error\": " << JsonString(LastLine(o.problems))
          << "}\n";
  } else {
    out << (&sample == &options.samples.front() ? "" : "\n") << "==> " << PrintableText(sample) << " <==\n";
    if (o.status <= 1)
      out << o.report;
    else
      out << "Not identified: " << PrintableText(LastLine(o.problems)) << "\n";
  }
  out.flush();
}

SampleOutcome IdentifyOneOfMany(Options options, const std::string& sample) {
  options.sample = sample;
  std::ostringstream report, problems;
  SampleOutcome o;
  o.status = IdentifySample(options, report, problems);
  o.report = report.str();
  o.problems = problems.str();
  o.done = true;
  return o;
}

// Several samples on `options.jobs` threads, written in the order given as soon as each one and
// those before it are done. An interrupt stops every thread at its next poll; the working folders
// are removed as they unwind, and the interrupt then ends the command on this thread.
int IdentifyInParallel(const Options& options, std::ostream& out, std::ostream& err) {
  const std::size_t count = options.samples.size();
  std::vector<SampleOutcome> outcomes(count);
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  bool stopped = false;
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      {
        std::lock_guard lock(mutex);
        if (stopped) return;
      }
      try {
        SampleOutcome o = IdentifyOneOfMany(options, options.samples[i]);
        std::lock_guard lock(mutex);
        outcomes[i] = std::move(o);
      } catch (const ProgramInterrupted&) {
        std::lock_guard lock(mutex);
        stopped = true;
      } catch (...) {
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        stopped = true;
      }
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (int j = 0; j < options.jobs && static_cast<std::size_t>(j) < count; ++j) {
    try {
      // Signals are answered on the command's own thread.
      workers.push_back(SignalFreeThread(work));
    } catch (const std::system_error&) {
      break;  // fewer threads than asked: the ones running take every sample
    }
  }
  if (workers.empty()) work();
  int status = 0;
  std::size_t written = 0;
  {
    std::unique_lock lock(mutex);
    while (written < count && !stopped) {
      if (PendingInterrupt() != 0) break;
      if (!outcomes[written].done) {
        changed.wait_for(lock, std::chrono::milliseconds(50));
        continue;
      }
      const SampleOutcome o = std::move(outcomes[written]);
      lock.unlock();
      WriteSampleOutcome(options, options.samples[written], o, out, err);
      status = std::max(status, o.status);
      ++written;
      lock.lock();
    }
    stopped = true;
  }
  for (std::thread& t : workers) t.join();
  if (failure) std::rethrow_exception(failure);
  ThrowIfInterrupted();
  return status;
}

}  // namespace

int RunIdentifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options)) {
    err << IdentifyUsage;
    return 2;
  }
  const int jobs = std::min<int>(options.jobs, static_cast<int>(options.samples.size()));
  // The threads are shared out among the samples identified at once, for this command only.
  const int threads = options.threads ? options.threads : WorkerThreads();
  struct ThreadsForTheCommand {
    int before;
    ~ThreadsForTheCommand() { SetWorkerThreads(before); }
  } setting{SetWorkerThreads(std::max(1, threads / std::max(1, jobs)))};
  if (options.samples.size() == 1) {
    options.sample = options.samples[0];
    return IdentifySample(options, out, err);
  }
  if (jobs > 1) {
    // The data base cache is made once, before the samples search it at once.
    std::error_code error;
    const std::string database = fs::absolute(options.database, error).string();
    Files files;
    PhaseSource prepare;
    if (!error) prepare.Open(files, database);
    prepare.Close();
    return IdentifyInParallel(options, out, err);
  }
  // Several samples: each identified on its own, in the order given; the worst status is the
  // command's. A sample that cannot be identified still has its place in the output.
  int status = 0;
  for (const std::string& sample : options.samples) {
    ThrowIfInterrupted();
    const SampleOutcome o = IdentifyOneOfMany(options, sample);
    WriteSampleOutcome(options, sample, o, out, err);
    status = std::max(status, o.status);
  }
  return status;
}

}  // namespace tolvar
