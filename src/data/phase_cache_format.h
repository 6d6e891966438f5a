// The layout of a data base cache file (NAME.DB.tvc): the records of a standards data base as the
// search reads them, in a binary form that is mapped and never parsed.
//
//   bytes 0 to 4095   FileHeader, then zeros
//   body              records, each a CachedRecord, its lines (CachedLine) and its PhaseID,
//                     elements and title, padded to 8 bytes; summaries (RecordSummary, one a
//                     record, saying where its record is); element masks (ElementMask, one a record)
//   after the body    one ContentHash per 1 KiB chunk of the body
//
// Numbers are in the byte order and float form of the machine that wrote the file; the header
// says which, and a cache of another form is made again rather than read. The header holds the
// hash of the chunk table and its own; each chunk is checked against its hash the first time the
// search touches it, so a search that looks at a few lines of most records does not read them all.
// The summaries and masks are apart from the records so that a search deciding from them alone
// which records it must read touches a tenth of the bytes; a record it does read is in one piece,
// so that it takes one read of the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "data/candidate.h"
#include "data/data_base_fingerprint.h"
#include "data/element_mask.h"
#include "platform/content_hash.h"

namespace tolvar::phase_cache {

inline constexpr char Magic[8] = {'T', 'O', 'L', 'V', 'A', 'R', 'D', 'B'};
// Raised whenever the layout or the meaning of a field changes: an older cache is made again.
inline constexpr std::uint32_t FormatVersion = 4;
inline constexpr std::uint32_t ByteOrderMark = 0x01020304;
inline constexpr float FloatMark = -1.5406f;
inline constexpr std::uint32_t FloatMarkBits = 0xBFC53261;  // IEEE 754 single -1.5406
inline constexpr std::uint64_t BodyStart = 4096;
inline constexpr std::uint64_t ChunkBytes = 1024;

struct FileHeader {
  char magic[8];
  std::uint32_t version, byteOrder;
  float floatMark;
  std::uint32_t floatBits;
  std::uint32_t headerBytes, chunkBytes;
  // 1 when the records end at a "0000" record, which the reader hands back as the PhaseID of
  // the end; 0 when they end at the end of the file.
  std::uint32_t endMarker, unused;
  // The data base text the cache was made from.
  std::uint64_t dbSize;
  std::int64_t mtimeSeconds, mtimeNanoseconds, ctimeSeconds, ctimeNanoseconds;
  std::uint64_t inode, device, headHash, tailHash;
  // Sections, as byte offsets inside the body, and their counts.
  std::uint64_t recordsAt, recordBytes, recordCount;
  std::uint64_t summariesAt, elementsAt;  // recordCount of each
  std::uint64_t bodyBytes, chunkCount;  // the chunk hashes follow the body
  std::uint64_t chunkTableHash;
  std::uint64_t headerHash;  // of every byte of the header before this field
};

// How the search takes a record.
enum RecordKind : std::uint32_t {
  // Every triple read as a number: its lines are here, and reading or skipping them leaves the
  // text where the next record begins.
  Clean = 0,
  // A header or a line the text reader reports a problem on: read from the text at textOffset, so
  // that the problem, its place and what follows are exactly the text reader's.
  FromText = 1,
};

struct CachedLine {
  float d, intensity, code;
};

// A record's lines (lineCount of them, every triple in file order) and its PhaseID, elements and
// title follow it.
struct CachedRecord {
  std::uint64_t textOffset;  // where its PhaseID begins in the data base
  std::uint64_t textLength;  // to the end of its last number
  std::uint32_t lineCount;
  std::uint32_t kind;
  std::uint16_t idLength, elementsLength, titleLength, unused = 0;
  float n, Lamda, rir, firstD;
};

// What a search needs to know of a record to tell whether it must read it at all.
struct RecordSummary {
  float firstD;  // as the record's header gives it
  // The record's lines with a three-highest-peaks code other than 0, in file order, so that the
  // search can tell a phase out of reach without its lines (science/three_peak_reach.h).
  // codedCount is NotCoded when they cannot stand for the lines there: more than three of them, a
  // code that is not a whole number from -128 to 127, or any line's d not a finite number.
  float codedD[3];
  std::int8_t codedCode[3];
  std::uint8_t codedCount;
  std::uint8_t clean;  // 1 for a Clean record; the rest of a FromText record's summary is 0
  std::uint8_t unused[3];
  // Where its record begins in the records section, in units of RecordAlign bytes.
  std::uint32_t recordAt;
  // The low 32 bits of the ContentHash of its PhaseID as the candidate table keeps it (cut or
  // padded to 8 characters), so that the search can tell a record is not one of the found
  // phases without its texts: a key unlike theirs is another PhaseID.
  std::uint32_t idKey;
};

// The key of a PhaseID (RecordSummary::idKey).
inline std::uint32_t PhaseIdKey(std::string_view id) {
  return static_cast<std::uint32_t>(ContentHash(FixedWidth(id, CandidateIdWidth)));
}

inline constexpr std::uint8_t NotCoded = 0xFF;
inline constexpr std::uint64_t RecordAlign = 8;

static_assert(sizeof(FileHeader) <= BodyStart);
static_assert(sizeof(CachedLine) == 12 && sizeof(CachedRecord) == 48 && sizeof(RecordSummary) == 32 &&
              sizeof(ElementMask) == 16);

// The marks that say a file is a cache of this program, of this format and machine form.
inline void SetMarks(FileHeader& h) {
  std::memcpy(h.magic, Magic, sizeof Magic);
  h.version = FormatVersion;
  h.byteOrder = ByteOrderMark;
  h.floatMark = FloatMark;
  h.floatBits = FloatMarkBits;
  h.headerBytes = sizeof(FileHeader);
  h.chunkBytes = ChunkBytes;
}

// The fingerprint as the header keeps it.
inline DataBaseFingerprint FingerprintOf(const FileHeader& h) {
  DataBaseFingerprint f;
  f.identity = {h.dbSize, h.mtimeSeconds, h.mtimeNanoseconds, h.ctimeSeconds, h.ctimeNanoseconds, h.inode, h.device};
  f.headHash = h.headHash;
  f.tailHash = h.tailHash;
  return f;
}

// And back into a header.
inline void SetFingerprint(FileHeader& h, const DataBaseFingerprint& f) {
  const FileIdentity& id = f.identity;
  h.dbSize = id.size;
  h.mtimeSeconds = id.mtimeSeconds;
  h.mtimeNanoseconds = id.mtimeNanoseconds;
  h.ctimeSeconds = id.ctimeSeconds;
  h.ctimeNanoseconds = id.ctimeNanoseconds;
  h.inode = id.inode;
  h.device = id.device;
  h.headHash = f.headHash;
  h.tailHash = f.tailHash;
}

}  // namespace tolvar::phase_cache
