// Fuzz target: any bytes as a standards data base, read record by record (skipping the lines of
// one record, reading the next into a slot), written back and read again, and searched by the
// phase dialog in mode 7.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "data/phase_record.h"
#include "files/read_phase_dialog.h"
#include "frame/session.h"
#include "fuzz_session.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"

namespace tolvar::fuzz::database {

constexpr int MaxLines = 8;  // small, so that the overflow path is easy to reach
constexpr float Inf = std::numeric_limits<float>::infinity();

// Every record of the file; each one read into the slot is also written to `copy` with the lines
// it kept, and its header kept in `headers`. Returns the number of records whose lines were read
// without a failure.
inline int ReadAll(Files& files, const char* name, std::size_t size, OutputFile* copy, PatternSlot& slot,
            std::vector<PhaseHeader>* headers = nullptr) {
  InputFile file;
  if (file.Open(files, name) != 0) return 0;
  PhaseRecordReader reader(file);
  PhaseHeader header;
  int read = 0;
  for (std::size_t record = 0;; ++record) {
    // Every record takes at least one byte: the reading always ends.
    Check(record <= size + 1);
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
          Check(WritePhaseRecord(*copy, header.id, header.elements, header.title, slot.count, header.Lamda,
                                 header.rir, header.firstD, kept) == 0);
          headers->push_back(header);
          headers->back().n = slot.count;
        }
      }
    }
    Check(reader.LinesLeft() == 0);
  }
  return read;
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = fuzz::WorkingFolder();
  if (!fuzz::WriteInput("FUZZ.DB", data, size)) return 0;
  Session session = fuzz::FreshSession();
  Files& files = session.files;
  session.state.MaxLines = MaxLines;

  // Alternate skipping and reading, into a slot with no lines allocated.
  PatternSlot slot;
  ReadAll(files, "FUZZ.DB", size, nullptr, slot);

  // The records read whole, written back, read again the same.
  // Appended to a fresh file: a created file is synced to the disk on closing, too slow here.
  OutputFile copy;
  files.Delete("COPY.DB");
  Check(copy.Open(files, "COPY.DB", OutputFile::Mode::Append) == 0);
  PatternSlot first;
  std::vector<PhaseHeader> written;
  ReadAll(files, "FUZZ.DB", size, &copy, first, &written);
  Check(copy.Close() == 0);
  PatternSlot second;
  std::FILE* copied = std::fopen((folder + "/COPY.DB").c_str(), "rb");
  std::fseek(copied, 0, SEEK_END);
  std::size_t copySize = static_cast<std::size_t>(std::ftell(copied));
  std::fclose(copied);
  Check(ReadAll(files, "COPY.DB", copySize, nullptr, second) >= 0);
  InputFile back;
  Check(back.Open(files, "COPY.DB") == 0);
  PhaseRecordReader reader(back);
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

  // The dialog searches the file for the first PhaseID it holds (or for one it does not).
  session.state.slots[1].fileName = "FUZZ.DB";
  session.state.lastPhaseId = size > 0 && data[0] < 128 ? "33-1161" : "6-7";
  try {
    int result = ReadPhaseDialog(session, 1, 7, size % 2 ? 1.5406f : 0);
    Check(result == 7);
    Check(session.state.slots[1].id.size() == 8 && session.state.slots[1].Count() <= MaxLines);
  } catch (const ScriptEnded&) {
    // Not found: the dialog waits at its menu; the script has no key.
  }
  return 0;
}

}  // namespace tolvar::fuzz::database
