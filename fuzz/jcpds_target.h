// Fuzz target: any bytes as a JCPDS reference file, read, turned into reference lines, named,
// checked against its cell, written as a data base record and read back the same.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/phase_record.h"
#include "standards/cell_fit.h"
#include "standards/jcpds_file.h"
#include "standards/phase_naming.h"
#include "standards/reference_lines.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::jcpds {

inline bool Near(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::fabs(b); }

inline bool IsPlainText(std::string_view text, bool lettersOnly) {
  for (char c : text) {
    bool allowed = lettersOnly ? (c == ' ' || (c >= 'A' && c <= 'Z')) : (c >= ' ' && c < 0x7f && c != '"');
    if (!allowed) return false;
  }
  return true;
}

inline void CheckLines(const std::vector<PatternLine>& lines) {
  Check(lines.size() <= static_cast<std::size_t>(MaxReferenceLines));
  int strongest = 0;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const PatternLine& line = lines[j];
    Check(line.d > 0 && std::isfinite(line.d));
    Check(line.intensity > 0 && line.intensity <= 100);
    Check(line.code == 0 || line.code == 3 || line.code == 5 || line.code == 7);
    if (line.code == 7) ++strongest, Check(line.intensity == 100);
    if (j > 0) Check(lines[j - 1].d > line.d);
  }
  Check(strongest == (lines.empty() ? 0 : 1));
}

// The record written and read back: the same texts, count and lines.
inline void CheckRecord(const PhaseNaming& naming, const std::vector<PatternLine>& lines) {
  std::string text;
  AppendPhaseRecordText(text, "CP-0001", naming.elements, naming.title, static_cast<float>(lines.size()), 1.5406f, 0,
                        lines.front().d, lines);
  PhaseRecordBytes back(text);
  PhaseRecordReader& reader = back.Reader();
  PhaseHeader header;
  Check(reader.ReadHeader(header) == 0);
  Check(header.id == "CP-0001" && header.elements == naming.elements && header.title == naming.title);
  Check(header.n == static_cast<float>(lines.size()));
  PatternLine line;
  for (const PatternLine& written : lines) {
    Check(reader.ReadLine(line) == 0);
    Check(Near(line.d, written.d) && Near(line.intensity, written.intensity) && line.code == written.code);
  }
  Check(reader.ReadHeader(header) == PhaseRecordReader::EndOfData);
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  JcpdsFile file;
  std::string why = ReadJcpdsText(text, file);
  Check(why.empty() == !file.rows.empty());
  for (const JcpdsRow& row : file.rows) Check(row.d > 0 && std::isfinite(row.d) && row.intensity >= 0);
  ReferenceLineNotes notes;
  std::vector<PatternLine> lines = ReferenceLines(file.rows, notes);
  CheckLines(lines);
  double misfit = CellMisfit(file);
  Check(misfit >= 0);
  // The stem comes from the input too, so that it is fuzzed as well.
  PhaseNaming naming = NamePhase(file.name, text.substr(0, std::min<std::size_t>(size, 12)));
  Check(IsPlainText(naming.elements, true) && IsPlainText(naming.title, false));
  Check(naming.elements.empty() == naming.formula.empty());
  if (!lines.empty()) CheckRecord(naming, lines);
  return 0;
}

}  // namespace tolvar::fuzz::jcpds
