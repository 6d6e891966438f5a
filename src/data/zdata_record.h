// Records of "ZDATA.BIN", the binary working file that holds the line data of every candidate.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "data/pattern_slot.h"
#include "platform/files.h"

namespace tolvar {

inline constexpr const char* ZdataFileName = "ZDATA.BIN";

// A record at byte position p (the file's first byte is 1): four 4-byte little-endian floats
// n, wavelength, RIR and first d, then per line d, intensity, code and theta.
inline constexpr long ZdataHeaderBytes = 16;
inline constexpr long ZdataLineBytes = 16;

struct ZdataHeader {
  float n = 0;
  float Lamda = 0;
  float rir = 0;
  float firstD = 0;
};

// The byte position a stored position stands for (nearest whole number), or 0 when it is none:
// not a number, below 1, or beyond any file this program writes.
long ZdataPosition(double zdataPos);

// The lines a record's n stands for, at most maxLines: 0 for a negative or NaN n, else floor(n).
int ZdataLineCount(float n, int maxLines);

// Writes a record of lines[0..] at `position`, its n being the number of lines. Returns 0 or the
// first failure.
int WriteZdataRecord(BinaryFile& file, long position, float lamda, float rir, float firstD,
                     std::span<const PatternLine> lines);

// Reads the record at `position`: the header, and its first ZdataLineCount(n, maxLines) lines
// into lines[1], lines[2], ... (the vector grows when too short); `count` is the number of lines
// read. Bytes past the end of the file read as 0, and so does a position that is none (see
// ZdataPosition): such a record has n = 0. Returns 0, or BadFileNumber when the file is not open,
// or the failure of a read (`count` then holds the lines read before it).
int ReadZdataRecord(BinaryFile& file, long position, int maxLines, ZdataHeader& header,
                    std::vector<PatternLine>& lines, int& count);
// The same from the file's bytes held in memory (bytes[0] is position 1); never fails.
int ReadZdataRecord(std::span<const std::byte> bytes, long position, int maxLines, ZdataHeader& header,
                    std::vector<PatternLine>& lines, int& count);

}  // namespace tolvar
