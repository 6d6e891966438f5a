#include "standards/print_phase.h"

#include "data/slot_table.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"
#include "sample/sample_listing.h"

namespace tolvar {

void PrintPhase(Session& s) {
  SessionState& st = s.state;
  const PatternSlot& phase = st.slots[SampleSlot];
  WriteCurrentPattern(s, st.saveMark, st.printFileName,
                      {7, "          The Current Sample PhaseID Is : ", phase.id,
                       "Input File Name To Save The Current Data: ", phase.id, ".PRN"},
                      [](Session& session) {
                        return WriteSlotListing(session, session.state.slots[SampleSlot].fileName);
                      });
}

}  // namespace tolvar
