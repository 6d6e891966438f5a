// Fuzz target: any bytes as a sample parameter file, read into the table and parsed.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/field_reader.h"
#include "data/parameter_reset.h"
#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "files/parameter_file.h"
#include "frame/session.h"
#include "fuzz_session.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"

namespace tolvar::fuzz::parameter_file {

inline int Run(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::WriteInput("FUZZ.PAR", data, size)) return 0;
  Session session = fuzz::FreshSession();
  session.state.CandidateCapacity = 150;
  resetParameters(session.state);
  readSampleParameters(session, "FUZZ.DI");
  // A failure is reported and then cleared, as the parameters screen goes on.
  Check(session.state.lastFileError == 0);
  for (int item = 1; item <= ParameterItems; ++item)
    Check(session.state.parameterTable[static_cast<std::size_t>(item)].value.size() <= FieldReader::MaxTextLength);
  parseTable(session.state);
  buildTable(session.state);
  for (int item : {4, 8, 9, 10}) recomputeDerived(session.state, item);
  return 0;
}

}  // namespace tolvar::fuzz::parameter_file
