#include "standards/import_target.h"

#include <fstream>
#include <sstream>

#include "data/number_format.h"
#include "data/phase_record.h"
#include "frame/file_errors.h"

namespace tolvar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The PhaseID field of a line, as the record reader takes it: up to a comma (or inside quotes),
// blanks around it dropped.
std::string_view IdField(std::string_view line) {
  while (!line.empty() && (IsBlank(line.front()))) line.remove_prefix(1);
  if (!line.empty() && line.front() == '"') {
    line.remove_prefix(1);
    return line.substr(0, line.find('"'));
  }
  line = line.substr(0, line.find(','));
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The start of the first line that is a "0000" record, or npos.
std::size_t EndMarkerAt(std::string_view content) {
  for (std::size_t start = 0; start < content.size();) {
    std::size_t end = content.find('\n', start);
    std::string_view line = content.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (IdField(line) == "0000") return start;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return std::string_view::npos;
}

std::string WhyUnreadable(int code) {
  std::string_view message = FileErrorMessage(code);
  return message.empty() ? "file error " + std::to_string(code) : std::string(message);
}

}  // namespace

std::string ImportedPhaseId(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return std::string(ImportedIdPrefix) + digits;
}

int ImportedPhaseNumber(std::string_view id) {
  while (!id.empty() && IsBlank(id.front())) id.remove_prefix(1);
  while (!id.empty() && IsBlank(id.back())) id.remove_suffix(1);
  if (id.substr(0, ImportedIdPrefix.size()) != ImportedIdPrefix) return 0;
  std::string_view digits = id.substr(ImportedIdPrefix.size());
  if (digits.empty() || digits.size() > 5) return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::string LineSignature(std::span<const PatternLine> lines) {
  std::string signature;
  for (const PatternLine& line : lines) signature += NumberText(line.d) + NumberText(line.intensity) + "|";
  return signature;
}

int ReadPhaseIds(Files& files, std::string_view name, std::vector<std::string>& ids) {
  ids.clear();
  InputFile file;
  if (int code = file.Open(files, name)) return code;
  PhaseRecordReader reader(file);
  PhaseHeader header;
  while (reader.ReadHeader(header) != PhaseRecordReader::EndOfData) {
    ids.push_back(header.id);
    reader.SkipLines();
  }
  return 0;
}

std::string ReadImportTarget(Files& files, std::string_view name, ImportTarget& target) {
  target = ImportTarget{};
  InputFile file;
  if (int code = file.Open(files, name)) return "it cannot be read: " + WhyUnreadable(code);
  PhaseRecordReader reader(file);
  PhaseHeader header;
  std::vector<PatternLine> lines;
  bool marker = false;
  for (;;) {
    int code = reader.ReadHeader(header);
    if (code == PhaseRecordReader::EndOfData) {
      marker = header.id == "0000";
      if (!marker && file.ReadError()) return "it cannot be read: " + WhyUnreadable(file.ReadError());
      break;
    }
    target.ids.push_back(header.id);
    if (int number = ImportedPhaseNumber(header.id)) target.highestNumber = std::max(target.highestNumber, number);
    lines.clear();
    PatternLine line;
    while (code == 0 && reader.LinesLeft() > 0)
      if ((code = reader.ReadLine(line)) == 0) lines.push_back(line);
    if (code) {
      target.problems.push_back("record " + std::to_string(target.ids.size()) + " (" + header.id +
                                "): " + WhyUnreadable(code));
      continue;
    }
    target.signatures.emplace(LineSignature(lines), header.id);
  }
  file.Close();

  std::ifstream in(files.Resolve(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in) return "it cannot be read";
  target.content = bytes.str();
  target.insertAt = target.content.size();
  if (marker) {
    std::size_t at = EndMarkerAt(target.content);
    if (at == std::string::npos) return "its end record \"0000\" cannot be found in the text";
    target.insertAt = at;
  }
  return {};
}

}  // namespace tolvar
