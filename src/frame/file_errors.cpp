#include "frame/file_errors.h"

#include <string>

#include "frame/session.h"
#include "platform/file_error_codes.h"

namespace tolvar {

namespace {

struct ErrorMessage {
  int code;
  std::string_view text;
};

constexpr ErrorMessage kMessages[] = {
    {file_error::Overflow, "File formatt is incorrect"},
    {file_error::DivisionByZero, "File formatt is incorrect"},
    {file_error::TypeMismatch, "File formatt is incorrect"},
    {file_error::BadFileNumber, "Bad file name"},
    {file_error::NotFound, "File not found"},
    {file_error::AlreadyOpen, "File already open"},
    {file_error::PastEnd, "Input past end of file"},
    {file_error::BadFileName, "Bad file name"},
    {file_error::DeviceUnavailable, "Disc not ready OR unavailable"},
    {file_error::DiskNotReady, "Disc not ready OR unavailable"},
    {file_error::PathNotFound, "Path not found"},
    // Failures of this system that the classic codes do not name.
    {file_error::DeviceIo, "Device I/O error"},
    {file_error::DiskFull, "Disk full"},
    {file_error::TooManyFiles, "Too many files"},
};

// Codes the quiet rule passes over without a word.
constexpr int kQuietCodes[] = {file_error::NotFound, file_error::BadFileName, file_error::DeviceUnavailable,
                               file_error::MediaError, file_error::PathNotFound};

bool IsQuiet(int code) {
  for (int quiet : kQuietCodes)
    if (quiet == code) return true;
  return false;
}

void ClearMessageRow(Console& console) {
  console.Locate(23, 1);
  console.PrintLine(std::string(80, ' '));
}

void ShowMessage(Console& console, int code) {
  std::string_view text = FileErrorMessage(code);
  std::string fallback;
  if (text.empty()) {
    fallback = "File error " + std::to_string(code);
    text = fallback;
  }
  console.Locate(23, 14);
  console.Color(14, 4);
  console.PrintLine(text);
  console.Color(15, 0);
}

// The locked-disk prompt: true to try again, false when the user gives up with Esc.
bool AskToUnlock(Session& s) {
  PrintAt(s.console, 23, 14, "Disk is Locked", 14, 4);
  PrintAt(s.console, 23, 40, " Unlocked the Disk Then Press any Key ", 0, 15);
  Key key = s.keyboard.Wait();
  ClearMessageRow(s.console);
  return !(key == keys::Esc);
}

// The report rule; true when the step is to be tried again.
bool ReportRule(Session& s, int code) {
  s.speaker.Bell();
  s.state.lastFileError = code;
  ClearMessageRow(s.console);
  if (code == file_error::PermissionDenied) return AskToUnlock(s);
  ShowMessage(s.console, code);
  return false;
}

void QuietRule(Session& s, int code) {
  if (IsQuiet(code)) return;
  // Anything else is worth a word, but never a wait: the quiet rule runs while leaving.
  s.speaker.Bell();
  s.state.lastFileError = code;
  ClearMessageRow(s.console);
  ShowMessage(s.console, code);
}

}  // namespace

std::string_view FileErrorMessage(int code) {
  if (code == file_error::PermissionDenied) return "Disk is Locked";
  for (const ErrorMessage& message : kMessages)
    if (message.code == code) return message.text;
  return {};
}

void HoldFileError(Workspace w, int code) {
  if (code == 0 || !w.screen) return;
  Session& s = *w.screen;
  std::string_view message = FileErrorMessage(code);
  std::string fallback = "File error " + std::to_string(code);
  PrintAt(s.console, 23, 14, message.empty() ? std::string_view(fallback) : message, 14, 4);
  s.keyboard.Wait();
}

void ProtectFiles(Workspace w, FileRule rule) { w.state.fileRule = rule; }

void UnprotectFiles(Workspace w) { w.state.fileRule = FileRule::Report; }

bool FileStep(Workspace w, const std::function<int()>& step) { return FileStep(w, FilePlace{}, step); }

bool FileStep(Workspace w, const FilePlace& place, const std::function<int()>& step) {
  SessionState& st = w.state;
  for (;;) {
    int code = step();
    if (code == 0) return true;
    const bool quiet = st.fileRule == FileRule::Quiet;
    const bool worthAWord = !(quiet && IsQuiet(code));
    if (st.searchReport && worthAWord) st.searchReport->Problem({code, place});
    if (!w.screen) {
      // Nobody to unlock a disk: what the rules record, without the bell, the row or the wait.
      if (worthAWord) st.lastFileError = code;
      return false;
    }
    Session& s = *w.screen;
    if (quiet) {
      QuietRule(s, code);
      return false;
    }
    if (!ReportRule(s, code)) return false;
  }
}

}  // namespace tolvar
