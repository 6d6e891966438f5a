#include "data/slot_table.h"
#include "frame/session.h"
#include "identify/identification_procedures.h"
#include "identify/prepare_identification.h"
#include "parameters/parameters_screen.h"
#include "sample/enter_patterns.h"
#include "sample/input_data_procedure.h"

namespace tolvar {

void StartIdentification(Session& s) {
  SessionState& st = s.state;
  InputDataProcedure(s, 1, 2);
  EnterPatterns(s, 1, 2);
  PatternSlot& sample = st.slots[SampleSlot];
  // A typed sample may have been left without lines; there is nothing to identify then.
  if (sample.Count() < 1) return;
  PrepareLoadedSample(s, [&s] { showParametersScreen(s); });
}

}  // namespace tolvar
