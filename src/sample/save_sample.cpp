#include "sample/save_sample.h"

#include "data/slot_table.h"
#include "files/sample_file.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"

namespace tolvar {

void SaveSample(Session& s) {
  SessionState& st = s.state;
  const PatternSlot& sample = st.slots[SampleSlot];
  WriteCurrentPattern(
      s, st.saveMark, st.savedFileName,
      {8, "         The Current Sample File Name Is ", sample.fileName, "Input File Name To Save the Current Data ",
       sample.fileName, ".DI1"},
      [](Session& session) { return WriteSampleFile(session, 1, session.state.slots[StandardSlot].fileName); });
}

}  // namespace tolvar
