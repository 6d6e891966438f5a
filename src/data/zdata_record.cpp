#include "data/zdata_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/file_error_codes.h"

namespace tolvar {

namespace {

// Far beyond any working file, and small enough that a record's end still fits in a long.
constexpr double MaxZdataPosition = 1099511627776.0;  // 2^40

// Lines are moved through a buffer of this many at a time.
constexpr int kLinesPerChunk = 64;

// The floats at 1-based byte `position` of a file held in memory: 4-byte little-endian values,
// whatever the machine; bytes past the end read as zero, as on the disk.
int FloatsAt(std::span<const std::byte> bytes, long position, std::span<float> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t at = static_cast<std::size_t>(position - 1) + 4 * i + k;
      if (at < bytes.size()) bits |= std::to_integer<std::uint32_t>(bytes[at]) << (8 * k);
    }
    std::memcpy(&values[i], &bits, 4);
  }
  return 0;
}

// A record read through `read` (a file's or memory's floats at a byte position), which the
// header and count were cleared for.
template <typename ReadFloats>
int ReadRecord(ReadFloats read, long position, int maxLines, ZdataHeader& header, std::vector<PatternLine>& lines,
               int& count) {
  if (position < 1) return 0;
  float fields[4];
  if (int code = read(position, fields)) return code;
  header = ZdataHeader{fields[0], fields[1], fields[2], fields[3]};
  int n = ZdataLineCount(header.n, maxLines);
  if (lines.size() < static_cast<std::size_t>(n) + 1) lines.resize(static_cast<std::size_t>(n) + 1);
  long at = position + ZdataHeaderBytes;
  float values[4 * kLinesPerChunk];
  for (int first = 1; first <= n; first += kLinesPerChunk) {
    int chunk = std::min(n - first + 1, kLinesPerChunk);
    if (int code = read(at, std::span<float>(values, 4 * static_cast<std::size_t>(chunk)))) return code;
    for (int i = 0; i < chunk; ++i) {
      PatternLine& line = lines[static_cast<std::size_t>(first + i)];
      line.d = values[4 * i];
      line.intensity = values[4 * i + 1];
      line.code = values[4 * i + 2];
      line.theta = values[4 * i + 3];
    }
    count = first + chunk - 1;
    at += static_cast<long>(chunk) * ZdataLineBytes;
  }
  return 0;
}

}  // namespace

long ZdataPosition(double zdataPos) {
  if (!(zdataPos >= 1 && zdataPos <= MaxZdataPosition)) return 0;
  return static_cast<long>(std::nearbyint(zdataPos));
}

int ZdataLineCount(float n, int maxLines) {
  if (!(n > 0) || maxLines <= 0) return 0;
  return n >= static_cast<float>(maxLines) ? maxLines : static_cast<int>(std::floor(n));
}

int WriteZdataRecord(BinaryFile& file, long position, float lamda, float rir, float firstD,
                     std::span<const PatternLine> lines) {
  // The header goes with the first lines: a record of up to a chunk of lines is one write.
  constexpr std::size_t HeaderFloats = ZdataHeaderBytes / 4;
  float values[HeaderFloats + 4 * kLinesPerChunk] = {static_cast<float>(lines.size()), lamda, rir, firstD};
  std::size_t used = HeaderFloats;
  long at = position;
  std::size_t first = 0;
  do {
    const std::size_t chunk = std::min<std::size_t>(lines.size() - first, kLinesPerChunk);
    for (std::size_t i = 0; i < chunk; ++i) {
      const PatternLine& line = lines[first + i];
      values[used++] = line.d;
      values[used++] = line.intensity;
      values[used++] = line.code;
      values[used++] = line.theta;
    }
    if (int code = file.WriteFloats(at, std::span<const float>(values, used))) return code;
    at += static_cast<long>(used) * 4;
    first += chunk;
    used = 0;
  } while (first < lines.size());
  return 0;
}

int ReadZdataRecord(BinaryFile& file, long position, int maxLines, ZdataHeader& header,
                    std::vector<PatternLine>& lines, int& count) {
  header = ZdataHeader{};
  count = 0;
  if (!file.IsOpen()) return file_error::BadFileNumber;
  return ReadRecord([&](long at, std::span<float> values) { return file.ReadFloats(at, values); }, position, maxLines,
                    header, lines, count);
}

int ReadZdataRecord(std::span<const std::byte> bytes, long position, int maxLines, ZdataHeader& header,
                    std::vector<PatternLine>& lines, int& count) {
  header = ZdataHeader{};
  count = 0;
  return ReadRecord([&](long at, std::span<float> values) { return FloatsAt(bytes, at, values); }, position, maxLines,
                    header, lines, count);
}

}  // namespace tolvar
