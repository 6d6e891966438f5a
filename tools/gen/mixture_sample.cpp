/*
 * Builds a made-up measurement from phases of a standards data base and writes it as a sample
 * file. WriteMixtureSample refuses bad shares before it touches a file, has ReadStandardRecords
 * find the phases, passes their lines through MixLines and puts the result in slot MixtureSlot,
 * from which the file text is made. Components, shares and records go by the same index
 * throughout. Inside MixLines the steps hand on lists in decreasing d, since Merged compares a
 * line only with the last one it has kept.
 */
#include "gen/mixture_sample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/line_position.h"
#include "data/phase_id.h"
#include "data/phase_record.h"
#include "data/trim_blanks.h"
#include "files/sample_file.h"
#include "frame/file_errors.h"
#include "gen/random.h"
#include "platform/file_error_codes.h"
#include "platform/whole_file.h"

namespace tolvar::gen {

namespace {

// A little under MaxDJitter, so that rounding d to four decimals keeps it inside.
constexpr double DJitter = MaxDJitter - 0.0001;
constexpr std::size_t SampleIdLength = 8;

struct MixedLine {
  double d;
  double intensity;
};

int ReadRecordLines(PhaseRecordReader& reader, StandardRecord& record) {
  PatternLine line;
  record.lines.clear();
  while (reader.LinesLeft() > 0) {
    if (int code = reader.ReadLine(line)) return code;
    record.lines.push_back(line);
  }
  return 0;
}

void SortByDecreasingD(std::vector<MixedLine>& lines) {
  // Stable, so that equal d keep their order on every library.
  std::stable_sort(lines.begin(), lines.end(), [](const MixedLine& a, const MixedLine& b) { return a.d > b.d; });
}

// Lines without a positive d and intensity are left out, since later steps divide by both. A line
// of intensity 50 in a phase of share 0.4 comes out as 20.
std::vector<MixedLine> Combined(std::span<const StandardRecord> phases, std::span<const float> shares) {
  std::vector<MixedLine> lines;
  for (std::size_t p = 0; p < phases.size() && p < shares.size(); ++p)
    for (const PatternLine& line : phases[p].lines)
      if (line.d > 0 && line.intensity > 0)
        lines.push_back({line.d, static_cast<double>(line.intensity) * static_cast<double>(shares[p])});
  SortByDecreasingD(lines);
  return lines;
}

// Each line measured once: d and intensity both a little off.
std::vector<MixedLine> Jittered(std::vector<MixedLine> lines, std::uint64_t seed) {
  // Each line takes two draws, d first, in list order. Changing that order changes the sample that
  // a given seed produces.
  Random rng(Mix64(seed ^ 0x6d6978));
  for (MixedLine& line : lines) {
    line.d += rng.Between(-DJitter, DJitter);
    line.intensity *= 1 + rng.Between(-IntensityJitter, IntensityJitter);
  }
  SortByDecreasingD(lines);
  return lines;
}

// A zero error of the goniometer: every 2-theta off by the same angle.
std::vector<MixedLine> Shifted(std::vector<MixedLine> lines, double degrees) {
  if (degrees == 0) return lines;
  const double radians = degrees * std::numbers::pi / 180;
  for (MixedLine& line : lines) {
    // Bragg's law, sin(theta) = Lamda / (2 d). With a wavelength of 1.5406, d 4.05 lies at 2-theta
    // 21.93 degrees; a shift of 0.1 moves it to 22.03 and d to about 4.032. A line that has no
    // angle, or whose angle would leave 0 to 180 degrees, keeps its d.
    double sine = GeneratedLamda / (2 * line.d);
    if (!(sine > 0 && sine < 1)) continue;
    double twoTheta = 2 * std::asin(sine) + radians;
    if (twoTheta > 0 && twoTheta < std::numbers::pi) line.d = GeneratedLamda / (2 * std::sin(twoTheta / 2));
  }
  SortByDecreasingD(lines);
  return lines;
}

std::vector<MixedLine> Merged(const std::vector<MixedLine>& lines) {
  std::vector<MixedLine> merged;
  for (const MixedLine& line : lines) {
    // The distance is taken from the running mean, not from the last line added. A line at 2.0010
    // of intensity 30 and one at 2.0000 of 10 become 2.00075 of 40, and the next line is compared
    // with that.
    if (merged.empty() || merged.back().d - line.d >= MergeDistance) {
      merged.push_back(line);
      continue;
    }
    MixedLine& last = merged.back();
    double sum = last.intensity + line.intensity;
    last.d = (last.d * last.intensity + line.d * line.intensity) / sum;
    last.intensity = sum;
  }
  return merged;
}

double Rounded(double value, double per) { return std::floor(value * per + 0.5) / per; }

std::vector<PatternLine> Normalised(const std::vector<MixedLine>& lines, double minIntensity) {
  double strongest = 0;
  for (const MixedLine& line : lines) strongest = std::max(strongest, line.intensity);
  std::vector<PatternLine> out;
  for (const MixedLine& line : lines) {
    double intensity = line.intensity * 100 / strongest;
    auto d = static_cast<float>(Rounded(line.d, 10000));
    // The limit applies before rounding, so with the default of 1 a line of 0.9 is dropped
    // although it would round to 1. The angle test uses the rounded d, the value that is kept.
    if (intensity < minIntensity || !IsDiffractionSine(SineFromD(GeneratedLamda, d))) continue;
    out.push_back({0, d, static_cast<float>(Rounded(intensity, 1)), 0});
  }
  return out;
}

// Expects decreasing d: the stable sort then lets the larger d win among equal intensities at the
// cut. The second sort restores that order.
void KeepStrongest(std::vector<PatternLine>& lines, int maxLines) {
  if (static_cast<int>(lines.size()) <= maxLines) return;
  std::stable_sort(lines.begin(), lines.end(),
                   [](const PatternLine& a, const PatternLine& b) { return a.intensity > b.intensity; });
  lines.resize(static_cast<std::size_t>(std::max(maxLines, 0)));
  std::stable_sort(lines.begin(), lines.end(), [](const PatternLine& a, const PatternLine& b) { return a.d > b.d; });
}

// Makes out/quartz_mix.di into QUARTZ_M. The folder goes first, so that a dot in its name does not
// end the id; without a dot, find gives npos and the length limit decides.
std::string SampleId(std::string_view fileName) {
  std::size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  std::string id(fileName.substr(0, std::min(fileName.find('.'), SampleIdLength)));
  for (char& c : id)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return id;
}

std::string ElementUnion(std::span<const StandardRecord> phases) {
  std::vector<std::string> symbols;
  for (const StandardRecord& phase : phases) {
    std::string_view rest = phase.elements;
    // Trimming before every cut matters: a leading blank would give an empty symbol, and the loop
    // would not move on. SI O followed by CA C O gives SI O CA C.
    while (!(rest = TrimBlanks(rest)).empty()) {
      std::string symbol(rest.substr(0, rest.find(' ')));
      rest.remove_prefix(symbol.size());
      if (std::find(symbols.begin(), symbols.end(), symbol) == symbols.end()) symbols.push_back(symbol);
    }
  }
  std::string elements;
  for (const std::string& symbol : symbols) elements += (elements.empty() ? "" : " ") + symbol;
  return elements;
}

// The reasons a mixture cannot be made, before any file is read.
std::string ComponentError(std::span<const MixtureComponent> components) {
  if (components.empty()) return "no phases given";
  for (const MixtureComponent& c : components)
    if (!(c.share > 0) || !std::isfinite(c.share)) return "the share of " + c.phaseId + " is not above 0";
  return {};
}

void FillSlot(PatternSlot& slot, std::string_view sampleName, std::span<const MixtureComponent> components,
              std::span<const StandardRecord> phases, const std::vector<PatternLine>& lines, const std::string& title) {
  slot.id = SampleId(sampleName);
  slot.elements = ElementUnion(phases);
  slot.title = "MIXTURE OF ";
  for (std::size_t i = 0; i < components.size(); ++i) slot.title += (i ? " + " : "") + phases[i].id;
  if (!title.empty()) slot.title = title;
  slot.Lamda = GeneratedLamda;
  slot.rir = 0;
  slot.scale = 1;
  slot.count = static_cast<float>(lines.size());
  // The lines of a slot start at index 1, hence the extra element at 0.
  slot.lines.assign(lines.size() + 1, PatternLine{});
  for (std::size_t j = 0; j < lines.size(); ++j) {
    slot.lines[j + 1] = lines[j];
    slot.lines[j + 1].theta = ThetaFromD(slot.Lamda, lines[j].d);
  }
}

}  // namespace

int ReadStandardRecords(Files& files, std::string_view databaseName, std::span<const std::string> ids,
                        std::vector<StandardRecord>& records, std::string& missing) {
  records.assign(ids.size(), StandardRecord{});
  std::vector<NormalisedPhaseId> keys;
  for (const std::string& id : ids) keys.push_back(NormalisePhaseId(TrimBlanks(id)));
  std::vector<bool> found(ids.size(), false);
  std::size_t left = ids.size();
  InputFile file;
  if (int code = file.Open(files, databaseName)) return code;
  PhaseRecordReader reader(file);
  PhaseHeader header;
  StandardRecord record;
  // Ends as soon as every id has its record, so the rest of the data base is not read. The first
  // match wins because found[k] bars later ones.
  while (left > 0) {
    int code = reader.ReadHeader(header);
    if (code == PhaseRecordReader::EndOfData) break;
    if (code) return code;
    // The lines of a record are read from the stream once: the first id that matches reads them,
    // and further ids matching the same record get a copy.
    bool read = false;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      if (found[k] || !PhaseIdMatches(header.id, keys[k])) continue;
      if (!read) {
        record = {header.id, header.elements, header.title, header.Lamda, header.rir, {}};
        if ((code = ReadRecordLines(reader, record))) return code;
        read = true;
      }
      records[k] = record;
      found[k] = true;
      --left;
    }
    // The lines of a record that matched no open id have to be passed over before the next
    // ReadHeader.
    if (!read && (code = reader.SkipLines())) return code;
  }
  for (std::size_t k = 0; k < ids.size(); ++k) {
    if (found[k]) continue;
    missing = ids[k];
    return file_error::NotFound;
  }
  return 0;
}

std::vector<PatternLine> MixLines(std::span<const StandardRecord> phases, std::span<const float> shares,
                                  std::uint64_t seed, int maxLines, const MixtureOptions& options) {
  // Lines of two phases at one d are one line of the measurement, so they merge before the
  // jitter; lines the jitter brings together merge after it.
  std::vector<MixedLine> measured =
      Merged(Shifted(Jittered(Merged(Combined(phases, shares)), seed), options.zeroShiftDegrees));
  std::vector<PatternLine> lines = Normalised(measured, options.minIntensity);
  // Added after scaling, so the jitter, the shift and minIntensity do not touch them, but
  // KeepStrongest can still drop them.
  lines.insert(lines.end(), options.extraLines.begin(), options.extraLines.end());
  std::stable_sort(lines.begin(), lines.end(), [](const PatternLine& a, const PatternLine& b) { return a.d > b.d; });
  KeepStrongest(lines, maxLines);
  return lines;
}

int WriteMixtureSample(Files& files, SessionState& st, std::string_view databaseName,
                       std::span<const MixtureComponent> components, std::string_view sampleName, std::uint64_t seed,
                       std::string& error, const MixtureOptions& options) {
  error = ComponentError(components);
  if (!error.empty()) return file_error::TypeMismatch;
  std::vector<std::string> ids;
  std::vector<float> shares;
  for (const MixtureComponent& c : components) {
    ids.push_back(c.phaseId);
    shares.push_back(c.share);
  }
  std::vector<StandardRecord> phases;
  std::string missing;
  int code = ReadStandardRecords(files, databaseName, ids, phases, missing);
  // A NotFound that leaves missing empty did not come from the search for PhaseIDs and gets the
  // general message below.
  if (code == file_error::NotFound && !missing.empty()) {
    error = missing + " is not in " + std::string(databaseName);
    return code;
  }
  if (code == 0) {
    // A share of 40 with RIR 3.5 becomes 140, and with RIR 0 it stays 40. Only the ratios count,
    // since Normalised scales the strongest line to 100.
    if (options.weighByRir)
      for (std::size_t i = 0; i < shares.size(); ++i) shares[i] *= phases[i].rir > 0 ? phases[i].rir : 1;
    std::vector<PatternLine> lines = MixLines(phases, shares, seed, st.MaxLines, options);
    FillSlot(st.slots[MixtureSlot], sampleName, components, phases, lines, options.title);
    code = WriteWholeFile(files, sampleName, SampleFileText(st.slots[MixtureSlot]));
  }
  if (code) error = std::string(FileErrorMessage(code)) + " (file error " + std::to_string(code) + ")";
  return code;
}

}  // namespace tolvar::gen
