#include "standards/save_phase_as_sample.h"

#include "data/sample_file.h"
#include "sample/output_file_dialog.h"

namespace tolvar {

void SavePhaseAsSample(Session& s) {
  SessionState& st = s.state;
  if (st.slots[2].Count() < 1) return;
  st.normaliseMark = true;
  CopySlot(st, 2, 1);
  PatternSlot& copy = st.slots[1];
  st.savedFileName = AskOutputFileName(s, {7, "      The Current Sample PhaseID Is     : ", copy.id,
                                           "Input File Name To Save in Sample Format: ", copy.id, ".DI"});
  copy.fileName = st.savedFileName;
  const int code = WriteSampleFile(s, 1, copy.fileName);
  // The band must not call the phase saved when it was not.
  if (code != 0) st.normaliseMark = false;
  HoldWriteFailure(s, code);
}

}  // namespace tolvar
