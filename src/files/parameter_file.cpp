#include "files/parameter_file.h"

#include "data/parameter_file_format.h"
#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "data/replace_extension.h"
#include "files/read_failure_report.h"
#include "frame/file_errors.h"
#include "frame/replace_question.h"
#include "frame/session.h"
#include "frame/workspace.h"
#include "platform/console.h"

namespace tolvar {

namespace {

constexpr int NameColumn = 45;

// After a failure its message stands at column 14 and the file's name follows it; the name is
// cut at the end of the row so that it never runs into the key bar below. The message is written
// again: giving up at "Disk is Locked" has cleared the row.
// Without a screen the failure is only passed, as shown, by clearing lastFileError.
void ShowFailedFile(Workspace w, const std::string& name) {
  const int code = w.state.lastFileError;
  w.state.lastFileError = 0;
  if (!w.screen) return;
  Session& s = *w.screen;
  std::string message(FileErrorMessage(code));
  if (message.empty() && code != 0) message = "File error " + std::to_string(code);
  if (!message.empty()) PrintAt(s.console, 23, 14, message, 14, 4);
  std::string_view shown = std::string_view(name).substr(0, Console::Cols - NameColumn + 1);
  PrintAt(s.console, 23, NameColumn, shown, 15, 0);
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

void readSampleParameters(Workspace s, std::string_view sampleFileName) {
  std::string name = ParameterFileName(sampleFileName);
  ItemTable& table = s.state.parameterTable;
  EnsureParameterTable(table);
  ProtectFiles(s, FileRule::Report);
  InputFile file;
  bool ok = FileStep(s, {name, "", ""}, [&] { return file.Open(s.files, name); });
  if (ok) {
    const ReadFailure failure = ParseParameterFile(file, table);
    file.Close();
    ok = ReportReadFailure(s, name, failure);
  }
  UnprotectFiles(s);
  if (!ok) ShowFailedFile(s, name);
}

}  // namespace tolvar
