/*
 * Maps a cache file, accepts it only after its header and chunk table pass every check, then hands
 * out records, summaries and element masks from it. All body bytes go through Read, which fills a
 * window with whole chunks and compares each one's hash with the table. The first failed chunk
 * sets damaged_, and from then on Read gives null until Close. Returned pointers and spans point
 * into the windows, so a later refill of the same window ends their life.
 */
#include "data/phase_cache.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/content_hash.h"

namespace tolvar {

using namespace phase_cache;

namespace {

// a + b <= limit without wrapping.
bool FitsIn(std::uint64_t a, std::uint64_t b, std::uint64_t limit) { return a <= limit && b <= limit - a; }

// Dividing first keeps count * size from wrapping: with a body of 100 and a size of 48, a count of
// 3 is refused because 100 / 48 is 2.
bool SectionFits(std::uint64_t at, std::uint64_t count, std::uint64_t size, std::uint64_t body) {
  return count <= body / size && FitsIn(at, count * size, body);
}

}  // namespace

bool PhaseCache::Open(const std::string& path, const DataBaseFingerprint& database) {
  Close();
  if (!map_.Open(path, &mapped_)) return false;
  const std::string_view bytes = map_.Bytes();
  FileHeader& h = header_;
  if (bytes.size() < BodyStart) return Close(), false;
  // The header is copied out, so its fields stay readable without touching the mapping; every
  // later offset and count is taken from this copy.
  std::memcpy(&h, bytes.data(), sizeof h);
  const bool form = std::memcmp(h.magic, Magic, sizeof Magic) == 0 && h.version == FormatVersion &&
                    h.byteOrder == ByteOrderMark && h.floatMark == FloatMark && h.headerBytes == sizeof(FileHeader) &&
                    h.endMarker <= 1 && h.chunkBytes == ChunkBytes;
  std::uint32_t floatBits = 0;
  std::memcpy(&floatBits, &h.floatMark, sizeof floatBits);
  if (!form || floatBits != FloatMarkBits || h.floatBits != FloatMarkBits ||
      ContentHash(bytes.substr(0, offsetof(FileHeader, headerHash))) != h.headerHash)
    return Close(), false;
  if (!(FingerprintOf(h) == database)) return Close(), false;
  const std::uint64_t body = h.bodyBytes;
  const std::uint64_t chunks = (body + ChunkBytes - 1) / ChunkBytes;
  // After the body there must be exactly one 8-byte hash a chunk and nothing more: a body of two
  // and a half chunks needs 3 hashes, 24 bytes.
  if (h.chunkCount != chunks || bytes.size() - BodyStart < body || (bytes.size() - BodyStart - body) / 8 != chunks ||
      (bytes.size() - BodyStart - body) % 8 != 0 || body % 8 != 0)
    return Close(), false;
  if (!FitsIn(h.recordsAt, h.recordBytes, body) ||
      !SectionFits(h.summariesAt, h.recordCount, sizeof(RecordSummary), body) ||
      !SectionFits(h.elementsAt, h.recordCount, sizeof(ElementMask), body) || h.recordsAt % RecordAlign != 0 ||
      h.summariesAt % 8 != 0 || h.elementsAt % 8 != 0 ||
      !(h.recordsAt + h.recordBytes <= h.summariesAt && h.summariesAt <= h.elementsAt))
    return Close(), false;
  const std::string_view table = bytes.substr(BodyStart + body);
  if (ContentHash(table) != h.chunkTableHash) return Close(), false;
  // This points into the mapping itself, so it is valid only until Close.
  chunkHashes_ = reinterpret_cast<const std::uint64_t*>(table.data());
  path_ = path;
  return true;
}

// Reuses the fingerprint in the other cache's header instead of taking a new one; all of Open's
// checks still run on the file now at that path.
bool PhaseCache::OpenLike(const PhaseCache& other) {
  return other.IsOpen() && Open(other.path_, FingerprintOf(other.header_));
}

void PhaseCache::Close() {
  map_.Close();
  // This puts the fill counts back to 0, so lastRecordBytes_ must be cleared too, or an old
  // pointer could seem current when the counts match again.
  summaries_ = elements_ = records_ = lookup_ = Window{};
  lastRecordBytes_ = nullptr;
  chunkHashes_ = nullptr;
  damaged_ = false;
  path_.clear();
}

// A summary outside the scan's window is read into lookup_, so that looking up a record never ends
// the life of a span from Summaries. The caller checks k.
const RecordSummary* PhaseCache::SummaryOf(std::size_t k) {
  const std::uint64_t at = header_.summariesAt + k * sizeof(RecordSummary);
  const Window& scan = summaries_;
  const char* bytes = at >= scan.begin && at + sizeof(RecordSummary) <= scan.end
                          ? scan.bytes.data() + (at - scan.begin)
                          : Read(at, sizeof(RecordSummary), lookup_, ChunkBytes);
  return reinterpret_cast<const RecordSummary*>(bytes);
}

const CachedRecord* PhaseCache::Record(std::size_t k) {
  // An equal fill count proves the window's bytes have not been replaced since the pointer was
  // kept.
  if (lastRecordBytes_ && k == lastRecord_ && lastRecordFill_ == records_.fills) return lastRecordBytes_;
  if (k >= RecordCount()) return nullptr;
  const RecordSummary* summary = SummaryOf(k);
  if (!summary) return nullptr;
  const std::uint64_t at = std::uint64_t{summary->recordAt} * RecordAlign;
  if (!FitsIn(at, sizeof(CachedRecord), header_.recordBytes)) return nullptr;
  // Mostly the record after the one asked for is read next: two chunks bring it in as well.
  constexpr std::uint64_t ReadAhead = 2 * ChunkBytes;
  const char* head = Read(header_.recordsAt + at, sizeof(CachedRecord), records_, ReadAhead);
  if (!head) return nullptr;
  // Copied because the second Read may refill the window and leave head dangling.
  CachedRecord record;
  std::memcpy(&record, head, sizeof record);
  // Computed in 64 bits, so the largest lineCount cannot wrap the length before it is checked
  // against the section.
  const std::uint64_t length = sizeof(CachedRecord) + std::uint64_t{record.lineCount} * sizeof(CachedLine) +
                               record.idLength + record.elementsLength + record.titleLength;
  if (!FitsIn(at, length, header_.recordBytes)) return nullptr;
  const char* whole = Read(header_.recordsAt + at, length, records_, ReadAhead);
  if (!whole) return nullptr;
  lastRecord_ = k;
  lastRecordFill_ = records_.fills;
  lastRecordBytes_ = reinterpret_cast<const CachedRecord*>(whole);
  return lastRecordBytes_;
}

const char* PhaseCache::Read(std::uint64_t at, std::uint64_t length, Window& window, std::uint64_t least) {
  if (damaged_ || !FitsIn(at, length, header_.bodyBytes)) return nullptr;
  if (at >= window.begin && at + length <= window.end) return window.bytes.data() + (at - window.begin);
  // Reads that follow on read ahead, more each time; any other reads what is asked for.
  constexpr std::uint64_t Longest = 64 * 1024;
  const bool followsOn = window.end > window.begin && at >= window.begin && at <= window.end + ChunkBytes;
  // With a least of 8 KiB, reads that follow on take 8, 16, 32 and then 64 KiB each; a least above
  // 64 KiB is used as it is.
  window.lastRead = followsOn ? std::max(least, std::min(Longest, 2 * window.lastRead)) : least;
  // Hashes cover whole chunks, so both ends are rounded out to chunk borders; only the body's last
  // chunk may be shorter.
  const std::uint64_t begin = at / ChunkBytes * ChunkBytes;
  const std::uint64_t wanted = std::max(at + length, begin + window.lastRead);
  const std::uint64_t end = std::min(header_.bodyBytes, (wanted + ChunkBytes - 1) / ChunkBytes * ChunkBytes);
  // Emptied before the bytes change, so a failed read leaves a window that holds nothing.
  window.begin = window.end = 0;
  ++window.fills;
  window.bytes.resize(end - begin);
  bool sound = map_.ReadAt(BodyStart + begin, window.bytes.data(), window.bytes.size());
  for (std::uint64_t c = begin / ChunkBytes; sound && c * ChunkBytes < end; ++c) {
    const std::uint64_t from = c * ChunkBytes - begin;
    const std::uint64_t size = std::min(ChunkBytes, end - c * ChunkBytes);
    sound = ContentHash({window.bytes.data() + from, size}) == chunkHashes_[c];
  }
  // A file that cannot be read as it was written is made again, as a damaged one is.
  if (!sound) {
    damaged_ = true;
    return nullptr;
  }
  window.begin = begin;
  window.end = end;
  return window.bytes.data() + (at - begin);
}

template <typename T>
std::span<const T> PhaseCache::Items(std::uint64_t section, std::size_t first, std::size_t count, Window& window) {
  if (first >= RecordCount() || count == 0) return {};
  count = std::min(count, RecordCount() - first);
  // A window of thousands of records, read ahead of a search that goes through them all.
  constexpr std::uint64_t Least = 4096 * sizeof(T);
  const std::uint64_t at = section + first * sizeof(T);
  const char* bytes = Read(at, sizeof(T), window, Least);
  if (!bytes) return {};
  // Only one item is asked of Read; the span then takes what the window holds. If 10 whole items
  // remain and 50 are wanted, it has 10, and the caller goes on from there.
  return {reinterpret_cast<const T*>(bytes), std::min<std::uint64_t>(count, (window.end - at) / sizeof(T))};
}

std::span<const RecordSummary> PhaseCache::Summaries(std::size_t first, std::size_t count) {
  return Items<RecordSummary>(header_.summariesAt, first, count, summaries_);
}

std::span<const ElementMask> PhaseCache::ElementMasks(std::size_t first, std::size_t count) {
  return Items<ElementMask>(header_.elementsAt, first, count, elements_);
}

// The texts follow the lines without separators or terminators: with lengths 4, 5 and 10 they
// begin at p, p + 4 and p + 9. A record the builder marked FromText has zero lengths, so this
// returns true with empty texts.
bool PhaseCache::Texts(std::size_t k, std::string_view& id, std::string_view& elements, std::string_view& title) {
  const CachedRecord* record = Record(k);
  if (!record) return false;
  const char* p = reinterpret_cast<const char*>(record + 1) + std::size_t{record->lineCount} * sizeof(CachedLine);
  id = {p, record->idLength};
  elements = {p + record->idLength, record->elementsLength};
  title = {p + record->idLength + record->elementsLength, record->titleLength};
  return true;
}

// An empty span with true may also mean a FromText record; the record's kind tells them apart.
bool PhaseCache::Lines(std::size_t k, std::span<const CachedLine>& lines) {
  const CachedRecord* record = Record(k);
  if (!record) return false;
  lines = {reinterpret_cast<const CachedLine*>(record + 1), record->lineCount};
  return true;
}

std::size_t PhaseCache::FindRecordAt(std::uint64_t textOffset, std::size_t from) {
  // Mostly the record asked for is the next one.
  if (from < RecordCount()) {
    const CachedRecord* next = Record(from);
    if (!next) return RecordCount();
    if (next->textOffset == textOffset) return from;
  }
  // Records are in text order; the binary search checks each record it looks at.
  std::size_t low = from, high = RecordCount();
  // Finds the first offset not below the one wanted. For 250 among 0, 100, 250, 400 from record 0:
  // middle 2 lowers high to 2, middle 1 raises low to 2, and record 2 matches.
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const CachedRecord* record = Record(middle);
    if (!record) return RecordCount();
    if (record->textOffset < textOffset) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const CachedRecord* found = low < RecordCount() ? Record(low) : nullptr;
  return found && found->textOffset == textOffset ? low : RecordCount();
}

// The builder renames a new file into place, which gives the path another inode; comparing
// identities spares such a replacement. Call it before Close, which clears path_.
void PhaseCache::RemoveFile() {
  FileIdentity now;
  if (!path_.empty() && ReadFileIdentity(path_, now) && now.inode == mapped_.inode && now.device == mapped_.device)
    ::unlink(path_.c_str());
}

}  // namespace tolvar
