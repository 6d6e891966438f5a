#include "sample/print_sample.h"

#include "data/slot_table.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"
#include "sample/sample_listing.h"

namespace tolvar {

void PrintSample(Session& s) {
  SessionState& st = s.state;
  const PatternSlot& sample = st.slots[SampleSlot];
  WriteCurrentPattern(s, st.printMark, st.printFileName,
                      {7, "          The Current Sample PhaseID Is : ", sample.id,
                       "Input File Name To Save The Current Data: ", sample.fileName, ".PRN"},
                      [](Session& session) {
                        return WriteSlotListing(session, session.state.slots[SampleSlot].fileName);
                      });
}

}  // namespace tolvar
