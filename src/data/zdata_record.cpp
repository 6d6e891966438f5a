#include "data/zdata_record.h"

#include <cmath>

#include "platform/file_error_codes.h"

namespace tolvar {

namespace {

// Far beyond any working file, and small enough that a record's end still fits in a long.
constexpr double MaxZdataPosition = 1099511627776.0;  // 2^40

int ReadFloats(BinaryFile& file, long position, std::span<float* const> values) {
  for (float* value : values) {
    if (int code = file.ReadFloat(position, *value)) return code;
    position += 4;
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
  const float header[] = {static_cast<float>(lines.size()), lamda, rir, firstD};
  for (float value : header) {
    if (int code = file.WriteFloat(position, value)) return code;
    position += 4;
  }
  for (const PatternLine& line : lines) {
    for (float value : {line.d, line.intensity, line.code, line.theta}) {
      if (int code = file.WriteFloat(position, value)) return code;
      position += 4;
    }
  }
  return 0;
}

int ReadZdataRecord(BinaryFile& file, long position, int maxLines, ZdataHeader& header,
                    std::vector<PatternLine>& lines, int& count) {
  header = ZdataHeader{};
  count = 0;
  if (!file.IsOpen()) return file_error::BadFileNumber;
  if (position < 1) return 0;
  float* const headerFields[] = {&header.n, &header.Lamda, &header.rir, &header.firstD};
  if (int code = ReadFloats(file, position, headerFields)) return code;
  int n = ZdataLineCount(header.n, maxLines);
  if (lines.size() < static_cast<std::size_t>(n) + 1) lines.resize(static_cast<std::size_t>(n) + 1);
  long at = position + ZdataHeaderBytes;
  for (int j = 1; j <= n; ++j, at += ZdataLineBytes) {
    PatternLine& line = lines[static_cast<std::size_t>(j)];
    float* const lineFields[] = {&line.d, &line.intensity, &line.code, &line.theta};
    if (int code = ReadFloats(file, at, lineFields)) return code;
    count = j;
  }
  return 0;
}

}  // namespace tolvar
