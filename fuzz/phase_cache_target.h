// Fuzz target: any bytes as a data base cache file, sealed as the program seals one (its marks, its
// chunk hashes, the hashes of its chunk table and header, the fingerprint of the data base it
// stands beside), so that what is tried is the reading of a file whose hashes all hold but whose
// sections, records and offsets are anything: every record, its lines, texts, summary and mask
// read through the cache, then the whole data base read through a source that trusts the cache
// where it opens and falls back on the text where the cache says so.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_base_fingerprint.h"
#include "data/pattern_slot.h"
#include "data/phase_cache.h"
#include "data/phase_cache_format.h"
#include "data/phase_record.h"
#include "data/phase_source.h"
#include "fuzz_check.h"
#include "platform/content_hash.h"
#include "platform/files.h"

namespace tolvar::fuzz::phase_cache_file {

constexpr int MaxLines = 8;
constexpr std::size_t MostRecords = 4096;  // records a run looks at, so that every input ends soon

// The data base text beside the cache: clean records, one whose line does not read, and the end.
inline constexpr std::string_view DataBase =
    "01-0001\r\nSI O\r\nQUARTZ\r\n 3 1.5406 0 4.26\r\n4.26,30,5,3.34,100,7,1.82,14,3\r\n"
    "01-0002\r\nCA C O\r\nCALCITE\r\n 2 1.5406 1.2 3.03\r\n3.03,100,7,2.28,18,5\r\n"
    "01-0003\r\nFE\r\nBAD LINE\r\n 2 1.5406 0 2.03\r\n2.03,100,7,1.4x3,20,5\r\n"
    "01-0004\r\nNA CL\r\nHALITE\r\n 2 1.5406 4.4 2.82\r\n2.82,100,7,1.99,55,5\r\n"
    "0000\r\n";

inline void Write(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input as a cache of `database`: its header fields as given, but for the marks, the sizes
// and the hashes, which a file the program did not seal cannot get past.
inline std::string Sealed(const std::uint8_t* data, std::size_t size, const DataBaseFingerprint& database) {
  using namespace phase_cache;
  FileHeader h{};
  std::memcpy(&h, data, std::min(size, sizeof h));
  SetMarks(h);
  h.endMarker = h.endMarker & 1;
  SetFingerprint(h, database);
  std::string body;
  if (size > BodyStart) body.assign(reinterpret_cast<const char*>(data) + BodyStart, size - BodyStart);
  body.resize(body.size() / 8 * 8);
  std::string table;
  for (std::size_t at = 0; at < body.size(); at += ChunkBytes) {
    const std::uint64_t hash = ContentHash(std::string_view(body).substr(at, ChunkBytes));
    table.append(reinterpret_cast<const char*>(&hash), sizeof hash);
  }
  h.bodyBytes = body.size();
  h.chunkCount = table.size() / 8;
  h.chunkTableHash = ContentHash(table);
  h.headerHash = ContentHash({reinterpret_cast<const char*>(&h), offsetof(FileHeader, headerHash)});
  std::string file(BodyStart, '\0');
  std::memcpy(file.data(), &h, sizeof h);
  return file + body + table;
}

// What record k holds, byte for byte: its lines, then its texts.
inline std::string RecordBytes(PhaseCache& cache, std::size_t k) {
  std::span<const phase_cache::CachedLine> lines;
  std::string_view id, elements, title;
  if (!cache.Lines(k, lines)) return "lines damaged";
  std::string bytes(reinterpret_cast<const char*>(lines.data()), lines.size_bytes());
  if (!cache.Texts(k, id, elements, title)) return "texts damaged";
  return bytes.append(id).append(elements).append(title);
}

// Every record the cache hands out holds together: its lines and texts as long as it says, and the
// same when it is read again after others.
inline void ReadCache(PhaseCache& cache) {
  const std::size_t records = std::min(cache.RecordCount(), MostRecords);
  for (std::size_t k = 0; k < records; ++k) {
    const phase_cache::CachedRecord* record = cache.Record(k);
    const std::span<const phase_cache::RecordSummary> summaries = cache.Summaries(k, 3);
    const std::span<const ElementMask> masks = cache.ElementMasks(k, 3);
    Check(summaries.size() <= 3 && masks.size() <= 3);
    if (!record) continue;
    const phase_cache::CachedRecord copy = *record;
    std::span<const phase_cache::CachedLine> lines;
    std::string_view id, elements, title;
    Check(cache.Lines(k, lines) && cache.Texts(k, id, elements, title));
    Check(lines.size() == copy.lineCount && id.size() == copy.idLength && elements.size() == copy.elementsLength &&
          title.size() == copy.titleLength);
    const std::string first = RecordBytes(cache, k);
    Check(first.size() == lines.size_bytes() + id.size() + elements.size() + title.size());
    // The search for a place reads other records (and their windows) on the way.
    Check(cache.FindRecordAt(copy.textOffset, k) <= cache.RecordCount());
    if (k > 0) (void)cache.Record(k - 1);
    Check(RecordBytes(cache, k) == first);
  }
  Check(!cache.Damaged());
}

// The data base read through a source that takes its records from the cache: every record ends,
// lines stay within the slot, and passing over records from their summaries goes no further than
// the records there are.
inline void ReadSource(Files& files) {
  PhaseSource source;
  Check(source.Open(files, "FUZZ.DB") == 0);
  PhaseHeader header;
  PatternSlot slot;
  for (std::size_t record = 0; record < MostRecords && !source.AtEnd(); ++record) {
    const RecordsAhead ahead = source.SummariesAhead(4, record % 2 == 0);
    Check(ahead.summaries.size() <= 4);
    if (record % 3 == 1 && ahead.summaries.size() > 1 && source.PassOver(ahead.summaries.size() - 1)) continue;
    const int code = source.Next(header);
    if (code == PhaseRecordReader::EndOfData) break;
    if (code != 0) continue;
    CodedLineSet coded;
    if (source.CodedLines(coded)) Check(coded.count <= 3);
    (void)source.CurrentElements();
    if (record % 2 == 0) {
      (void)source.SkipLines();
    } else {
      (void)source.ReadLines(slot, header.Lamda, LineFilter{0, 1000, 0, false, true}, MaxLines);
      Check(slot.Count() <= MaxLines && slot.lines.size() >= static_cast<std::size_t>(slot.Count()) + 1);
    }
  }
}

// TOLVAR_CACHE=on for the run (the data base is far smaller than one the program caches unasked),
// as it was afterwards.
struct CacheAlwaysUsed {
  std::optional<std::string> before;
  CacheAlwaysUsed() {
    if (const char* value = ::getenv("TOLVAR_CACHE")) before = value;
    ::setenv("TOLVAR_CACHE", "on", 1);
  }
  ~CacheAlwaysUsed() {
    if (before) {
      ::setenv("TOLVAR_CACHE", before->c_str(), 1);
    } else {
      ::unsetenv("TOLVAR_CACHE");
    }
  }
  CacheAlwaysUsed(const CacheAlwaysUsed&) = delete;
  CacheAlwaysUsed& operator=(const CacheAlwaysUsed&) = delete;
};

inline int Run(const std::uint8_t* data, std::size_t size) {
  const CacheAlwaysUsed cacheOn;
  const std::string folder = WorkingFolder();
  const std::string databasePath = folder + "/FUZZ.DB", cachePath = databasePath + ".tvc";
  Write(databasePath, DataBase);
  DataBaseFingerprint fingerprint;
  Check(TakeFingerprint(databasePath, fingerprint));
  Write(cachePath, Sealed(data, size, fingerprint));
  {
    PhaseCache cache;
    if (!cache.Open(cachePath, fingerprint)) return 0;
    ReadCache(cache);
  }
  // The source makes a cache of its own where this one does not open: only one that opens is
  // worth the reading.
  Files files(folder);
  ReadSource(files);
  return 0;
}

}  // namespace tolvar::fuzz::phase_cache_file
