/*
 * Turns measured scans into sample files, with a listing and on request a picture. All arguments
 * are parsed before the first scan is read, so bad usage leaves nothing half done. Each scan then
 * gets a Job of its own, which Search fills and WriteSample completes with the file name and the
 * written flag; the picture and the listings only read it, so the listing has to come after the
 * write. The steps report failure as a text, empty for success, and RunPeaksCommand turns these
 * texts into messages and an exit status.
 */
#include "peaks/peaks_command.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <ostream>

#include "data/parameter_set.h"
#include "data/radiation.h"
#include "data/scan_file.h"
#include "files/sample_file.h"
#include "frame/file_errors.h"
#include "peaks/scan_picture.h"
#include "platform/command_input.h"
#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/json_text.h"
#include "platform/png_file.h"
#include "platform/whole_file.h"
#include "plot/png_plot.h"
#include "plot/svg_plot.h"
#include "science/peak_lines.h"
#include "science/peak_search.h"
#include "science/scan_sample.h"

namespace tolvar {

const char* const PeaksUsage =
    "usage: tolvar peaks SCAN... [-o OUT.DI] [--wavelength W] [--intensity height|area] [--sigma S]\n"
    "                    [--range A:B] [--plot OUT.png|OUT.svg] [--json]\n";

namespace {

namespace fs = std::filesystem;

constexpr const char* Prefix = "tolvar: peaks: ";

enum class Picture { None, Svg, Png };

struct Options {
  std::vector<std::string> scans;
  // Empty means not given: the sample file is then named after the scan, and no picture is drawn.
  std::string output, plot;
  Picture picture = Picture::None;
  Radiation wavelength;
  PeakIntensity intensity = PeakIntensity::Area;
  PeakSearchSettings settings;
  bool json = false;
};

// Takes the text only when all of it is one finite number. "1.5x" fails because parsing stops at
// the x, and "inf" and "nan" parse but are turned away by isfinite. After a failure `value` may
// already have been changed, so callers must not use it.
bool ReadNumber(std::string_view text, double& value) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value);
}

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Why a value cannot be taken, or empty.
std::string ReadValue(const std::string& option, const std::string& value, Options& options) {
  if (option == "--wavelength") return ParseRadiation(value, options.wavelength);
  if (option == "--intensity") {
    if (value == "height") options.intensity = PeakIntensity::Height;
    else if (value == "area") options.intensity = PeakIntensity::Area;
    else return "--intensity is height or area, not \"" + value + "\"";
    return {};
  }
  if (option == "--sigma") {
    double sigma = 0;
    // Written as !(sigma > 0), the test would refuse a NaN as well as zero and negatives.
    if (!ReadNumber(value, sigma) || !(sigma > 0) || sigma > 1e6) return "--sigma must be a number above 0, not \"" + value + "\"";
    options.settings.sigma = sigma;
    return {};
  }
  if (option == "--range") {
    const std::size_t colon = value.find(':');
    double from = 0, to = 0;
    // The missing colon has to be tested first: npos + 1 wraps to 0, so both halves would
    // otherwise be the whole text. For "20:80" the halves are "20" and "80"; "20:" fails on its
    // empty half, and "1:2:3" fails because "2:3" is not one number.
    if (colon == std::string::npos || !ReadNumber(std::string_view(value).substr(0, colon), from) ||
        !ReadNumber(std::string_view(value).substr(colon + 1), to) || !(from >= 0) || !(to > from) || to > 180)
      return "--range is A:B, two angles 2theta with 0 <= A < B <= 180, not \"" + value + "\"";
    options.settings.fromTwoTheta = from;
    options.settings.toTwoTheta = to;
    return {};
  }
  if (option == "--plot") {
    // Lower case lets OUT.PNG pass as well. The extension is settled here so that a picture of
    // another kind is refused before any scan has been read.
    const std::string extension = Lower(fs::path(value).extension().string());
    if (extension != ".svg" && extension != ".png") return "--plot names an .svg or .png picture, not \"" + value + "\"";
    options.plot = value;
    options.picture = extension == ".svg" ? Picture::Svg : Picture::Png;
    return {};
  }
  // ParseOptions passes on only the names in its WithValue list, and the others have returned
  // above, so this can only be -o.
  options.output = value;  // -o
  return {};
}

// False for bad usage; `why` then says what is wrong when it is more than the usage line.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& why) {
  // Each name here except -o needs its own branch in ReadValue; without one its value would be
  // taken as the output file.
  static const std::string WithValue[] = {"-o", "--wavelength", "--intensity", "--sigma", "--range", "--plot"};
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--json") {
      options.json = true;
    } else if (std::find(std::begin(WithValue), std::end(WithValue), arg) != std::end(WithValue)) {
      // A missing value or a repeated option leaves `why` empty, so only the usage lines are
      // shown. --json is not recorded in `seen` and may be repeated.
      if (i + 1 >= args.size() || std::find(seen.begin(), seen.end(), arg) != seen.end()) return false;
      seen.push_back(arg);
      // The next argument is taken as the value whatever it looks like: in "--sigma -1" the -1
      // reaches ReadValue, which refuses it with a reason, and is not mistaken for an option.
      if (!(why = ReadValue(arg, args[++i], options)).empty()) return false;
    } else if (!arg.empty() && arg[0] != '-') {
      options.scans.push_back(arg);
    } else {
      // Unknown options, empty arguments and a lone "-" end here.
      return false;
    }
  }
  if (options.scans.empty()) return false;
  // With several scans, each would write over the one before in the same output file.
  if (options.scans.size() > 1 && (!options.output.empty() || !options.plot.empty())) {
    why = "-o and --plot name the files of a single scan";
    return false;
  }
  return true;
}

// `form` must hold exactly one conversion, for a double. Text longer than 47 characters is cut,
// not written past the buffer.
std::string Text(double value, const char* form) {
  char text[48];
  std::snprintf(text, sizeof text, form, value);
  return text;
}

std::string JsonNumber(double value) {
  // JSON has no way to write infinity or NaN.
  if (!std::isfinite(value)) return "null";
  return Text(value, "%.10g");
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

// A code without a message of its own still gives a text, such as "file error 99", so a failure
// never looks like the empty text that means success.
std::string FailureText(int code) {
  const std::string_view message = FileErrorMessage(code);
  return message.empty() ? "file error " + std::to_string(code) : std::string(message);
}

// One scan on its way to its sample file.
struct Job {
  // WriteSample sets sampleFile before it can fail, because the caller's message names the file
  // from here.
  std::string path, sampleFile;
  Scan scan;
  Radiation radiation;
  PeakSearchResult result;
  PatternSlot pattern;              // the sample's lines
  std::vector<double> intensities;  // of every peak, scaled
  std::vector<std::string> notes;
  // Set only after a successful write; the listings go by it when they name the sample file.
  bool written = false;
};

// Reads and searches; returns why that cannot be done, or empty.
std::string Search(const Options& options, Job& job) {
  std::string bytes;
  if (std::string why = ReadCommandInput(job.path, MaxScanBytes, "scan", bytes); !why.empty()) return why;
  ScanSampleSettings settings;
  settings.wavelength = options.wavelength;
  settings.search = options.settings;
  settings.intensity = options.intensity;
  // The limit is the one a default ParameterSet holds; no option changes it.
  settings.maxLines = static_cast<std::size_t>(ParameterSet{}.maxReflectionLines);
  ScanSample made = ScanToSample(bytes, job.path, settings);
  // The parts are moved over even when `error` is set, so the caller has to look at the returned
  // text before it uses the job.
  job.scan = std::move(made.scan);
  job.radiation = made.radiation;
  job.result = std::move(made.search);
  job.intensities = std::move(made.intensities);
  job.notes = std::move(made.notes);
  job.pattern = std::move(made.pattern);
  return made.error;
}

// Writes the sample file; returns why it cannot be, or empty.
std::string WriteSample(const Options& options, Job& job) {
  Files files;
  if (options.output.empty()) {
    // data/run1.xy gives data/run1.DI. Two scans in one directory that differ only in extension
    // share this name, so once the first has been written the second is refused by the test below.
    job.sampleFile = (fs::path(job.path).parent_path() / (Stem(job.path) + ".DI")).string();
    if (files.Exists(job.sampleFile)) return "it is there already and is not replaced (name the sample file with -o)";
  } else {
    job.sampleFile = options.output;
  }
  // A code other than 0 is a failure and leaves `written` false.
  if (int code = WriteWholeFile(files, job.sampleFile, SampleFileText(job.pattern))) return FailureText(code);
  job.written = true;
  return {};
}

std::string WritePicture(const Options& options, const Job& job) {
  const std::string details = job.radiation.name + ", " + std::to_string(job.result.peaks.size()) + " peaks at " +
                              Text(options.settings.sigma, "%g") + " sigma";
  const HpglPlot plot = ScanPicture(job.scan, job.result, fs::path(job.path).filename().string(), details);
  Files files;
  int code = 0;
  if (options.picture == Picture::Png) code = WritePngFile(files, options.plot, RasterisePlot(plot));
  else code = WriteWholeFile(files, options.plot, SvgText(plot));
  return code ? FailureText(code) : std::string();
}

double DOf(const Job& job, const Peak& peak) {
  // Bragg's law, d = lambda / (2 sin theta). The peak holds 2theta in degrees, so pi / 360 both
  // halves it and turns it into radians: at 2theta = 60 the sine is 0.5 and d equals the alpha1
  // wavelength.
  return job.radiation.alpha1 / (2 * std::sin(peak.twoTheta * std::numbers::pi / 360));
}

void ListText(const Options& options, const Job& job, std::ostream& out) {
  const PeakSearchResult& r = job.result;
  // The background covers only the searched stretch, while scan.twoTheta is indexed from the start
  // of the scan. With first = 100 and 500 background points the last index is 599. The background
  // must not be empty, as the subtraction is unsigned.
  const std::size_t last = r.first + r.background.size() - 1;
  out << job.path << ": " << job.scan.format << ", " << r.background.size() << " points from "
      << Text(job.scan.twoTheta[r.first], "%g") << " to " << Text(job.scan.twoTheta[last], "%g") << " degrees, "
      << job.radiation.name << (r.stripped ? ", K-alpha2 taken out" : "") << "; " << r.peaks.size() << " peaks at "
      << Text(options.settings.sigma, "%g") << " sigma (typical FWHM " << Text(r.typicalFwhm, "%.3f")
      << " degrees, noise " << Text(r.noiseFactor, "%.2f") << " x counting statistics)";
  if (job.written) out << "; " << job.pattern.Count() << " lines written to " << job.sampleFile;
  out << "\n    2theta        d         I     height        area     FWHM   sigma\n";
  for (std::size_t i = 0; i < r.peaks.size(); ++i) {
    const Peak& p = r.peaks[i];
    // intensities runs parallel to peaks, so the same index serves both.
    out << Text(p.twoTheta, "%10.4f") << Text(DOf(job, p), "%9.5f") << Text(job.intensities[i], "%10.1f")
        << Text(p.height, "%11.1f") << Text(p.area, "%12.3f") << Text(p.fwhm, "%9.4f") << Text(p.significance, "%8.1f")
        << "\n";
  }
}

// Everything goes on one line, with a line end only after the closing brace, so several scans give
// one object per line. Numbers pass through JsonNumber, which keeps the line valid when a value is
// not finite, and sample_file is null when nothing was written.
void ListJson(const Options& options, const Job& job, std::ostream& out) {
  const PeakSearchResult& r = job.result;
  const std::size_t last = r.first + r.background.size() - 1;
  out << "{\"scan\": " << JsonString(job.path) << ", \"format\": " << JsonString(job.scan.format)
      << ", \"points\": " << r.background.size() << ", \"from\": " << JsonNumber(job.scan.twoTheta[r.first])
      << ", \"to\": " << JsonNumber(job.scan.twoTheta[last]) << ", \"radiation\": {\"name\": " << JsonString(job.radiation.name)
      << ", \"alpha1\": " << JsonNumber(job.radiation.alpha1) << ", \"alpha2\": " << JsonNumber(job.radiation.alpha2)
      << ", \"ratio\": " << JsonNumber(job.radiation.ratio) << "}, \"alpha2_stripped\": " << (r.stripped ? "true" : "false")
      << ", \"sigma\": " << JsonNumber(options.settings.sigma) << ", \"typical_fwhm\": " << JsonNumber(r.typicalFwhm)
      << ", \"noise_factor\": " << JsonNumber(r.noiseFactor) << ", \"intensity\": "
      << (options.intensity == PeakIntensity::Area ? "\"area\"" : "\"height\"") << ", \"sample_file\": "
      << (job.written ? JsonString(job.sampleFile) : "null") << ", \"peaks\": [";
  for (std::size_t i = 0; i < r.peaks.size(); ++i) {
    const Peak& p = r.peaks[i];
    out << (i ? ", " : "") << "{\"two_theta\": " << JsonNumber(p.twoTheta) << ", \"d\": " << JsonNumber(DOf(job, p))
        << ", \"intensity\": " << JsonNumber(job.intensities[i]) << ", \"height\": " << JsonNumber(p.height)
        << ", \"area\": " << JsonNumber(p.area) << ", \"fwhm\": " << JsonNumber(p.fwhm)
        << ", \"significance\": " << JsonNumber(p.significance) << "}";
  }
  out << "], \"notes\": [";
  for (std::size_t i = 0; i < job.notes.size(); ++i) out << (i ? ", " : "") << JsonString(job.notes[i]);
  out << "]}\n";
}

}  // namespace

int RunPeaksCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  std::string why;
  if (!ParseOptions(args, options, why)) {
    if (!why.empty()) err << Prefix << why << "\n";
    err << PeaksUsage;
    return 2;
  }
  int status = 0;
  for (const std::string& path : options.scans) {
    ThrowIfInterrupted();
    Job job;
    job.path = path;
    if (std::string problem = Search(options, job); !problem.empty()) {
      err << Prefix << path << ": " << problem << "\n";
      // Keeps the highest status: a 4 from an earlier scan is not lowered to 3 by a later one that
      // cannot be read. The scan gets no listing or picture, since its job may be incomplete.
      status = std::max(status, 3);
      continue;
    }
    // Notes go to `err` so that `out` holds nothing but the listing, which matters to a program
    // reading the JSON.
    for (const std::string& note : job.notes) err << Prefix << path << ": note: " << note << "\n";
    if (std::string problem = WriteSample(options, job); !problem.empty()) {
      err << Prefix << job.sampleFile << ": cannot be written: " << problem << "\n";
      // No `continue` here: the search itself succeeded, so the picture and the listing still
      // follow.
      status = 4;
    }
    if (!options.plot.empty()) {
      if (std::string problem = WritePicture(options, job); !problem.empty()) {
        err << Prefix << options.plot << ": cannot be written: " << problem << "\n";
        status = 4;
      }
    }
    if (options.json) ListJson(options, job, out);
    else ListText(options, job, out);
  }
  return status;
}

}  // namespace tolvar
