/*
 * Builds a fresh parameter set from the field defaults and the built-in default texts, puts it in
 * place of the session's set, and then rewrites the parameter table and clears the session flags
 * to agree with it. The derived values are worked out on the fresh set before it is stored.
 */
#include "data/parameter_reset.h"

#include <string>

#include "data/number_format.h"
#include "data/parameter_derived.h"
#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "data/session_state.h"
#include "data/trim_blanks.h"

namespace tolvar {

namespace {

float LineNumber(int line) { return static_cast<float>(TextToNumber(DefaultSetValue(DefaultSet::Par, line))); }

}  // namespace

void resetParameters(SessionState& st) {
  ParameterSet fresh;
  // Carried over by hand, because the assignment of the whole set below would otherwise blank
  // them.
  fresh.sampleFileName = st.parameters.sampleFileName;
  fresh.sampleMajorElements = st.parameters.sampleMajorElements;
  fresh.weightSum = WeightSum(fresh);
  // Needs the weight sum from the step before.
  fresh.minAgFom = ProposedMinAgFom(fresh.weightSum);
  fresh.maxUsedCandidates = static_cast<float>(st.CandidateCapacity);
  fresh.threshold3hp = Threshold3hp(fresh.treatment3hp);
  fresh.maxReflectionLines = LineNumber(MaxReflectionLinesLine);
  fresh.memoryControl = LineNumber(MemoryControlLine);
  fresh.standardsFileName = TrimBlanks(DefaultSetValue(DefaultSet::Par, StandardsFileLine));
  st.parameters = fresh;
  st.standardsFileName = fresh.standardsFileName;

  // The table must have its full size before the loop writes to its entries.
  EnsureParameterTable(st.parameterTable);
  for (int line = 1; line <= TableLines; ++line)
    st.parameterTable[FirstTableEntry + line - 1].value = DefaultSetValue(DefaultSet::Par, line);

  st.parametersAdapted = false;
  st.autoSaveParameters = false;
  st.keepScale = false;
  st.phaseDialogQuit = false;
}

}  // namespace tolvar
