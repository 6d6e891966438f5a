#include "sample/print_sample.h"

#include "sample/output_file_dialog.h"
#include "sample/sample_listing.h"

namespace tolvar {

void PrintSample(Session& s) {
  SessionState& st = s.state;
  if (st.slots[2].Count() < 1) return;
  st.printMark = true;
  CopySlot(st, 2, 1);
  PatternSlot& copy = st.slots[1];
  st.printFileName = AskOutputFileName(s, {7, "          The Current Sample PhaseID Is : ", copy.id,
                                           "Input File Name To Save The Current Data: ", copy.fileName, ".PRN"});
  copy.fileName = st.printFileName;
  const int code = WriteSlotListing(s, st.slots[2].fileName);
  if (code != 0) st.printMark = false;
  HoldWriteFailure(s, code);
}

}  // namespace tolvar
