#include "data/phase_cache_builder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "data/phase_cache_format.h"
#include "data/phase_record.h"
#include "platform/background_appender.h"
#include "platform/content_hash.h"
#include "platform/files.h"
#include "platform/worker_threads.h"

namespace tolvar {

using namespace phase_cache;

namespace {

// A file made beside `near` under a unique name; removed on destruction unless kept.
struct TemporaryFile {
  std::string path;
  std::FILE* file = nullptr;

  bool Create(const std::string& near, bool unlinkAtOnce) {
    std::string pattern = near + ".XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return false;
    file = ::fdopen(descriptor, "w+b");
    if (!file) {
      ::close(descriptor);
      ::unlink(pattern.c_str());
      return false;
    }
    if (unlinkAtOnce) {
      ::unlink(pattern.c_str());
    } else {
      path = pattern;
    }
    return true;
  }
  ~TemporaryFile() {
    if (file) std::fclose(file);
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// The body, written in order while each chunk's hash is taken.
class BodyWriter {
 public:
  explicit BodyWriter(std::FILE* file) : file_(file) {}
  void Append(const void* bytes, std::size_t size) {
    const char* p = static_cast<const char*>(bytes);
    while (size > 0) {
      const std::size_t take = std::min(size, static_cast<std::size_t>(ChunkBytes) - chunk_.size());
      chunk_.append(p, take);
      p += take;
      size -= take;
      written_ += take;
      if (chunk_.size() == ChunkBytes) Flush();
    }
  }
  void PadTo(std::uint64_t multiple) {
    static const char zeros[8] = {};
    if (written_ % multiple) Append(zeros, static_cast<std::size_t>(multiple - written_ % multiple));
  }
  // Appends the whole content of a side file.
  bool AppendFile(std::FILE* side) {
    if (std::fflush(side) != 0 || std::fseek(side, 0, SEEK_SET) != 0) return false;
    std::vector<char> block(1 << 16);
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), side)) > 0;) Append(block.data(), got);
    return !std::ferror(side);
  }
  void Finish() {
    PadTo(8);
    if (!chunk_.empty()) Flush();
  }
  std::uint64_t Written() const { return written_; }
  const std::vector<std::uint64_t>& Hashes() const { return hashes_; }
  bool Failed() const { return failed_; }

 private:
  void Flush() {
    hashes_.push_back(ContentHash(chunk_));
    if (std::fwrite(chunk_.data(), 1, chunk_.size(), file_) != chunk_.size()) failed_ = true;
    chunk_.clear();
  }

  std::FILE* file_;
  std::string chunk_;
  std::uint64_t written_ = 0;
  std::vector<std::uint64_t> hashes_;
  bool failed_ = false;
};

bool Write(std::FILE* file, const void* bytes, std::size_t size) { return std::fwrite(bytes, 1, size, file) == size; }

void TakeCodedLines(std::span<const CachedLine> lines, RecordSummary& record) {
  record.codedCount = 0;
  for (const CachedLine& line : lines) {
    if (!std::isfinite(line.d)) {
      record.codedCount = NotCoded;
      return;
    }
    if (line.code == 0) continue;
    const bool small = line.code >= -128 && line.code <= 127 && line.code == std::floor(line.code);
    if (!small || record.codedCount == 3) {
      record.codedCount = NotCoded;
      return;
    }
    record.codedD[record.codedCount] = line.d;
    record.codedCode[record.codedCount] = static_cast<std::int8_t>(line.code);
    ++record.codedCount;
  }
}

// Where the records read go: each section a sink of the appender, written beside the reading.
struct Sections {
  BackgroundAppender& out;
  int records, summaries, elements;
  std::uint64_t recordCount = 0, recordBytes = 0;
  bool endMarker = false;

  template <typename T>
  void Append(int section, const T& item) {
    out.Append(section, &item, sizeof item);
  }
};

template <typename T>
void AppendBytes(std::string& to, const T* items, std::size_t count) {
  to.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

bool ReadRecords(const std::string& databasePath, Sections& out) {
  Files files;
  InputFile text;
  if (text.Open(files, databasePath) != 0) return false;
  PhaseRecordReader reader(text);
  PhaseHeader header;
  std::vector<CachedLine> lines;
  std::string entry;  // a record with its lines and texts
  for (;;) {
    const int code = reader.ReadHeader(header);
    if (code == PhaseRecordReader::EndOfData) {
      out.endMarker = header.id == "0000";
      break;
    }
    CachedRecord record{};
    RecordSummary summary{};
    ElementMask elements;
    record.textOffset = static_cast<std::uint64_t>(reader.RecordStart());
    record.kind = code == 0 ? Clean : FromText;
    lines.clear();
    if (code == 0) {
      for (PatternLine line; reader.LinesLeft() > 0;) {
        if (reader.ReadLine(line) != 0 || lines.size() == std::numeric_limits<std::uint32_t>::max()) {
          record.kind = FromText;
          break;
        }
        lines.push_back({line.d, line.intensity, line.code});
      }
    }
    if (text.ReadError()) return false;
    record.textLength = static_cast<std::uint64_t>(text.Offset()) - record.textOffset;
    if (record.kind == Clean) {
      record.lineCount = static_cast<std::uint32_t>(lines.size());
      record.n = header.n;
      record.Lamda = header.Lamda;
      record.rir = header.rir;
      record.firstD = header.firstD;
      record.idLength = static_cast<std::uint16_t>(header.id.size());
      record.elementsLength = static_cast<std::uint16_t>(header.elements.size());
      record.titleLength = static_cast<std::uint16_t>(header.title.size());
      summary.clean = 1;
      summary.firstD = header.firstD;
      summary.idKey = PhaseIdKey(header.id);
      TakeCodedLines(lines, summary);
      elements = ElementMaskOfText(header.elements);
    } else {
      lines.clear();
    }
    // A records section too long for the summaries to say where a record is is not cached.
    if (out.recordBytes / RecordAlign > std::numeric_limits<std::uint32_t>::max()) return false;
    summary.recordAt = static_cast<std::uint32_t>(out.recordBytes / RecordAlign);
    entry.clear();
    AppendBytes(entry, &record, 1);
    AppendBytes(entry, lines.data(), lines.size());
    if (record.kind == Clean)
      for (const std::string* s : {&header.id, &header.elements, &header.title}) entry += *s;
    entry.resize((entry.size() + RecordAlign - 1) / RecordAlign * RecordAlign, '\0');
    out.out.Append(out.records, entry.data(), entry.size());
    out.recordBytes += entry.size();
    out.Append(out.summaries, summary);
    out.Append(out.elements, elements);
    ++out.recordCount;
  }
  // A failing device ends the reading as the end of the file would: such a text is not cached.
  return text.ReadError() == 0;
}

}  // namespace

bool BuildPhaseCache(const std::string& databasePath, const DataBaseFingerprint& fingerprint,
                     const std::string& cachePath) {
  static_assert(FieldReader::MaxTextLength <= std::numeric_limits<std::uint16_t>::max());
  TemporaryFile cache, summaries, elements;
  if (!cache.Create(cachePath, false)) return false;
  for (TemporaryFile* side : {&summaries, &elements})
    if (!side->Create(cachePath, true)) return false;
  ::fchmod(::fileno(cache.file), 0644);
  std::vector<char> start(BodyStart, '\0');
  if (!Write(cache.file, start.data(), start.size())) return false;

  BodyWriter body(cache.file);
  // The sections are written and the records hashed on a thread of their own while the text is read.
  BackgroundAppender out(WorkerThreads() > 1);
  const auto sideFile = [&](std::FILE* file) {
    return out.AddSink([file](std::string_view bytes) { return Write(file, bytes.data(), bytes.size()); });
  };
  const int recordsSink = out.AddSink([&body](std::string_view bytes) {
    body.Append(bytes.data(), bytes.size());
    return !body.Failed();
  });
  Sections sections{out, recordsSink, sideFile(summaries.file), sideFile(elements.file)};
  const bool read = ReadRecords(databasePath, sections);
  if (!out.Finish() || !read) return false;
  FileHeader h{};
  h.recordsAt = 0;
  h.recordBytes = sections.recordBytes;
  h.recordCount = sections.recordCount;
  h.summariesAt = body.Written();
  if (!body.AppendFile(summaries.file)) return false;
  h.elementsAt = body.Written();
  if (!body.AppendFile(elements.file)) return false;
  body.Finish();
  if (body.Failed()) return false;
  h.bodyBytes = body.Written();
  h.chunkCount = body.Hashes().size();
  const std::string_view table(reinterpret_cast<const char*>(body.Hashes().data()), body.Hashes().size() * 8);
  if (!Write(cache.file, table.data(), table.size())) return false;

  // The data base must be as it was when the fingerprint was taken, or the records may be of
  // another state of it.
  DataBaseFingerprint after;
  if (!TakeFingerprint(databasePath, after) || !(after == fingerprint)) return false;

  std::memcpy(h.magic, Magic, sizeof Magic);
  h.version = FormatVersion;
  h.byteOrder = ByteOrderMark;
  h.floatMark = FloatMark;
  h.floatBits = FloatMarkBits;
  h.headerBytes = sizeof(FileHeader);
  h.chunkBytes = ChunkBytes;
  h.endMarker = sections.endMarker ? 1 : 0;
  SetFingerprint(h, fingerprint);
  h.chunkTableHash = ContentHash(table);
  h.headerHash = ContentHash({reinterpret_cast<const char*>(&h), offsetof(FileHeader, headerHash)});
  if (std::fseek(cache.file, 0, SEEK_SET) != 0 || !Write(cache.file, &h, sizeof h)) return false;
  const bool closed = std::fclose(cache.file) == 0;
  cache.file = nullptr;
  if (!closed || ::rename(cache.path.c_str(), cachePath.c_str()) != 0) return false;
  cache.path.clear();
  return true;
}

}  // namespace tolvar
