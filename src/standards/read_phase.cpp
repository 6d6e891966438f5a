#include "standards/read_phase.h"

#include "data/slot_table.h"
#include "files/read_phase_dialog.h"
#include "frame/session.h"
#include "parameters/parameters_screen.h"

namespace tolvar {

namespace {

constexpr int MenuMode = 1;
constexpr int ResultQuit = 2;
constexpr int ResultEmpty = 5;

}  // namespace

void ReadPhase(Session& s) {
  SessionState& st = s.state;
  st.plotUnit = 1;
  st.parametersAdapted = false;
  st.slots[SampleSlot].fileName.clear();
  showParametersScreen(s);
  const int result = ReadPhaseDialog(s, 1, MenuMode, 0);
  if (result == ResultQuit || result == ResultEmpty) return;
  if (st.candidates.size() > 1) {
    st.candidates[1].phaseId = st.readPhaseCandidateId;
    st.candidates[1].title = st.readPhaseCandidateTitle;
  }
  CopySlot(st, StandardSlot, SampleSlot);
  st.phaseMark = true;
  st.normaliseMark = st.saveMark = st.printMark = false;
}

}  // namespace tolvar
