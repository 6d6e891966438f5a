#include "sample/save_sample.h"

#include "data/sample_file.h"
#include "sample/output_file_dialog.h"

namespace tolvar {

void SaveSample(Session& s) {
  SessionState& st = s.state;
  if (st.slots[2].Count() < 1) return;
  st.saveMark = true;
  CopySlot(st, 2, 1);
  PatternSlot& copy = st.slots[1];
  st.savedFileName = AskOutputFileName(s, {8, "         The Current Sample File Name Is ", copy.fileName,
                                           "Input File Name To Save the Current Data ", copy.fileName, ".DI1"});
  copy.fileName = st.savedFileName;
  const int code = WriteSampleFile(s, 1, copy.fileName);
  // The menu must not call the sample saved when it was not.
  if (code != 0) st.saveMark = false;
  HoldWriteFailure(s, code);
}

}  // namespace tolvar
