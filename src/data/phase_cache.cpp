#include "data/phase_cache.h"

#include <cstddef>
#include <cstring>
#include <unistd.h>

#include "platform/content_hash.h"

namespace tolvar {

using namespace phase_cache;

namespace {

constexpr std::uint64_t NotChecked = ~std::uint64_t{0};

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
                    h.byteOrder == ByteOrderMark && h.floatMark == FloatMark && h.headerBytes == sizeof(FileHeader) && h.endMarker <= 1 &&
                    h.chunkBytes == ChunkBytes;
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
      !SectionFits(h.recordsAt, h.recordCount, sizeof(CachedRecord), body) || !FitsIn(h.stringsAt, h.stringBytes, body) ||
      h.recordsAt % 8 != 0 || h.linesAt % 4 != 0)
    return Close(), false;
  const std::string_view table = bytes.substr(BodyStart + body);
  if (ContentHash(table) != h.chunkTableHash) return Close(), false;
  chunkHashes_ = reinterpret_cast<const std::uint64_t*>(table.data());
  for (std::uint64_t& c : checked_) c = NotChecked;
  path_ = path;
  return true;
}

void PhaseCache::Close() {
  map_.Close();
  chunkHashes_ = nullptr;
  damaged_ = false;
  path_.clear();
}

bool PhaseCache::Check(std::uint64_t at, std::uint64_t length) {
  if (damaged_ || !FitsIn(at, length, header_.bodyBytes)) return false;
  if (length == 0) return true;
  const int section = at >= header_.stringsAt ? 2 : at >= header_.recordsAt ? 1 : 0;
  for (std::uint64_t c = at / ChunkBytes; c <= (at + length - 1) / ChunkBytes; ++c) {
    if (c == checked_[section]) continue;
    const std::uint64_t begin = c * ChunkBytes;
    const std::uint64_t size = std::min(ChunkBytes, header_.bodyBytes - begin);
    if (ContentHash({Body() + begin, size}) != chunkHashes_[c]) {
      damaged_ = true;
      return false;
    }
    checked_[section] = c;
  }
  return true;
}

const CachedRecord* PhaseCache::Record(std::size_t k) {
  if (k >= RecordCount()) return nullptr;
  const std::uint64_t at = header_.recordsAt + k * sizeof(CachedRecord);
  if (!Check(at, sizeof(CachedRecord))) return nullptr;
  return reinterpret_cast<const CachedRecord*>(Body() + at);
}

bool PhaseCache::Texts(const CachedRecord& record, std::string_view& id, std::string_view& elements,
                       std::string_view& title) {
  const std::uint64_t length = std::uint64_t{record.idLength} + record.elementsLength + record.titleLength;
  if (!FitsIn(record.stringsAt, length, header_.stringBytes) || !Check(header_.stringsAt + record.stringsAt, length))
    return false;
  const char* p = Body() + header_.stringsAt + record.stringsAt;
  id = {p, record.idLength};
  elements = {p + record.idLength, record.elementsLength};
  title = {p + record.idLength + record.elementsLength, record.titleLength};
  return true;
}

bool PhaseCache::Lines(const CachedRecord& record, std::span<const CachedLine>& lines) {
  if (!FitsIn(record.firstLine, record.lineCount, header_.lineCount)) return false;
  const std::uint64_t at = header_.linesAt + record.firstLine * sizeof(CachedLine);
  if (!Check(at, std::uint64_t{record.lineCount} * sizeof(CachedLine))) return false;
  lines = {reinterpret_cast<const CachedLine*>(Body() + at), record.lineCount};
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
