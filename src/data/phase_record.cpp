#include "data/phase_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/line_position.h"
#include "data/number_format.h"

namespace tolvar {

namespace {

// Beyond any real file; keeps the triple count inside a long.
constexpr float MaxRecordCount = 1e15f;
constexpr std::size_t PrintZone = 14;

void UpperCase(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Whether a text would read back as something else when written plainly: a comma ends a field,
// blanks around it are dropped, a leading quote starts a quoted field, and an empty PhaseID would
// be taken for a blank line between records.
bool NeedsQuotes(std::string_view text, bool isId) {
  if (text.empty()) return isId;
  return text.find(',') != std::string_view::npos || text.front() == '"' || IsBlank(text.front()) ||
         IsBlank(text.back());
}

// A text line of a record, quoted where it must be (a text holding a quote cannot be; it is
// written as it stands).
void AppendTextLine(std::string& out, std::string_view text, bool isId = false) {
  bool quote = NeedsQuotes(text, isId) && text.find('"') == std::string_view::npos;
  if (quote) out += '"';
  out += text;
  if (quote) out += '"';
  out += "\r\n";
}

// The number at the next print zone of the line (columns 1, 15, 29, ...): a zone is never shared,
// so a number longer than its zone pushes the next one to the zone after.
void AppendZoned(std::string& line, std::size_t lineStart, float value) {
  std::size_t used = line.size() - lineStart;
  std::size_t next = (used + PrintZone - 1) / PrintZone * PrintZone;
  line.append(next - used, ' ');
  line += NumberItem(value);
}

}  // namespace

int PhaseRecordReader::Fail(int code) {
  // The rest of the record cannot be trusted; the next header is read from where the file stands.
  linesLeft_ = 0;
  return code;
}

int PhaseRecordReader::ReadHeader(PhaseHeader& header) {
  linesLeft_ = 0;
  header.id.clear();
  if (ended_) return EndOfData;
  // A record begins on a line of its own: what is left of the line the last numbers stood on is
  // dropped, and blank lines between records are passed over.
  if (midLine_) fields_.SkipLine();
  midLine_ = false;
  const bool atEnd = fields_.AtEnd();
  recordStart_ = file_.Offset();
  if (atEnd || fields_.ReadText(header.id) != 0 || header.id == "0000") {
    ended_ = true;
    // A failing device looks like the end of the file to the reads; say what it was.
    return file_.ReadError() ? file_.ReadError() : EndOfData;
  }
  midLine_ = true;
  if (int code = fields_.ReadText(header.elements)) return code;
  UpperCase(header.elements);
  if (int code = fields_.ReadText(header.title)) return code;
  for (float* number : {&header.n, &header.Lamda, &header.rir, &header.firstD})
    if (int code = fields_.ReadNumber(*number)) return code;
  if (!(header.n >= 0)) return file_error::TypeMismatch;
  linesLeft_ = static_cast<long>(std::floor(std::min(header.n, MaxRecordCount)));
  return 0;
}

int PhaseRecordReader::SkipLines() {
  long numbers = linesLeft_ * 3;
  linesLeft_ = 0;
  // The next header is read from the start of a line, so when this line holds the rest of the
  // record (as the program writes records) it can go at once.
  if (numbers > 0 && fields_.SkipLineHoldingNumbers(numbers)) {
    midLine_ = false;
    return 0;
  }
  if (int code = fields_.SkipNumbers(numbers)) return Fail(code);
  return 0;
}

int PhaseRecordReader::ReadLine(PatternLine& line) {
  if (linesLeft_ <= 0) return file_error::PastEnd;
  --linesLeft_;
  for (float* number : {&line.d, &line.intensity, &line.code})
    if (int code = fields_.ReadNumber(*number)) return Fail(code);
  return 0;
}

int PhaseRecordReader::ReadLines(PatternSlot& slot, float lamda, const LineFilter& filter, int maxLines) {
  maxLines = std::max(maxLines, 0);
  if (slot.lines.size() < static_cast<std::size_t>(maxLines) + 1) slot.lines.resize(static_cast<std::size_t>(maxLines) + 1);
  int kept = 0;
  int code = 0;
  PatternLine line;
  // A d at or below this gives lamda / 2d beyond the float range: an infinite angle (a denormal
  // d such as 1E-45). NaN for no usable wavelength, which refuses nothing.
  const double smallestD = lamda / (2.0 * std::numeric_limits<float>::max());
  while (linesLeft_ > 0 && code == 0) {
    if (kept == maxLines) {
      code = SkipLines();
      break;
    }
    code = ReadLine(line);
    if (code) break;
    if (filter.stopBelowDMinimum && line.d < filter.dMinimum) {
      code = SkipLines();
      break;
    }
    // A d of 0 or below is no line at all, whatever the d range (its angle would be no number).
    if (!(line.d > 0 && line.d >= filter.dMinimum && line.d <= filter.dMaximum &&
          line.intensity >= filter.intensityBackground) ||
        line.d <= smallestD)
      continue;
    line.theta = filter.computeTheta ? ThetaOrSineFromD(lamda, line.d) : 0;
    slot.Line(++kept) = line;
  }
  slot.count = static_cast<float>(kept);
  slot.scale = 1;
  return code;
}

void PadOrCut(std::string& out, std::string_view text, std::size_t width) {
  out.assign(text.substr(0, width));
  out.resize(width, ' ');
}

int WritePhaseRecord(OutputFile& file, std::string_view id, std::string_view elements, std::string_view title,
                     float n, float lamda, float rir, float firstD, std::span<const PatternLine> lines) {
  std::string record;
  AppendPhaseRecordText(record, id, elements, title, n, lamda, rir, firstD, lines);
  return file.Write(record);
}

void AppendPhaseRecordText(std::string& record, std::string_view id, std::string_view elements, std::string_view title,
                           float n, float lamda, float rir, float firstD, std::span<const PatternLine> lines) {
  AppendTextLine(record, id, true);
  AppendTextLine(record, elements);
  AppendTextLine(record, title);
  std::size_t lineStart = record.size();
  for (float value : {n, lamda, rir, firstD}) AppendZoned(record, lineStart, value);
  record += "\r\n";
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const PatternLine& line = lines[j];
    AppendNumberText(record, line.d);
    record += " ,";
    AppendNumberText(record, line.intensity);
    record += " ,";
    AppendNumberText(record, line.code);
    record += j + 1 < lines.size() ? " ," : " \r\n";
  }
}

}  // namespace tolvar
