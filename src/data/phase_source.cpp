/*
 * Serves phase records one at a time from either the cache or the text, and can change between
 * them in the middle of a data base. ReadAhead fetches a header into ahead_, Next hands it out,
 * and ReadLines or SkipLines then takes its lines. The text reader has a single position, so those
 * lines must be taken before the following header is read. textAhead_ chooses where the next
 * header comes from, while currentRecord_ tells whether the cache holds the current lines. The
 * byte offset kept for a cached record lets the text take over at the same place.
 */
#include "data/phase_source.h"

#include <algorithm>
#include <utility>

#include "data/filter_phase_lines.h"
#include "data/phase_cache.h"
#include "data/phase_cache_location.h"

namespace tolvar {

using phase_cache::CachedRecord;

// These are defined here because the header only declares PhaseCache, and a unique_ptr needs the
// complete type to destroy it.
PhaseSource::PhaseSource() = default;
PhaseSource::~PhaseSource() = default;
PhaseSource::PhaseSource(PhaseSource&&) noexcept = default;
PhaseSource& PhaseSource::operator=(PhaseSource&&) noexcept = default;

int PhaseSource::Open(Files& files, std::string_view name) {
  Close();
  auto file = std::make_unique<InputFile>();
  if (int code = file->Open(files, name)) return code;
  // The member is set after the open succeeded, so a failed open leaves the source closed.
  file_ = std::move(file);
  name_ = std::string(name);
  path_ = file_->Path();
  records_ = 0;
  reader_ = std::make_unique<PhaseRecordReader>(*file_);
  auto cache = std::make_unique<PhaseCache>();
  if (OpenOrBuildPhaseCache(path_, CacheUseFromEnvironment(), *cache)) cache_ = std::move(cache);
  return 0;
}

void PhaseSource::Close() {
  // The reader holds a reference to *file_, so it goes before the file.
  reader_.reset();
  file_.reset();
  cache_.reset();
  secondReader_.reset();
  haveAhead_ = false;
  aheadCode_ = 0;
  nextRecord_ = 0;
  aheadRecord_ = currentRecord_ = NoRecord;
  textAhead_ = false;
  anyCached_ = false;
  currentLinesDone_ = false;
  endSeen_ = false;
}

bool PhaseSource::ReadingCache() const { return cache_ != nullptr && !textAhead_; }

std::size_t PhaseSource::CacheRecordOfLines() const {
  return cache_ && !currentLinesDone_ ? currentRecord_ : NoRecord;
}

PhaseCache* PhaseSource::SecondCacheReader() {
  if (!cache_) return nullptr;
  if (!secondReader_) {
    auto second = std::make_unique<PhaseCache>();
    if (!second->OpenLike(*cache_)) return nullptr;
    secondReader_ = std::move(second);
  }
  return secondReader_.get();
}

void PhaseSource::TextAt(std::uint64_t offset) {
  // The stream is skipped forwards only; a place already passed is reached by opening the file
  // again from its start.
  if (static_cast<std::uint64_t>(file_->Offset()) > offset) {
    Files plain;
    file_->Close();
    file_->Open(plain, path_);  // a failure reads as the end of the file
  }
  while (static_cast<std::uint64_t>(file_->Offset()) < offset) {
    const std::string_view bytes = file_->Buffered();
    if (bytes.empty()) break;
    // One step drops at most what is buffered: with 100 bytes buffered and 250 to go it skips 100,
    // and the loop looks at the buffer again for the other 150.
    file_->Skip(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), offset - file_->Offset())));
  }
  // A new reader is needed because the old one's count of lines left and its end flag belong to
  // the former position.
  reader_ = std::make_unique<PhaseRecordReader>(*file_);
}

void PhaseSource::DropCache() {
  cache_->RemoveFile();
  cache_.reset();
  textAhead_ = true;
  // With no record served from the cache yet, the header wanted is the first one in the file.
  if (!anyCached_) {
    TextAt(0);
    return;
  }
  // The last record the cache served is clean: however its lines were taken, the text's next
  // record begins where reading its header and skipping its lines leaves the text.
  TextAt(currentOffset_);
  PhaseHeader passed;
  reader_->ReadHeader(passed);
  reader_->SkipLines();
}

bool PhaseSource::HeaderFromCache() {
  if (nextRecord_ == cache_->RecordCount()) {
    // The reader hands the end record's PhaseID back the first time it meets it.
    ahead_.id = cache_->EndsAtMarker() && !endSeen_ ? "0000" : "";
    endSeen_ = true;
    aheadCode_ = PhaseRecordReader::EndOfData;
    return true;
  }
  const CachedRecord* record = cache_->Record(nextRecord_);
  // Returning false after DropCache makes ReadAhead go on to HeaderFromText, which reads the
  // wanted header from the text.
  if (!record) {
    DropCache();
    return false;
  }
  // nextRecord_ is not moved here: HeaderFromText finds this record again by its offset and steps
  // past it.
  if (record->kind != phase_cache::Clean) {
    TextAt(record->textOffset);
    textAhead_ = true;
    return false;
  }
  ahead_.n = record->n;
  ahead_.Lamda = record->Lamda;
  ahead_.rir = record->rir;
  ahead_.firstD = record->firstD;
  aheadOffset_ = record->textOffset;
  std::string_view id, elements, title;
  if (!cache_->Texts(nextRecord_, id, elements, title)) {
    DropCache();
    return false;
  }
  ahead_.id.assign(id);
  ahead_.elements.assign(elements);
  ahead_.title.assign(title);
  aheadCode_ = 0;
  aheadRecord_ = nextRecord_++;
  return true;
}

void PhaseSource::HeaderFromText() {
  aheadCode_ = reader_->ReadHeader(ahead_);
  if (!cache_ || aheadCode_ == PhaseRecordReader::EndOfData) return;
  // A record that begins where the cache has one is the cache's record from here on.
  const auto start = static_cast<std::uint64_t>(reader_->RecordStart());
  // RecordCount() as the result means that no cache record begins here, and the text goes on
  // serving.
  const std::size_t k = cache_->FindRecordAt(start, nextRecord_);
  if (k == cache_->RecordCount()) {
    if (cache_->Damaged()) {
      cache_->RemoveFile();
      cache_.reset();
    }
    return;
  }
  // The cache position moves on even when the text keeps this record, so later lookups start
  // behind it.
  nextRecord_ = k + 1;
  const CachedRecord* record = cache_->Record(k);
  if (!record || record->kind != phase_cache::Clean || aheadCode_ != 0) return;
  // The header came from the text but the lines will come from the cache. The text reader stays in
  // front of those lines, so any return to the text must go through TextAt.
  aheadRecord_ = k;
  aheadOffset_ = start;
  textAhead_ = false;
}

void PhaseSource::ReadAhead() {
  if (haveAhead_) return;
  haveAhead_ = true;
  aheadRecord_ = NoRecord;
  if (cache_ && !textAhead_ && HeaderFromCache()) return;
  HeaderFromText();
}

bool PhaseSource::AtEnd() {
  if (!IsOpen()) return true;
  // A record of the cache is there to read (whatever its bytes turn out to be, the text holds
  // it): its header is read when it is asked for, so that a caller passing over records never
  // reads one it passes over.
  if (!haveAhead_ && FirstRecordAhead() != NoRecord && nextRecord_ < cache_->RecordCount()) return false;
  ReadAhead();
  return aheadCode_ == PhaseRecordReader::EndOfData;
}

int PhaseSource::Next(PhaseHeader& header) {
  if (!IsOpen()) return PhaseRecordReader::EndOfData;
  ReadAhead();
  haveAhead_ = false;
  currentRecord_ = aheadRecord_;
  currentLinesDone_ = false;
  if (currentRecord_ != NoRecord) {
    currentOffset_ = aheadOffset_;
    anyCached_ = true;
  }
  // A record whose header failed still counts, which keeps RecordNumber equal to its place in the
  // file; the end does not count.
  if (aheadCode_ != PhaseRecordReader::EndOfData) ++records_;
  // Swapping instead of copying gives ahead_ the caller's old string buffers to use again.
  std::swap(header, ahead_);
  return aheadCode_;
}

void PhaseSource::CurrentToText() {
  TextAt(currentOffset_);
  PhaseHeader again;
  reader_->ReadHeader(again);
  currentRecord_ = NoRecord;
  textAhead_ = true;
}

int PhaseSource::ReadLines(PatternSlot& slot, float lamda, const LineFilter& filter, int maxLines) {
  if (currentRecord_ != NoRecord && cache_) {
    std::span<const phase_cache::CachedLine> lines;
    // When the lines were already taken, Lines is not called and `lines` stays empty, so the
    // filter runs on nothing.
    if (currentLinesDone_ || cache_->Lines(currentRecord_, lines)) {
      // Lines read once are gone, as in the text.
      FilterPhaseLines(lines, slot, lamda, filter, maxLines);
      currentLinesDone_ = true;
      return 0;
    }
    cache_->RemoveFile();
    cache_.reset();
    // The damage showed only after the header was handed out, so the text is put at this same
    // record's lines and the call below reads them.
    CurrentToText();
  }
  return reader_->ReadLines(slot, lamda, filter, maxLines);
}

int PhaseSource::SkipLines() {
  if (currentRecord_ != NoRecord && cache_) {
    // Cache records are reached by number, so skipping needs no movement, just the mark that the
    // lines are gone.
    currentLinesDone_ = true;
    return 0;
  }
  return reader_->SkipLines();
}

bool PhaseSource::CodedLines(CodedLineSet& coded) {
  if (currentRecord_ == NoRecord || !cache_ || currentLinesDone_) return false;
  const std::span<const phase_cache::RecordSummary> summary = cache_->Summaries(currentRecord_, 1);
  // CodedLineSet has room for three entries; a larger count sends the caller to the lines
  // themselves.
  if (summary.empty() || summary[0].codedCount > 3) return false;
  coded.count = summary[0].codedCount;
  for (std::size_t i = 0; i < coded.count; ++i) {
    coded.d[i] = summary[0].codedD[i];
    coded.code[i] = summary[0].codedCode[i];
  }
  return true;
}

const ElementMask* PhaseSource::CurrentElements() {
  if (currentRecord_ == NoRecord || !cache_) return nullptr;
  const std::span<const ElementMask> mask = cache_->ElementMasks(currentRecord_, 1);
  return mask.empty() ? nullptr : &mask[0];
}

std::size_t PhaseSource::FirstRecordAhead() const {
  if (!cache_ || textAhead_) return NoRecord;
  // Once a header is ahead, nextRecord_ already points behind it: with record 4 ahead it is 5, and
  // the answer is aheadRecord_, 4.
  if (!haveAhead_) return nextRecord_;
  return aheadCode_ == 0 ? aheadRecord_ : NoRecord;
}

RecordsAhead PhaseSource::SummariesAhead(std::size_t count, bool withElements) {
  const std::size_t first = FirstRecordAhead();
  if (first == NoRecord || (currentRecord_ != NoRecord && !currentLinesDone_)) return {};
  RecordsAhead ahead{cache_->Summaries(first, count), {}};
  if (withElements && !ahead.summaries.empty()) {
    ahead.elements = cache_->ElementMasks(first, ahead.summaries.size());
    if (ahead.elements.empty()) return {};
    // Fewer masks than summaries may come back, so both are cut to the shorter length: 8 summaries
    // with 5 masks give 5 records.
    ahead.summaries = ahead.summaries.first(ahead.elements.size());
  }
  return ahead;
}

bool PhaseSource::PassOver(std::size_t count) {
  const std::size_t first = FirstRecordAhead();
  // Subtracting avoids an overflow in first + count. With 10 records and first at 7, a count of 3
  // passes and 4 is refused.
  if (count == 0 || first == NoRecord || count > cache_->RecordCount() - first) return false;
  // A cache found damaged later goes on in the text after the last record it served.
  const CachedRecord* last = cache_->Record(first + count - 1);
  if (!last || last->kind != phase_cache::Clean) return false;
  currentOffset_ = last->textOffset;
  anyCached_ = true;
  currentRecord_ = first + count - 1;
  currentLinesDone_ = true;
  nextRecord_ = first + count;
  // A header read ahead is among the records passed, so it is dropped. With record 4 ahead and a
  // count of 3, record 6 becomes current and 7 is next.
  haveAhead_ = false;
  aheadRecord_ = NoRecord;
  records_ += static_cast<long>(count);
  return true;
}

PhaseRecordReader& PhaseSource::Reader() {
  if (currentRecord_ != NoRecord && cache_) {
    CurrentToText();
    // CurrentToText stops in front of the lines; if they were already taken, the text must be
    // moved behind them too.
    if (currentLinesDone_) reader_->SkipLines();
  }
  return *reader_;
}

}  // namespace tolvar
