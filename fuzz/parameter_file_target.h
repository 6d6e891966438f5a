// Fuzz target: any bytes as a sample parameter file, read into the table and parsed.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/field_reader.h"
#include "data/parameter_file_format.h"
#include "data/parameter_reset.h"
#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "data/session_state.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::parameter_file {

inline int Run(const std::uint8_t* data, std::size_t size) {
  SessionState st;
  st.CandidateCapacity = 150;
  resetParameters(st);
  const std::string sampleName = st.parameterTable[1].value;
  const ReadFailure failure = ParseParameterFile(std::string_view(reinterpret_cast<const char*>(data), size), st.parameterTable);
  Check(failure.code == 0 || !failure.where.empty());
  // The sample's name never comes from the file.
  Check(st.parameterTable[1].value == sampleName);
  for (int item = 1; item <= ParameterItems; ++item)
    Check(st.parameterTable[static_cast<std::size_t>(item)].value.size() <= FieldReader::MaxTextLength);
  parseTable(st);
  buildTable(st);
  for (int item : {4, 8, 9, 10}) recomputeDerived(st, item);
  return 0;
}

}  // namespace tolvar::fuzz::parameter_file
