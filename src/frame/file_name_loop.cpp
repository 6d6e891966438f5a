#include "frame/file_name_loop.h"

#include "frame/file_errors.h"
#include "frame/replace_question.h"
#include "frame/session.h"
#include "platform/file_error_codes.h"
#include "platform/files.h"

namespace tolvar {

std::string AskFileNameToWrite(Session& s, const std::function<std::string()>& ask) {
  ProtectFiles(s, FileRule::Report);
  std::string name;
  bool usable = false;
  while (!usable) {
    s.state.lastFileError = 0;
    name = ask();
    InputFile probe;
    // A file that does not exist yet is what saving under a new name means: no bell for it.
    usable = FileStep(s, [&] {
      const int code = probe.Open(s.files, name);
      return code == file_error::NotFound ? 0 : code;
    });
    probe.Close();
    // A name made from the sample's may be a file the user named as input: kept unless they say so.
    if (usable && !MayReplace(s, name)) usable = false;
  }
  UnprotectFiles(s);
  s.state.lastFileError = 0;
  return name;
}

}  // namespace tolvar
