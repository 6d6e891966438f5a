// A file of phase records that the search reads one record after another, with the next header
// read ahead so that the end of the records is known before the next record is asked for.
//
// A data base with a valid cache (data/phase_cache_location.h) is read from the cache, and gives
// exactly what reading its text gives: the same headers, lines, problems and places. A record the
// text reader reports a problem on is read from the text, at its place, and the cache takes over
// again at the next record that begins where the cache says one does. A cache found damaged while
// it is read is left for the text at once (and removed, to be made again by the next search).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/element_mask.h"
#include "data/phase_cache_format.h"
#include "data/phase_record.h"
#include "platform/files.h"

namespace tolvar {

class PhaseCache;

// A record's lines with a three-highest-peaks code other than 0: their d and code, in file order.
struct CodedLineSet {
  float d[3] = {};
  float code[3] = {};
  std::size_t count = 0;
};

// The cache's summaries of the records from the next one on (and their element masks when asked
// for), checked against the cache's hashes.
struct RecordsAhead {
  std::span<const phase_cache::RecordSummary> summaries;
  std::span<const ElementMask> elements;
};

class PhaseSource {
 public:
  PhaseSource();
  ~PhaseSource();
  PhaseSource(PhaseSource&&) noexcept;
  PhaseSource& operator=(PhaseSource&&) noexcept;

  // Opens the file from its beginning; 0 or the file error code. The cache is used as
  // TOLVAR_CACHE says, for a data base large enough.
  int Open(Files& files, std::string_view name);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();

  // True when no record is left: the end of the file, the "0000" record, or no open file.
  bool AtEnd();
  // The next record's lines 1 to 4: 0, PhaseRecordReader::EndOfData, or a read failure code.
  int Next(PhaseHeader& header);
  // The lines of the record Next returned, as PhaseRecordReader::ReadLines and SkipLines give
  // them; one of the two must be called before AtEnd or Next reads the following header. Only
  // valid while the file is open.
  int ReadLines(PatternSlot& slot, float lamda, const LineFilter& filter, int maxLines);
  int SkipLines();
  // The coded lines of the record Next returned, when the cache holds them in a form that stands
  // for all its lines (every d a finite number, every code a small whole number, at most three
  // coded lines) and the lines were not taken yet; false when only its lines can tell.
  bool CodedLines(CodedLineSet& coded);
  // The element mask of the record Next returned, when the cache serves it; null otherwise.
  const ElementMask* CurrentElements();
  // The summaries of up to `count` records from the next one on (at least one, fewer where the
  // cache has read fewer ahead), while the cache serves them and the current record's lines were
  // read or skipped; empty otherwise (the text serves the next record, or the cache's bytes there
  // are damaged).
  RecordsAhead SummariesAhead(std::size_t count, bool withElements);
  // Goes past the next `count` records as if each had been read with Next and its lines skipped,
  // the last of them becoming the current record; false, and nothing passed, when the cache does
  // not serve them all. For a caller that decided from their summaries that it needs none of them.
  bool PassOver(std::size_t count);
  // The text reader standing at the lines of the record Next returned, for a caller that reads
  // them itself (a record served from the cache is found in the text again).
  PhaseRecordReader& Reader();
  // The file's name as it was opened, and the place in it of the record Next returned last
  // (1 for the first record of the file).
  const std::string& Name() const { return name_; }
  long RecordNumber() const { return records_; }
  // Whether a cache serves the records at present.
  bool ReadingCache() const;

  // Cache records by number, for a caller that reads ahead of the source on another thread.
  static constexpr std::size_t NoRecord = static_cast<std::size_t>(-1);
  // The cache record the next Next would return; NoRecord when the text serves it.
  std::size_t NextCacheRecord() const { return FirstRecordAhead(); }
  // The cache record holding the lines of the record Next returned, while they were neither read
  // nor skipped; NoRecord when the text serves them.
  std::size_t CacheRecordOfLines() const;
  // A second reader of the cache, for another thread: opened the first time it is asked for and
  // kept with the source; null when no cache serves the source or it cannot be opened again.
  PhaseCache* SecondCacheReader();

 private:
  void ReadAhead();
  // The cache record the next Next would return, or NoRecord when the cache does not serve it.
  std::size_t FirstRecordAhead() const;
  bool HeaderFromCache();
  void HeaderFromText();
  // Puts a fresh text reader at byte `offset`, where a record begins.
  void TextAt(std::uint64_t offset);
  // The text reader at the lines of the current record, read from the text again.
  void CurrentToText();
  // Leaves a damaged cache for the text, the text reader standing where the next header begins.
  void DropCache();

  // Held apart so that the reader's reference to the file stays valid and the source stays small.
  std::unique_ptr<InputFile> file_;
  std::unique_ptr<PhaseRecordReader> reader_;
  std::unique_ptr<PhaseCache> cache_;
  std::unique_ptr<PhaseCache> secondReader_;
  PhaseHeader ahead_;
  int aheadCode_ = 0;
  bool haveAhead_ = false;
  std::string name_;
  long records_ = 0;

  // Cache state: the next record of the cache, and for the records ahead and current the cache
  // record whose lines serve them (NoRecord when the text does).
  std::size_t nextRecord_ = 0;
  std::size_t aheadRecord_ = NoRecord, currentRecord_ = NoRecord;
  // The text reader, not the cache, reads the next header (after a record read from the text).
  bool textAhead_ = false;
  // Where the records ahead and current begin in the text, to find them there again.
  std::uint64_t aheadOffset_ = 0, currentOffset_ = 0;
  bool anyCached_ = false;
  // The current record's lines were read or skipped already.
  bool currentLinesDone_ = false;
  bool endSeen_ = false;
  // The path the file was opened by, to open it again for a record before the text's position.
  std::string path_;
};

}  // namespace tolvar
