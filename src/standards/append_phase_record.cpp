/*
 * Adds a slot's phase to a data base by reading the whole file into memory, splitting the text at
 * the end marker and writing it out with the new record in between. The first nonzero code skips
 * the remaining writes and abandons the output instead of closing it.
 */
#include "standards/append_phase_record.h"

#include <span>
#include <string>

#include "data/phase_cache_location.h"
#include "data/phase_record.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "standards/data_base_end_marker.h"

namespace tolvar {

namespace {

int WriteWithRecord(Files& files, std::string_view name, std::string_view text, const PatternSlot& slot) {
  const std::size_t at = EndMarkerOffset(text);
  std::string before(text.substr(0, at));
  // The record has to start on a line of its own, so text that ends without a line break gets one;
  // an empty file gets none.
  if (!before.empty() && before.back() != '\n' && before.back() != '\r') before += "\r\n";
  const std::size_t n = HeldLines(slot);
  const float firstD = n > 0 ? slot.lines[1].d : 0.0f;
  // Lines count from 1, so the span skips entry 0. A slot without lines gets an empty span,
  // because its vector may be too short for subspan(1, n).
  std::span<const PatternLine> lines = n > 0 ? std::span(slot.lines).subspan(1, n) : std::span<const PatternLine>();

  OutputFile out;
  int code = out.Open(files, name, OutputFile::Mode::Create);
  if (code == 0) code = out.Write(before);
  if (code == 0)
    code = WritePhaseRecord(out, slot.id, slot.elements, slot.title, static_cast<float>(n), slot.Lamda, slot.rir,
                            firstD, lines);
  if (code == 0) code = out.Write(text.substr(at));
  if (code == 0) return out.Close();
  out.Abandon();
  return code;
}

}  // namespace

int AppendPhaseRecord(Session& s, std::string_view name, int k) {
  const PatternSlot& slot = s.state.Slot(k);
  std::string text;
  // FileStep's result serves only as a yes or no, so the lambdas leave the actual code here for
  // the caller.
  int code = 0;
  if (!FileStep(s, [&] { return code = ReadWholeFile(s.files, name, text); })) return code;
  FileStep(s, [&] { return code = WriteWithRecord(s.files, name, text, slot); });
  // The cache would be found stale anyway; removing it keeps no stale file about.
  if (code == 0) RemovePhaseCaches(s.files.Resolve(name));
  return code;
}

}  // namespace tolvar
