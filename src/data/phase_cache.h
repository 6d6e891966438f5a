// A data base cache file mapped for reading. Open checks the header against the data base's
// fingerprint and the chunk table against its hash; every record, string and line is checked
// against its chunk's hash before it is handed out, so nothing of a damaged file is ever used.
//
// Summaries, element masks and records are read into windows of the cache's own, whole chunks at
// a time, each chunk checked as it is read: a search scans the summaries from end to end and
// reads a few records scattered through the file, each in one read, and on a virtual machine a
// page fault costs more than reading the same bytes. Only the header and the chunk table are read
// from the mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/phase_cache_format.h"
#include "platform/mapped_file.h"

namespace tolvar {

class PhaseCache {
 public:
  PhaseCache() = default;
  ~PhaseCache() { Close(); }
  PhaseCache(const PhaseCache&) = delete;
  PhaseCache& operator=(const PhaseCache&) = delete;

  // False (nothing open) when the file is missing, foreign, of another version or machine form,
  // made from another state of the data base, truncated, or its header or chunk table is damaged.
  bool Open(const std::string& path, const DataBaseFingerprint& database);
  // The file `other` has open, opened again for a reader of its own (another thread's).
  bool OpenLike(const PhaseCache& other);
  void Close();
  bool IsOpen() const { return map_.IsOpen(); }
  const std::string& Path() const { return path_; }
  std::size_t RecordCount() const { return static_cast<std::size_t>(header_.recordCount); }
  // Whether the records end at a "0000" record rather than at the end of the file.
  bool EndsAtMarker() const { return header_.endMarker != 0; }

  // Record k (0-based), its lines and texts checked and in memory with it, or null when its bytes
  // are damaged. Valid until the next call of Record, Lines, Texts or FindRecordAt.
  const phase_cache::CachedRecord* Record(std::size_t k);
  // The summaries and element masks of records from `first` on: at most `count`, at least one
  // while there are records from `first` on (more the fewer were read lately); empty when first
  // is past the end or their bytes are damaged. What they hand out stays valid until the next
  // call of the same function.
  std::span<const phase_cache::RecordSummary> Summaries(std::size_t first, std::size_t count);
  std::span<const ElementMask> ElementMasks(std::size_t first, std::size_t count);
  // Record k's three texts; false when damaged. Valid as what Record gives.
  bool Texts(std::size_t k, std::string_view& id, std::string_view& elements, std::string_view& title);
  // Record k's lines; false when damaged. Valid as what Record gives.
  bool Lines(std::size_t k, std::span<const phase_cache::CachedLine>& lines);
  // The first record at or after `from` whose text begins at `textOffset`; RecordCount() when
  // there is none (or the records on the way are damaged).
  std::size_t FindRecordAt(std::uint64_t textOffset, std::size_t from);

  // Whether a check failed: nothing more is read from the file.
  bool Damaged() const { return damaged_; }
  // Removes the file when it is still the one mapped (a cache found damaged is made again).
  void RemoveFile();

 private:

  // Body bytes read into memory of the cache's own, as whole chunks.
  struct Window {
    std::vector<char> bytes;
    std::uint64_t begin = 0, end = 0;  // body offsets, chunk aligned
    std::uint64_t lastRead = 0;        // bytes of the last read, doubled while reads follow on
    std::uint64_t fills = 0;           // how often it was read into: what it handed out before is gone
  };
  // Body bytes [at, at + length) from the window, read and checked first when it does not hold
  // them; null when they are damaged or cannot be read.
  const char* Read(std::uint64_t at, std::uint64_t length, Window& window, std::uint64_t least);
  // Items of a section of one item a record, from record `first` on (see Summaries).
  template <typename T>
  std::span<const T> Items(std::uint64_t section, std::size_t first, std::size_t count, Window& window);
  Window summaries_, elements_, records_;
  // The summary of a record looked up out of the order of the scan.
  Window lookup_;
  const phase_cache::RecordSummary* SummaryOf(std::size_t k);
  // The record Record gave last, while the records' window still holds it (has not been read into
  // since: lastRecordFill_).
  std::size_t lastRecord_ = 0;
  std::uint64_t lastRecordFill_ = 0;
  const phase_cache::CachedRecord* lastRecordBytes_ = nullptr;

  MappedFile map_;
  FileIdentity mapped_;
  std::string path_;
  phase_cache::FileHeader header_{};
  const std::uint64_t* chunkHashes_ = nullptr;
  bool damaged_ = false;
};

}  // namespace tolvar
