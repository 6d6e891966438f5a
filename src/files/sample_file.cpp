#include "files/sample_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/field_reader.h"
#include "data/line_position.h"
#include "data/number_format.h"
#include "data/trim_blanks.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "frame/user_inputs.h"
#include "platform/file_error_codes.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace tolvar {

namespace {

constexpr int PairsPerLine = 3;
constexpr std::string_view LineEnd = "\r\n";

bool IsSlot(int n) { return n >= 0 && n <= SlotCount; }

// Reads fields one by one; every failure is reported, naming the file and the field, and leaves
// the target as it was.
struct FieldSteps {
  Session& s;
  FieldReader& reader;
  FilePlace place;

  FieldSteps& At(std::string where) {
    place.where = std::move(where);
    return *this;
  }
  bool Text(std::string& into) {
    std::string text;
    if (!FileStep(s, place, [&] { return reader.ReadText(text); })) return false;
    into = std::move(text);
    return true;
  }
  bool Number(float& into) {
    float value = 0;
    if (!FileStep(s, place, [&] { return reader.ReadNumber(value); })) return false;
    into = value;
    return true;
  }
};

bool ReadHeader(FieldSteps& read, Session& s, int slot, float& n) {
  PatternSlot& p = s.state.Slot(slot);
  if (!read.At("the SampleID").Text(p.id) || !read.At("the elements").Text(p.elements)) return false;
  p.elements = std::string(TrimBlanks(p.elements));
  if (slot == 2) s.state.parameters.sampleMajorElements = p.elements;
  return read.At("the title").Text(p.title) && read.At("the count").Number(n) &&
         read.At("the wavelength").Number(p.Lamda) && read.At("the RIR").Number(p.rir);
}

bool Keeps(const ParameterSet& parameters, float lamda, float d, float intensity) {
  return d <= parameters.dMaximum && d >= parameters.dMinimum &&
         intensity >= parameters.sampleIntensityBackground && d > 0 &&
         IsDiffractionSine(SineFromD(lamda, d));
}

std::string PairPlace(double i, float n) {
  return "pair " + std::to_string(static_cast<long long>(i)) + " of" + NumberText(n);
}

// Reads up to n pairs into the slot's lines; the number of lines kept.
int ReadLines(FieldSteps& read, Session& s, PatternSlot& p, float n) {
  const int capacity = std::max(s.state.MaxLines, 0);
  if (p.lines.size() < static_cast<std::size_t>(capacity) + 1) p.lines.resize(static_cast<std::size_t>(capacity) + 1);
  int kept = 0;
  // A count that is negative or NaN reads nothing; a huge one reads until the file ends.
  for (double i = 1; i <= n; ++i) {
    float d = 0;
    float intensity = 0;
    if (!read.At(PairPlace(i, n)).Number(d) || !read.Number(intensity)) break;
    if (!Keeps(s.state.parameters, p.Lamda, d, intensity)) continue;
    if (kept == capacity) {
      read.place.detail = "more lines than the " + std::to_string(capacity) + " a pattern holds; the first " +
                          std::to_string(capacity) + " are kept";
      FileStep(s, read.place, [] { return file_error::TypeMismatch; });
      break;
    }
    p.Line(++kept) = {ThetaFromD(p.Lamda, d), d, intensity, 0};
  }
  return kept;
}

// The shortest digits that read back as the float (at most 9), in the layout of the
// number-to-text form with more digits allowed: fixed for moderate powers, else exponent form.
std::string ShortestText(float magnitude) {
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));  // "d.ddde+xx"
  std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  if (e > 1) digits += text.substr(2, e - 2);
  int power = std::atoi(std::string(text.substr(e + 1)).c_str());
  int n = static_cast<int>(digits.size());
  if (power > 9 || power < -5) {
    std::string exponent = std::to_string(std::abs(power));
    if (exponent.size() < 2) exponent.insert(0, "0");
    return digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "E" + (power < 0 ? "-" : "+") + exponent;
  }
  if (power < 0) return "." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
  if (n <= power + 1) return digits + std::string(static_cast<std::size_t>(power + 1 - n), '0');
  return digits.substr(0, static_cast<std::size_t>(power + 1)) + "." +
         digits.substr(static_cast<std::size_t>(power + 1));
}

bool ReadsBackAs(std::string_view text, float value) {
  text = TrimBlanks(text);
  float back = 0;
  return ParseFloatField(text.data(), text.size(), back) == 0 &&
         std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value);
}

// A number as an item of a file line: its text and one blank after it.
std::string Item(float value) { return SampleNumberText(value) + " "; }

// A text field: quoted when a comma (or a leading quote) would cut it; quotes cannot stand inside
// quotes, so they become apostrophes there. Line ends inside a text become blanks.
std::string TextField(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  std::size_t first = field.find_first_not_of(" \t");
  bool leadingQuote = first != std::string::npos && field[first] == '"';
  if (field.find(',') == std::string::npos && !leadingQuote) return field;
  std::replace(field.begin(), field.end(), '"', '\'');
  return "\"" + field + "\"";
}

}  // namespace

std::string SampleFileText(const PatternSlot& p) {
  std::size_t n = HeldLines(p);
  std::string text;
  for (const std::string* field : {&p.id, &p.elements, &p.title}) text += TextField(*field) + std::string(LineEnd);
  text += Item(static_cast<float>(n)) + "," + Item(p.Lamda) + "," + Item(p.rir) + std::string(LineEnd);
  for (std::size_t i = 1; i <= n; ++i) {
    text += Item(p.lines[i].d) + "," + Item(p.lines[i].intensity);
    bool lineFull = i % PairsPerLine == 0 || i == n;
    text += lineFull ? LineEnd : std::string_view(",");
  }
  return text;
}

std::string SampleNumberText(float value) {
  std::string text = NumberText(value);
  if (!std::isfinite(value) || ReadsBackAs(text, value)) return text;
  return (std::signbit(value) ? "-" : " ") + ShortestText(std::fabs(value));
}

void ReadSampleFile(Session& s, int slot, std::string_view fileName) {
  if (!IsSlot(slot)) return;
  PatternSlot& p = s.state.Slot(slot);
  p.fileName = std::string(fileName);
  if (slot == 2) s.state.parameters.sampleFileName = p.fileName;
  InputFile file;
  int kept = 0;
  FilePlace place{std::string(fileName), "", ""};
  // A scan taken as the sample: its found lines, as the sample file they would make.
  const auto scanned = s.state.scannedSamples.find(fileName);
  if (FileStep(s, place, [&] {
        return scanned != s.state.scannedSamples.end() ? file.OpenText(scanned->second.sampleText)
                                                       : file.Open(s.files, fileName);
      })) {
    NoteUserInput(s.state, fileName);
    FieldReader reader(file);
    FieldSteps read{s, reader, std::move(place)};
    float n = 0;
    if (ReadHeader(read, s, slot, n)) kept = ReadLines(read, s, p, n);
    file.Close();
  }
  p.count = static_cast<float>(kept);
  p.scale = 1;
}

int WriteSampleFile(Session& s, int slot, std::string_view fileName) {
  if (!IsSlot(slot)) return file_error::BadFileNumber;
  const std::string text = SampleFileText(s.state.Slot(slot));
  int code = 0;
  FileStep(s, {std::string(fileName), "", ""}, [&] { return code = WriteWholeFile(s.files, fileName, text); });
  return code;
}

}  // namespace tolvar
