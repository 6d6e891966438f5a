// A data base cache file mapped for reading. Open checks the header against the data base's
// fingerprint and the chunk table against its hash; every record, string and line is checked
// against its chunk's hash before it is handed out, so nothing of a damaged file is ever used.
//
// Summaries, element masks and lines are read into windows of the cache's own, whole chunks at a
// time: a search scans the summaries from end to end and reads the lines of a few records
// scattered through the file, and on a virtual machine a page fault costs more than reading the
// same bytes. Records and texts are read the same way, unless helper threads check the mapping's
// chunks ahead of the reading: then they are read from the mapping, whose pages the helpers have
// brought in.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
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
  void Close();
  bool IsOpen() const { return map_.IsOpen(); }
  const std::string& Path() const { return path_; }
  std::size_t RecordCount() const { return static_cast<std::size_t>(header_.recordCount); }
  // Whether the records end at a "0000" record rather than at the end of the file.
  bool EndsAtMarker() const { return header_.endMarker != 0; }

  // Record k (0-based), or null when its bytes are damaged.
  const phase_cache::CachedRecord* Record(std::size_t k);
  // The summaries and element masks of records from `first` on: at most `count`, at least one
  // while there are records from `first` on (more the fewer were read lately); empty when first
  // is past the end or their bytes are damaged. What they hand out stays valid until the next
  // call of the same function.
  std::span<const phase_cache::RecordSummary> Summaries(std::size_t first, std::size_t count);
  std::span<const ElementMask> ElementMasks(std::size_t first, std::size_t count);
  // The record's three texts; false when damaged.
  bool Texts(const phase_cache::CachedRecord& record, std::string_view& id, std::string_view& elements,
             std::string_view& title);
  // The record's lines; false when damaged. Valid until the next call.
  bool Lines(const phase_cache::CachedRecord& record, std::span<const phase_cache::CachedLine>& lines);
  // The first record at or after `from` whose text begins at `textOffset`; RecordCount() when
  // there is none (or the records on the way are damaged).
  std::size_t FindRecordAt(std::uint64_t textOffset, std::size_t from);

  // Checks the chunks of the file on `helpers` more threads, ahead of the reading,
  // so that the reading mostly finds them checked. What the reading gets is the same with or
  // without them: a chunk no helper has found sound yet is checked when it is read.
  void CheckAheadWith(int helpers);

  // Whether a check failed: nothing more is read from the file.
  bool Damaged() const { return damaged_; }
  // Removes the file when it is still the one mapped (a cache found damaged is made again).
  void RemoveFile();

 private:
  // Checks the chunks holding body bytes [at, at + length); false when one does not match.
  bool Check(std::uint64_t at, std::uint64_t length);
  const char* Body() const { return map_.Bytes().data() + phase_cache::BodyStart; }
  // The sections read from the mapping, which Check checks and helpers check ahead.
  enum MappedSection { RecordsSection, StringsSection, MappedSections };
  MappedSection SectionOf(std::uint64_t at) const;

  // Body bytes read into memory of the cache's own, as whole chunks.
  struct Window {
    std::vector<char> bytes;
    std::uint64_t begin = 0, end = 0;  // body offsets, chunk aligned
    std::uint64_t lastRead = 0;        // bytes of the last read, doubled while reads follow on
  };
  // Body bytes [at, at + length) from the window, read and checked first when it does not hold
  // them; null when they are damaged or cannot be read.
  const char* Read(std::uint64_t at, std::uint64_t length, Window& window, std::uint64_t least);
  // Items of a section of one item a record, from record `first` on (see Summaries).
  template <typename T>
  std::span<const T> Items(std::uint64_t section, std::size_t first, std::size_t count, Window& window);
  Window summaries_, elements_, lines_, records_, texts_;
  // Records and texts: from the mapping when helpers check it ahead, else through a window.
  const char* ReadOrMap(std::uint64_t at, std::uint64_t length, Window& window);

  MappedFile map_;
  FileIdentity mapped_;
  std::string path_;
  phase_cache::FileHeader header_{};
  const std::uint64_t* chunkHashes_ = nullptr;
  bool Checked(std::uint64_t chunk) const;
  void MarkChecked(std::uint64_t chunk);
  void CheckAhead(int helper, int helpers);
  void StopHelpers();

  // One bit a chunk, set once its hash matched, so that no chunk is hashed twice.
  std::unique_ptr<std::atomic<std::uint64_t>[]> checked_;
  // The chunk after the last one the reading checked in each mapped section: helpers keep ahead
  // of it.
  std::atomic<std::uint64_t> reached_[MappedSections] = {};
  std::vector<std::thread> helpers_;
  std::atomic<bool> stopHelpers_{false};
  bool damaged_ = false;
};

}  // namespace tolvar
