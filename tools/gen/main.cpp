// tolvar-gen: writes generated standards data bases and mixture samples for tests and benchmarks.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/session_state.h"
#include "frame/file_errors.h"
#include "gen/database_writer.h"
#include "gen/mixture_sample.h"
#include "gen/pattern_generator.h"
#include "platform/files.h"

namespace {

using namespace tolvar;

constexpr const char* kUsage =
    "usage: tolvar-gen database N OUT.DB [--seed S] [--end-marker]\n"
    "       tolvar-gen sample DB OUT.DI PHASEID:SHARE... [--seed S] [--rir] [--min-intensity I]\n"
    "                 [--zero-shift DEGREES] [--extra D:I]... [--title TEXT]\n"
    "A data base of N made-up phases, or a sample mixing phases of a data base in the given shares.\n"
    "The same seed (default 1) always gives the same bytes. Sample options: --rir makes the shares\n"
    "weight fractions (lines times each phase's RIR); --min-intensity drops lines weaker than I\n"
    "(strongest 100, default 1); --zero-shift moves every 2-theta; --extra adds a line of no phase.\n";

// Filled by Parse. Words keep their order, so words[0] is the command; ok turns false on an option
// that is unknown or lacks a usable value, and main then prints the usage.
struct Arguments {
  std::vector<std::string> words;  // everything but the options
  std::uint64_t seed = 1;
  bool endMarker = false;
  gen::MixtureOptions mixture;
  bool ok = true;
};

// The whole text must be one finite number: a character left at end refuses 4.05x, and isfinite
// refuses the inf and nan that strtod accepts. errno is cleared first because strtod sets it on a
// range error but never resets it. A refused text may still have changed value.
bool ParseReal(const char* text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

// "4.05:6" -> a line at d 4.05 of intensity 6.
bool ParseExtraLine(const char* text, PatternLine& line) {
  std::string word(text);
  std::size_t colon = word.find(':');
  double d = 0, intensity = 0;
  if (colon == std::string::npos || !ParseReal(word.substr(0, colon).c_str(), d) ||
      !ParseReal(word.substr(colon + 1).c_str(), intensity) || !(d > 0) || !(intensity > 0))
    return false;
  line = {0, static_cast<float>(d), static_cast<float>(intensity), 0};
  return true;
}

// The sample options that take a value; false when the value is not one.
bool ParseSampleOption(const std::string& option, const char* value, gen::MixtureOptions& mixture) {
  if (option == "--min-intensity") return ParseReal(value, mixture.minIntensity);
  if (option == "--zero-shift") return ParseReal(value, mixture.zeroShiftDegrees);
  if (option == "--title") {
    mixture.title = value;
    return true;
  }
  PatternLine line;
  // An option of any other name fails here just as a bad value does; Parse then reaches the branch
  // that clears ok.
  if (option != "--extra" || !ParseExtraLine(value, line)) return false;
  mixture.extraLines.push_back(line);
  return true;
}

// strtoull skips leading blanks and takes a sign, turning -1 into the largest value, so the first
// character must be a digit. That test also refuses empty text, and errno catches a number too
// large for the type.
bool ParseUnsigned(const char* text, unsigned long long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoull(text, &end, 10);
  return *text >= '0' && *text <= '9' && *end == '\0' && errno == 0;
}

Arguments Parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    // Parsed apart from a.seed, so a bad value leaves that alone. A --seed with a missing or bad
    // value falls through to the later branches, where ParseSampleOption does not know it, and
    // ends by clearing ok.
    unsigned long long seed = 0;
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && ParseUnsigned(argv[i + 1], seed)) {
      a.seed = seed;
      ++i;
    } else if (std::strcmp(argv[i], "--end-marker") == 0) {
      a.endMarker = true;
    } else if (std::strcmp(argv[i], "--rir") == 0) {
      a.mixture.weighByRir = true;
    } else if (std::strncmp(argv[i], "--", 2) == 0 && i + 1 < argc && ParseSampleOption(argv[i], argv[i + 1], a.mixture)) {
      // The value is stepped over so that it does not end up among the words: in --zero-shift 0.05
      // the number belongs to the option.
      ++i;
    } else if (std::strncmp(argv[i], "--", 2) == 0) {
      a.ok = false;
    } else {
      a.words.emplace_back(argv[i]);
    }
  }
  return a;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tolvar-gen: %s\n", message.c_str());
  return 1;
}

std::string FileFailure(int code) {
  return std::string(FileErrorMessage(code)) + " (file error " + std::to_string(code) + ")";
}

int Database(const Arguments& a) {
  unsigned long long phases = 0;
  if (a.words.size() != 3 || !ParseUnsigned(a.words[1].c_str(), phases)) return Fail("database needs N and OUT.DB");
  // Compared in the unsigned type, before the cast to long below, so a huge N cannot turn into a
  // small or negative count.
  if (phases > static_cast<unsigned long long>(gen::MaxGeneratedPhases))
    return Fail("at most " + std::to_string(gen::MaxGeneratedPhases) + " phases");
  Files files;
  auto start = std::chrono::steady_clock::now();
  gen::DatabaseOptions options{static_cast<long>(phases), a.seed, a.endMarker};
  if (int code = gen::WriteGeneratedDatabase(files, a.words[2], options)) return Fail(a.words[2] + ": " + FileFailure(code));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ignored;
  auto bytes = std::filesystem::file_size(files.Resolve(a.words[2]), ignored);
  std::printf("%s: %llu phases, %llu bytes, %.2f s\n", a.words[2].c_str(), phases,
              static_cast<unsigned long long>(bytes), seconds);
  return 0;
}

// "33-1161:40" -> PhaseID and share; the share follows the last colon.
bool ParseComponent(const std::string& word, gen::MixtureComponent& c) {
  std::size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  std::string share = word.substr(colon + 1);
  c.phaseId = word.substr(0, colon);
  c.share = std::strtof(share.c_str(), &end);
  // Only the form of the number is checked here; a share that is zero, negative, infinite or NaN
  // is left for ComponentError to refuse.
  return !share.empty() && *end == '\0';
}

int Sample(const Arguments& a) {
  if (a.words.size() < 4) return Fail("sample needs DB, OUT.DI and at least one PHASEID:SHARE");
  // The command, DB and OUT.DI come before the components, so five words make two components. The
  // check above keeps this unsigned subtraction from wrapping.
  std::vector<gen::MixtureComponent> components(a.words.size() - 3);
  for (std::size_t i = 3; i < a.words.size(); ++i)
    if (!ParseComponent(a.words[i], components[i - 3])) return Fail("not PHASEID:SHARE: " + a.words[i]);
  Files files;
  SessionState state;
  std::string error;
  if (gen::WriteMixtureSample(files, state, a.words[1], components, a.words[2], a.seed, error, a.mixture) != 0)
    return Fail(a.words[2] + ": " + error);
  std::printf("%s: %d lines\n", a.words[2].c_str(), state.slots[gen::MixtureSlot].Count());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a = Parse(argc, argv);
  if (a.ok && !a.words.empty() && a.words[0] == "database") return Database(a);
  if (a.ok && !a.words.empty() && a.words[0] == "sample") return Sample(a);
  // Reached for no command, an unknown one or a refused option; status 2 sets this apart from the
  // 1 that Fail returns.
  std::fputs(kUsage, stderr);
  return 2;
}
