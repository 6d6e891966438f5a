#include "standards/print_phase.h"

#include "frame/file_errors.h"
#include "platform/files.h"
#include "sample/output_file_dialog.h"
#include "sample/sample_listing.h"

namespace tolvar {

void PrintPhase(Session& s) {
  SessionState& st = s.state;
  if (st.slots[2].Count() < 1) return;
  st.saveMark = true;
  CopySlot(st, 2, 1);
  PatternSlot& copy = st.slots[1];
  st.printFileName = AskOutputFileName(s, {7, "          The Current Sample PhaseID Is : ", copy.id,
                                           "Input File Name To Save The Current Data: ", copy.id, ".PRN"});
  copy.fileName = st.printFileName;
  const std::string text = SampleListing(copy, {st.slots[2].fileName, DateText(s.clock), TimeText(s.clock)});
  int code = 0;
  FileStep(s, [&] {
    OutputFile out;
    code = out.Open(s.files, copy.fileName, OutputFile::Mode::Create);
    if (code == 0) code = out.Write(text);
    if (code == 0) code = out.Close();
    return code;
  });
  if (code != 0) st.saveMark = false;
  HoldWriteFailure(s, code);
}

}  // namespace tolvar
