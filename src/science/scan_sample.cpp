#include "science/scan_sample.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "data/scan_file.h"

namespace tolvar {

namespace {

constexpr std::size_t IdLength = 8;
constexpr std::size_t TitleLength = 60;

std::string Stem(std::string_view path) { return std::filesystem::path(path).stem().string(); }

std::string Title(const Scan& scan, std::string_view path) {
  std::string title = scan.title.empty() ? Stem(path) : scan.title;
  for (char& c : title)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return title.substr(0, TitleLength);
}

}  // namespace

std::string ScanSampleId(std::string_view path) {
  std::string id = Stem(path).substr(0, IdLength);
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

ScanSample ScanToSample(std::string_view bytes, std::string_view path, const ScanSampleSettings& settings) {
  ScanSample made;
  const std::string name = std::filesystem::path(path).filename().string();
  if (std::string why = ReadScan(bytes, name, made.scan); !why.empty()) {
    made.error = why;
    return made;
  }
  made.isScan = true;
  made.notes = made.scan.notes;
  std::string note;
  made.radiation = ChooseRadiation(made.scan.radiation, settings.wavelength, note);
  if (!note.empty()) made.notes.push_back(note + (made.scan.radiation.Known() ? "" : " (give it with --wavelength)"));
  PeakSearchSettings search = settings.search;
  search.radiation = made.radiation;
  made.search = FindPeaks(made.scan, search);
  if (!made.search.error.empty()) {
    made.error = made.search.error;
    return made;
  }
  made.notes.insert(made.notes.end(), made.search.notes.begin(), made.search.notes.end());
  const std::vector<PatternLine> lines =
      PeakLines(made.search.peaks, made.radiation.alpha1, settings.intensity, settings.maxLines);
  made.intensities = ScaledIntensities(made.search.peaks, settings.intensity);
  if (lines.empty()) {
    char sigma[32];
    std::snprintf(sigma, sizeof sigma, "%g", search.sigma);
    made.error = std::string("no peak found at ") + sigma + " sigma";
    return made;
  }
  const auto weak = static_cast<std::size_t>(
      std::count_if(made.intensities.begin(), made.intensities.end(), [](double i) { return !(i > 0); }));
  if (weak > 0) made.notes.push_back(std::to_string(weak) + " peaks too weak for a line (below 0.05 once the strongest is 100)");
  if (made.search.peaks.size() - weak > lines.size())
    made.notes.push_back("the " + std::to_string(lines.size()) + " strongest of " +
                         std::to_string(made.search.peaks.size() - weak) + " lines written");
  PatternSlot& slot = made.pattern;
  slot.id = ScanSampleId(path);
  slot.title = Title(made.scan, path);
  slot.Lamda = static_cast<float>(made.radiation.alpha1);
  slot.count = static_cast<float>(lines.size());
  slot.lines.push_back({});
  slot.lines.insert(slot.lines.end(), lines.begin(), lines.end());
  return made;
}

}  // namespace tolvar
