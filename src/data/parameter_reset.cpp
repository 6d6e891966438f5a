#include "data/parameter_reset.h"

#include "frame/session.h"

namespace tolvar {

void resetParameters(SessionState& st) {
  ParameterSet fresh;
  fresh.sampleFileName = st.parameters.sampleFileName;
  fresh.sampleMajorElements = st.parameters.sampleMajorElements;
  fresh.weightSum = fresh.weightD + fresh.weightQuantIntensity + fresh.weightQualIntensity +
                    fresh.weightMatchedLines + fresh.weightMissingLines;
  fresh.minAgFom = 0.40201f * fresh.weightSum;
  fresh.maxUsedCandidates = static_cast<float>(st.CandidateCapacity);
  fresh.threshold3hp = 12;
  st.parameters = fresh;
  st.standardsFileName = fresh.standardsFileName;
  st.parametersAdapted = false;
  st.autoSaveParameters = false;
  st.keepScale = false;
}

}  // namespace tolvar
