#include "standards/save_phase_as_sample.h"

#include "data/slot_table.h"
#include "files/sample_file.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"

namespace tolvar {

void SavePhaseAsSample(Session& s) {
  SessionState& st = s.state;
  const PatternSlot& phase = st.slots[SampleSlot];
  WriteCurrentPattern(
      s, st.normaliseMark, st.savedFileName,
      {7, "      The Current Sample PhaseID Is     : ", phase.id,
       "Input File Name To Save in Sample Format: ", phase.id, ".DI"},
      [](Session& session) { return WriteSampleFile(session, 1, session.state.slots[StandardSlot].fileName); });
}

}  // namespace tolvar
