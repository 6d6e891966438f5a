// Fuzz target: any bytes as "ZDATA.BIN"; records at positions inside it (and beyond it) are read,
// with and without the "N match" rule, and copied as data base records that read back.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "data/phase_record.h"
#include "data/strongest_lines.h"
#include "data/zdata_record.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::zdata {

constexpr int MaxLines = 8;  // small, so that records longer than a slot are easy to reach
constexpr int Records = 6;

inline std::uint32_t Word(const std::uint8_t* data, std::size_t size, std::size_t offset) {
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < 4 && offset + i < size; ++i) word |= static_cast<std::uint32_t>(data[offset + i]) << (8 * i);
  return word;
}

// Records 1..4 sit at byte positions inside the file or a little past it; record 5 at any float
// the input holds (NaN, negative, huge); record 6 at position 1.
inline std::vector<float> Positions(const std::uint8_t* data, std::size_t size) {
  std::vector<float> positions(Records + 1, 0);
  for (int r = 1; r <= 4; ++r)
    positions[static_cast<std::size_t>(r)] = static_cast<float>(1 + Word(data, size, 4 * static_cast<std::size_t>(r - 1)) % (size + 64));
  std::uint32_t bits = Word(data, size, 16);
  std::memcpy(&positions[5], &bits, 4);
  positions[6] = 1;
  return positions;
}

inline void CheckStrongestFirst(const PatternSlot& s, int nMatch) {
  const int count = s.Count();
  Check(count <= nMatch);
  for (int j = 2; j <= count; ++j) {
    float stronger = s.lines[static_cast<std::size_t>(j - 1)].intensity;
    float weaker = s.lines[static_cast<std::size_t>(j)].intensity;
    Check(std::isnan(weaker) || !(stronger < weaker));
  }
}

// The record written as a data base record reads back with its PhaseID and, when its header reads,
// its count.
inline void CheckCopy(const PatternSlot& s, const ZdataHeader& header, const std::string& id) {
  std::string text;
  const int count = s.Count();
  std::span<const PatternLine> lines;
  if (count > 0) lines = std::span<const PatternLine>(s.lines.data() + 1, static_cast<std::size_t>(count));
  AppendPhaseRecordText(text, id, "SI O", "Fuzz", static_cast<float>(count), header.Lamda, header.rir, header.firstD, lines);
  PhaseRecordBytes back(text);
  PhaseHeader read;
  const int code = back.Reader().ReadHeader(read);
  Check(code != PhaseRecordReader::EndOfData && read.id == id);
  if (code == 0) Check(read.n == static_cast<float>(count));
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  const std::vector<float> positions = Positions(data, size);
  const int nMatchValues[] = {0, size > 20 ? static_cast<std::int8_t>(data[20]) % 12 : 3};
  for (int nMatch : nMatchValues) {
    for (int r = 0; r <= Records; ++r) {
      PatternSlot s;
      // Some patterns sized as at start-up, the others without lines.
      if (r % 2 == 0) s.lines.assign(2 * MaxLines + 1, PatternLine{});
      ZdataHeader header;
      int count = -1;
      Check(ReadZdataRecord(bytes, ZdataPosition(positions[static_cast<std::size_t>(r)]), MaxLines, header, s.lines,
                            count) == 0);
      Check(count == ZdataLineCount(header.n, MaxLines) && count <= MaxLines);
      Check(count == 0 || s.lines.size() >= static_cast<std::size_t>(count) + 1);
      s.count = static_cast<float>(count);
      if (nMatch > 0) {
        KeepStrongestLines(s, nMatch);
        CheckStrongestFirst(s, nMatch);
      }
      CheckCopy(s, header, "FZ-" + std::to_string(r) + "    ");
    }
  }
  return 0;
}

}  // namespace tolvar::fuzz::zdata
