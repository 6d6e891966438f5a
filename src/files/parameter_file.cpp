#include "files/parameter_file.h"

#include "data/field_reader.h"
#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "data/replace_extension.h"
#include "frame/file_errors.h"
#include "frame/replace_question.h"
#include "frame/session.h"
#include "platform/console.h"

namespace tolvar {

namespace {

constexpr int NameColumn = 45;
constexpr int SampleFileItem = 1;

// After a failure its message stands at column 14 and the file's name follows it; the name is
// cut at the end of the row so that it never runs into the key bar below. The message is written
// again: giving up at "Disk is Locked" has cleared the row.
void ShowFailedFile(Session& s, const std::string& name) {
  const int code = s.state.lastFileError;
  std::string message(FileErrorMessage(code));
  if (message.empty() && code != 0) message = "File error " + std::to_string(code);
  if (!message.empty()) PrintAt(s.console, 23, 14, message, 14, 4);
  std::string_view shown = std::string_view(name).substr(0, Console::Cols - NameColumn + 1);
  PrintAt(s.console, 23, NameColumn, shown, 15, 0);
  s.state.lastFileError = 0;
}

// A line's label is not compared with the program's; its value is what follows the first colon.
std::string AfterFirstColon(const std::string& field) {
  std::size_t colon = field.find(':');
  return colon == std::string::npos ? field : field.substr(colon + 1);
}

int ReadField(InputFile& file, FieldReader& reader, std::string& field) {
  int code = reader.ReadText(field);
  if (code == file_error::PastEnd && file.ReadError()) return file.ReadError();
  return code;
}

}  // namespace

std::string ParameterFileName(std::string_view sampleFileName) {
  return ReplaceExtension(sampleFileName, ".PAR");
}

void writeSampleParameters(Session& s, std::string_view sampleFileName) {
  std::string name = ParameterFileName(sampleFileName);
  // A sample called "X.PAR" is not replaced by its own parameters unless the user says so.
  if (!MayReplace(s, name)) return;
  ItemTable& table = s.state.parameterTable;
  EnsureParameterTable(table);
  ProtectFiles(s, FileRule::Report);
  OutputFile file;
  bool ok = FileStep(s, [&] { return file.Open(s.files, name, OutputFile::Mode::Create); });
  for (int i = 1; ok && i <= ParameterItems; ++i) {
    std::string line = table[i].label + " " + table[i].value + "\r\n";
    ok = FileStep(s, [&] { return file.Write(line); });
  }
  if (ok) ok = FileStep(s, [&] { return file.Close(); });
  UnprotectFiles(s);
  if (!ok) {
    // A file that could not be written whole is not left behind; an older one stays as it was.
    file.Abandon();
    ShowFailedFile(s, name);
  }
}

void readSampleParameters(Session& s, std::string_view sampleFileName) {
  std::string name = ParameterFileName(sampleFileName);
  ItemTable& table = s.state.parameterTable;
  EnsureParameterTable(table);
  ProtectFiles(s, FileRule::Report);
  InputFile file;
  bool ok = FileStep(s, {name, "", ""}, [&] { return file.Open(s.files, name); });
  FieldReader reader(file);
  std::string field;
  for (int i = 1; ok && i <= ParameterItems; ++i) {
    ok = FileStep(s, {name, "line " + std::to_string(i), ""}, [&] { return ReadField(file, reader, field); });
    // The sample's file name stays the one of the sample read: the files the program reads,
    // writes and deletes follow from it, never from a name a parameter file holds.
    if (ok && i != SampleFileItem) table[i].value = AfterFirstColon(field);
  }
  file.Close();
  UnprotectFiles(s);
  if (!ok) ShowFailedFile(s, name);
}

}  // namespace tolvar
