#include "data/phase_cache.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <system_error>

#include "platform/content_hash.h"

namespace tolvar {

using namespace phase_cache;

namespace {

// a + b <= limit without wrapping.
bool FitsIn(std::uint64_t a, std::uint64_t b, std::uint64_t limit) { return a <= limit && b <= limit - a; }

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
  if (h.chunkCount != chunks || bytes.size() - BodyStart < body || (bytes.size() - BodyStart - body) / 8 != chunks ||
      (bytes.size() - BodyStart - body) % 8 != 0 || body % 8 != 0)
    return Close(), false;
  if (!SectionFits(h.linesAt, h.lineCount, sizeof(CachedLine), body) ||
      !SectionFits(h.recordsAt, h.recordCount, sizeof(CachedRecord), body) ||
      !SectionFits(h.summariesAt, h.recordCount, sizeof(RecordSummary), body) ||
      !SectionFits(h.elementsAt, h.recordCount, sizeof(ElementMask), body) ||
      !FitsIn(h.stringsAt, h.stringBytes, body) || h.recordsAt % 8 != 0 || h.summariesAt % 8 != 0 ||
      h.elementsAt % 8 != 0 || h.linesAt % 4 != 0 || !(h.linesAt <= h.recordsAt && h.recordsAt <= h.summariesAt &&
                                                       h.summariesAt <= h.elementsAt && h.elementsAt <= h.stringsAt))
    return Close(), false;
  const std::string_view table = bytes.substr(BodyStart + body);
  if (ContentHash(table) != h.chunkTableHash) return Close(), false;
  chunkHashes_ = reinterpret_cast<const std::uint64_t*>(table.data());
  const std::uint64_t words = (chunks + 63) / 64;
  checked_ = std::make_unique<std::atomic<std::uint64_t>[]>(words);
  for (std::uint64_t w = 0; w < words; ++w) checked_[w].store(0, std::memory_order_relaxed);
  for (auto& r : reached_) r.store(0, std::memory_order_relaxed);
  path_ = path;
  return true;
}

void PhaseCache::Close() {
  StopHelpers();
  map_.Close();
  summaries_ = elements_ = lines_ = records_ = texts_ = Window{};
  checked_.reset();
  chunkHashes_ = nullptr;
  damaged_ = false;
  path_.clear();
}

bool PhaseCache::Checked(std::uint64_t chunk) const {
  return (checked_[chunk / 64].load(std::memory_order_acquire) >> (chunk % 64) & 1) != 0;
}

void PhaseCache::MarkChecked(std::uint64_t chunk) {
  checked_[chunk / 64].fetch_or(std::uint64_t{1} << (chunk % 64), std::memory_order_release);
}

PhaseCache::MappedSection PhaseCache::SectionOf(std::uint64_t at) const {
  return at >= header_.stringsAt ? StringsSection : RecordsSection;
}

bool PhaseCache::Check(std::uint64_t at, std::uint64_t length) {
  if (damaged_ || !FitsIn(at, length, header_.bodyBytes)) return false;
  if (length == 0) return true;
  const std::uint64_t last = (at + length - 1) / ChunkBytes;
  for (std::uint64_t c = at / ChunkBytes; c <= last; ++c) {
    if (Checked(c)) continue;
    const std::uint64_t begin = c * ChunkBytes;
    const std::uint64_t size = std::min(ChunkBytes, header_.bodyBytes - begin);
    if (ContentHash({Body() + begin, size}) != chunkHashes_[c]) {
      damaged_ = true;
      return false;
    }
    MarkChecked(c);
  }
  reached_[SectionOf(at)].store(last + 1, std::memory_order_relaxed);
  return true;
}

void PhaseCache::CheckAheadWith(int helpers) {
  if (!IsOpen() || !helpers_.empty() || helpers < 1) return;
  stopHelpers_.store(false);
  for (int h = 0; h < helpers; ++h) {
    try {
      helpers_.emplace_back([this, h, helpers] { CheckAhead(h, helpers); });
    } catch (const std::system_error&) {
      break;  // without more threads the reading checks the chunks itself
    }
  }
}

// Helper h of n takes every n-th run of 64 chunks of each section, going through the sections at
// the same pace (a share of each at a time), never behind where the reading has got to.
void PhaseCache::CheckAhead(int helper, int helpers) {
  // Signals are the main thread's to answer.
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, nullptr);
  const auto chunkOf = [](std::uint64_t at) { return at / ChunkBytes; };
  const auto endOf = [](std::uint64_t at, std::uint64_t bytes) { return (at + bytes + ChunkBytes - 1) / ChunkBytes; };
  const FileHeader& h = header_;
  // The others are read into windows and checked there.
  const std::uint64_t begin[MappedSections] = {chunkOf(h.recordsAt), chunkOf(h.stringsAt)};
  const std::uint64_t end[MappedSections] = {endOf(h.recordsAt, h.recordCount * sizeof(CachedRecord)),
                                             endOf(h.stringsAt, h.stringBytes)};
  std::uint64_t cursor[MappedSections] = {begin[0], begin[1]};
  const auto mine = [&](std::uint64_t c) {
    return (c / 64) % static_cast<std::uint64_t>(helpers) == static_cast<std::uint64_t>(helper);
  };
  while (!stopHelpers_.load(std::memory_order_relaxed)) {
    for (int s = 0; s < MappedSections; ++s) cursor[s] = std::max(cursor[s], reached_[s].load(std::memory_order_relaxed));
    // The section that is further behind, as a share of its length.
    int s = -1;
    double behind = 2;
    for (int k = 0; k < MappedSections; ++k) {
      if (cursor[k] >= end[k]) continue;
      const double share = static_cast<double>(cursor[k] - begin[k]) / static_cast<double>(end[k] - begin[k]);
      if (share < behind) behind = share, s = k;
    }
    if (s < 0) break;
    const std::uint64_t c = cursor[s]++;
    if (!mine(c) || Checked(c)) continue;
    const std::uint64_t from = c * ChunkBytes;
    const std::uint64_t size = std::min(ChunkBytes, header_.bodyBytes - from);
    // A chunk that does not match is left for the reading, which finds it damaged in its turn.
    if (ContentHash({Body() + from, size}) == chunkHashes_[c]) MarkChecked(c);
  }
}

void PhaseCache::StopHelpers() {
  stopHelpers_.store(true);
  for (std::thread& t : helpers_) t.join();
  helpers_.clear();
}

const char* PhaseCache::ReadOrMap(std::uint64_t at, std::uint64_t length, Window& window) {
  if (helpers_.empty()) return Read(at, length, window, ChunkBytes);
  return Check(at, length) ? Body() + at : nullptr;
}

const CachedRecord* PhaseCache::Record(std::size_t k) {
  if (k >= RecordCount()) return nullptr;
  return reinterpret_cast<const CachedRecord*>(
      ReadOrMap(header_.recordsAt + k * sizeof(CachedRecord), sizeof(CachedRecord), records_));
}

const char* PhaseCache::Read(std::uint64_t at, std::uint64_t length, Window& window, std::uint64_t least) {
  if (damaged_ || !FitsIn(at, length, header_.bodyBytes)) return nullptr;
  if (at >= window.begin && at + length <= window.end) return window.bytes.data() + (at - window.begin);
  // Reads that follow on read ahead, more each time; any other reads what is asked for.
  constexpr std::uint64_t Longest = 64 * 1024;
  const bool followsOn = window.end > window.begin && at >= window.begin && at <= window.end + ChunkBytes;
  window.lastRead = followsOn ? std::max(least, std::min(Longest, 2 * window.lastRead)) : least;
  const std::uint64_t begin = at / ChunkBytes * ChunkBytes;
  const std::uint64_t wanted = std::max(at + length, begin + window.lastRead);
  const std::uint64_t end = std::min(header_.bodyBytes, (wanted + ChunkBytes - 1) / ChunkBytes * ChunkBytes);
  window.begin = window.end = 0;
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
  return {reinterpret_cast<const T*>(bytes), std::min<std::uint64_t>(count, (window.end - at) / sizeof(T))};
}

std::span<const RecordSummary> PhaseCache::Summaries(std::size_t first, std::size_t count) {
  return Items<RecordSummary>(header_.summariesAt, first, count, summaries_);
}

std::span<const ElementMask> PhaseCache::ElementMasks(std::size_t first, std::size_t count) {
  return Items<ElementMask>(header_.elementsAt, first, count, elements_);
}

bool PhaseCache::Texts(const CachedRecord& record, std::string_view& id, std::string_view& elements,
                       std::string_view& title) {
  const std::uint64_t length = std::uint64_t{record.idLength} + record.elementsLength + record.titleLength;
  if (!FitsIn(record.stringsAt, length, header_.stringBytes)) return false;
  const char* p = length == 0 ? "" : ReadOrMap(header_.stringsAt + record.stringsAt, length, texts_);
  if (!p) return false;
  id = {p, record.idLength};
  elements = {p + record.idLength, record.elementsLength};
  title = {p + record.idLength + record.elementsLength, record.titleLength};
  return true;
}

bool PhaseCache::Lines(const CachedRecord& record, std::span<const CachedLine>& lines) {
  if (!FitsIn(record.firstLine, record.lineCount, header_.lineCount)) return false;
  const std::uint64_t bytes = std::uint64_t{record.lineCount} * sizeof(CachedLine);
  const char* at = Read(header_.linesAt + record.firstLine * sizeof(CachedLine), bytes, lines_, ChunkBytes);
  if (!at) return false;
  lines = {reinterpret_cast<const CachedLine*>(at), record.lineCount};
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

void PhaseCache::RemoveFile() {
  FileIdentity now;
  if (!path_.empty() && ReadFileIdentity(path_, now) && now.inode == mapped_.inode && now.device == mapped_.device)
    ::unlink(path_.c_str());
}

}  // namespace tolvar
