/*
 * Transfers one record from the session's zdata source to an open output file, reading it
 * completely before writing, so a failed read writes nothing.
 */
#include "files/zdata_phase_record.h"

#include <span>
#include <vector>

#include "data/phase_record.h"
#include "data/zdata_record.h"
#include "frame/file_errors.h"

namespace tolvar {

bool CopyZdataRecord(Workspace s, OutputFile& file, std::string_view id, std::string_view elements,
                     std::string_view title, long position) {
  ZdataHeader header;
  std::vector<PatternLine> lines;
  int count = 0;
  if (!FileStep(s, {ZdataFileName, "PhaseID " + std::string(id), ""},
                [&] { return ReadZdataRecord(s.state.zdata, position, s.state.MaxLines, header, lines, count); }))
    return false;
  std::span<const PatternLine> triples;
  // Element 0 of lines is skipped: with a count of 3 the span covers elements 1 to 3. With a count
  // of 0 it stays empty.
  if (count > 0) triples = std::span<const PatternLine>(lines.data() + 1, static_cast<std::size_t>(count));
  return FileStep(s, [&] {
    return WritePhaseRecord(file, id, elements, title, static_cast<float>(count), header.Lamda, header.rir,
                            header.firstD, triples);
  });
}

}  // namespace tolvar
