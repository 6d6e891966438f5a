// Fuzz target: any bytes as a standards data base, read record by record (skipping the lines of
// one record, reading the next into a slot), written back and read again, and searched for a
// PhaseID as the phase dialog searches it.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/phase_id.h"
#include "data/phase_record.h"
#include "data/phase_record_search.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::database {

constexpr int MaxLines = 8;  // small, so that the overflow path is easy to reach
constexpr float Inf = std::numeric_limits<float>::infinity();

// Every record of the data base; each one read into the slot is also written to `copy` with the
// lines it kept, and its header kept in `headers`. Returns the number of records whose lines were
// read without a failure.
inline int ReadAll(std::string_view bytes, std::string* copy, PatternSlot& slot,
                   std::vector<PhaseHeader>* headers = nullptr) {
  PhaseRecordBytes records(bytes);
  PhaseRecordReader& reader = records.Reader();
  PhaseHeader header;
  int read = 0;
  for (std::size_t record = 0;; ++record) {
    // Every record takes at least one byte: the reading always ends.
    Check(record <= bytes.size() + 1);
    int code = reader.ReadHeader(header);
    if (code == PhaseRecordReader::EndOfData) break;
    Check(code == 0 || code == file_error::Overflow || code == file_error::TypeMismatch ||
          code == file_error::PastEnd);
    if (code != 0) {
      Check(reader.LinesLeft() == 0);
      continue;
    }
    if (record % 2 == 0 && copy == nullptr) {
      code = reader.SkipLines();
    } else {
      // Lines of every kind are kept when copying, so that the copy has as many.
      LineFilter filter = copy ? LineFilter{-Inf, Inf, -Inf} : LineFilter{1, 5, 10, record % 4 == 1, record % 3 != 0};
      code = reader.ReadLines(slot, header.Lamda, filter, MaxLines);
      Check(slot.Count() <= MaxLines && slot.lines.size() >= static_cast<std::size_t>(slot.Count()) + 1);
      Check(slot.scale == 1);
      if (code == 0) {
        ++read;
        if (copy) {
          std::span<const PatternLine> kept(slot.lines.data() + 1, static_cast<std::size_t>(slot.Count()));
          AppendPhaseRecordText(*copy, header.id, header.elements, header.title, slot.count, header.Lamda, header.rir,
                                header.firstD, kept);
          headers->push_back(header);
          headers->back().n = slot.count;
        }
      }
    }
    Check(reader.LinesLeft() == 0);
  }
  return read;
}

// The search of the phase dialog for a PhaseID, and the reading of the record found.
inline void Search(std::string_view bytes, std::string_view phaseId, float lamdaOverride) {
  PhaseRecordBytes records(bytes);
  PhaseHeader header;
  int looked = 0;
  if (!FindPhaseRecord(records.Reader(), NormalisePhaseId(phaseId), header, looked)) return;
  Check(looked >= 1 && static_cast<std::size_t>(looked) <= bytes.size());
  PatternSlot slot;
  PadOrCut(slot.id, header.id, 8);
  if (lamdaOverride != 0) header.Lamda = lamdaOverride;
  (void)records.Reader().ReadLines(slot, header.Lamda, LineFilter{0, 1000, 0.5f, false, true}, MaxLines);
  Check(slot.id.size() == 8 && slot.Count() <= MaxLines);
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Alternate skipping and reading, into a slot with no lines allocated.
  PatternSlot slot;
  ReadAll(bytes, nullptr, slot);

  // The records read whole, written back, read again the same.
  std::string copy;
  PatternSlot first;
  std::vector<PhaseHeader> written;
  ReadAll(bytes, &copy, first, &written);
  PatternSlot second;
  Check(ReadAll(copy, nullptr, second) >= 0);
  PhaseRecordBytes back(copy);
  PhaseRecordReader& reader = back.Reader();
  PhaseHeader header;
  std::size_t again = 0;
  while (reader.ReadHeader(header) == 0) {
    Check(again < written.size());
    const PhaseHeader& was = written[again++];
    Check(header.id == was.id && header.elements == was.elements && header.title == was.title);
    Check(header.n == was.n);
    Check(reader.ReadLines(second, header.Lamda, LineFilter{-Inf, Inf, -Inf}, MaxLines) == 0);
    Check(second.count == was.n);
  }
  Check(again == written.size());

  // The search for a PhaseID the data base holds (or one it does not).
  Search(bytes, size > 0 && data[0] < 128 ? "33-1161" : "6-7", size % 2 ? 1.5406f : 0);
  return 0;
}

}  // namespace tolvar::fuzz::database
