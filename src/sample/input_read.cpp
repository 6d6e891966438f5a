#include "sample/input_read.h"

#include "data/slot_table.h"
#include "files/sample_file.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"
#include "parameters/parameters_screen.h"
#include "sample/enter_patterns.h"
#include "sample/input_data_procedure.h"

namespace tolvar {

void InputRead(Session& s) {
  SessionState& st = s.state;
  st.plotUnit = 1;
  st.parametersAdapted = false;
  st.inputMark = true;
  st.phaseMark = st.correctionMark = st.normaliseMark = st.saveMark = st.printMark = false;
  InputDataProcedure(s, 2, 2);
  EnterPatterns(s, 2, 2);
  PatternSlot& sample = st.slots[SampleSlot];
  // The parameters screen is drawn next: a failed write of typed data must be read first.
  if (sample.status == "N") HoldWriteFailure(s, WriteSampleFile(s, 2, sample.fileName));
  st.menuSampleName = sample.fileName;
  st.appliedMark.assign(1, 'N');  // (assigning "N" trips a false -Wrestrict of GCC 12)
  st.corFileName.clear();
  st.savedFileName.clear();
  showParametersScreen(s);
}

}  // namespace tolvar
