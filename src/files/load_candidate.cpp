/*
 * Turns a candidate's table entry and its stored line record into a filled pattern slot. The texts
 * come from the table, the figures and lines from the record, and the standard slot shares the
 * figures. A slot number out of range changes nothing and returns 0.
 */
#include "files/load_candidate.h"

#include "data/slot_table.h"
#include "data/strongest_lines.h"
#include "data/zdata_record.h"
#include "frame/file_errors.h"
#include "frame/workspace.h"

namespace tolvar {

namespace {

void UpperCase(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

void EmptySlot(PatternSlot& slot) {
  slot.id.clear();
  slot.elements.clear();
  slot.title.clear();
  slot.count = slot.Lamda = slot.rir = 0;
}

}  // namespace

float LoadCandidate(Workspace s, int n, int slot) {
  SessionState& st = s.state;
  if (slot < 0 || slot > SlotCount) return 0;
  PatternSlot& target = st.Slot(slot);
  if (n < 1 || n >= static_cast<int>(st.candidates.size())) {
    EmptySlot(target);
    return 0;
  }
  const Candidate& c = st.candidates[static_cast<std::size_t>(n)];
  target.id = FixedWidth(c.phaseId, CandidateIdWidth);
  target.elements = FixedWidth(c.elements, CandidateElementsWidth);
  UpperCase(target.elements);
  target.title = FixedWidth(c.title, CandidateTitleWidth);

  ZdataHeader header;
  int count = 0;
  ProtectFiles(s, FileRule::Report);
  FileStep(s, {ZdataFileName, "candidate " + std::to_string(n) + " (PhaseID " + c.phaseId + ")", ""}, [&] {
    return ReadZdataRecord(st.zdata, ZdataPosition(c.zdataPos), st.MaxLines, header, target.lines, count);
  });
  UnprotectFiles(s);

  // The reader only lengthens the vector, so entries past count may be left from an earlier load
  // and count is the true end. Lines start at index 1: 12 lines need 13 entries.
  for (PatternSlot* filled : {&target, &st.slots[StandardSlot]}) {
    filled->count = static_cast<float>(count);
    filled->Lamda = header.Lamda;
    filled->rir = header.rir;
    if (filled->lines.size() < static_cast<std::size_t>(count) + 1)
      filled->lines.resize(static_cast<std::size_t>(count) + 1);
  }
  // This comes after the loop and is given only the target, so the standard slot keeps the
  // record's full count.
  if (st.nMatch > 0) KeepStrongestLines(target, st.nMatch);
  return header.firstD;
}

}  // namespace tolvar
