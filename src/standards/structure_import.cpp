#include "standards/structure_import.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <thread>

#include "data/cif_reader.h"
#include "platform/command_input.h"
#include "platform/interrupt.h"
#include "platform/signal_free_thread.h"
#include "science/reference_intensity_ratio.h"
#include "standards/import_target.h"
#include "standards/reference_lines.h"

namespace tolvar {

namespace {

namespace fs = std::filesystem;

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

std::string NameOf(const CrystalStructure& structure) {
  if (!structure.mineralName.empty()) return structure.mineralName;
  if (!structure.commonName.empty()) return structure.commonName;
  return structure.systematicName;
}

// The RIR as the data base keeps it: two decimals, as published values are given.
float RoundedRir(double rir) { return static_cast<float>(std::round(rir * 100) / 100); }

}  // namespace

ImportedFile ConvertStructure(const std::string& path, const StructureConversion& conversion, const PowderPattern& corundum) {
  ImportedFile f;
  f.path = path;
  std::string text;
  if (!(f.skipped = ReadCommandInput(path, MaxStructureFileBytes, "structure file", text)).empty()) return f;
  CrystalStructure structure;
  if (!(f.skipped = ReadCif(text, structure)).empty()) return f;
  PowderPattern pattern;
  if (!(f.skipped = CalculatePowderPattern(structure, conversion.powder, pattern)).empty()) return f;

  double strongest = 0;
  for (const PowderLine& line : pattern.lines) strongest = std::max(strongest, line.intensity);
  std::vector<JcpdsRow> rows;
  for (const PowderLine& line : pattern.lines)
    if (line.intensity * 100 >= conversion.minIntensity * strongest) rows.push_back({line.d, line.intensity, 0, false, 0, 0, 0});
  ReferenceLineNotes lineNotes;
  f.phase.lines = ReferenceLines(rows, lineNotes);
  if (f.phase.lines.empty()) {
    f.skipped = "no line within the d range";
    return f;
  }
  f.notes = structure.notes;
  f.notes.insert(f.notes.end(), pattern.notes.begin(), pattern.notes.end());
  if (lineNotes.leftOut > 0)
    f.notes.push_back("the " + std::to_string(MaxReferenceLines) + " strongest of " +
                      std::to_string(MaxReferenceLines + lineNotes.leftOut) + " lines kept");
  f.phase.naming = NameStructure(NameOf(structure), structure.formulaSum, pattern.cellFormula, Stem(path));
  if (f.phase.naming.formula.empty()) f.notes.push_back("no formula found, so no elements");
  f.phase.lamda = static_cast<float>(conversion.powder.wavelength);
  f.phase.rir = RoundedRir(ReferenceIntensityRatio(pattern, corundum));
  f.signature = LineSignature(f.phase.lines);
  return f;
}

std::vector<ImportedFile> ConvertStructures(const std::vector<std::string>& paths, const StructureConversion& conversion,
                                            const PowderPattern& corundum, unsigned threads) {
  std::vector<ImportedFile> results(paths.size());
  std::atomic<std::size_t> next{0};
  auto work = [&]() {
    for (std::size_t i; !PendingInterrupt() && (i = next++) < results.size();)
      results[i] = ConvertStructure(paths[i], conversion, corundum);
  };
  threads = static_cast<unsigned>(std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(results.size(), 1)));
  std::vector<std::thread> pool;
  // Interrupts are answered on the command's own thread.
  for (unsigned t = 1; t < threads; ++t) {
    try {
      pool.push_back(SignalFreeThread(work));
    } catch (const std::system_error&) {
      break;  // the threads running take every file
    }
  }
  work();
  for (std::thread& thread : pool) thread.join();
  return results;
}

}  // namespace tolvar
