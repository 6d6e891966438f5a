#include "data/phase_cache_builder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "data/phase_cache_format.h"
#include "data/phase_record.h"
#include "platform/background_appender.h"
#include "platform/content_hash.h"
#include "platform/files.h"
#include "platform/mapped_file.h"
#include "platform/signal_free_thread.h"
#include "platform/worker_threads.h"

namespace tolvar {

using namespace phase_cache;

namespace {

// A file made beside `near` under a unique name; removed on destruction unless kept.
struct TemporaryFile {
  std::string path;
  std::FILE* file = nullptr;
  std::vector<char> buffer;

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
  // A buffer of `size` bytes for a file written in small pieces (the standard one is a few KiB: a
  // system call each time it fills). Before the first write.
  void Buffer(std::size_t size) {
    buffer.resize(size);
    std::setvbuf(file, buffer.data(), _IOFBF, size);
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
  // Appends the content of a side file from byte `from` on, each block of it (a whole number of
  // `unit` bytes) passed through `patch` first.
  template <typename Patch>
  bool AppendFile(std::FILE* side, std::uint64_t from, std::size_t unit, Patch patch) {
    if (std::fflush(side) != 0 || std::fseek(side, static_cast<long>(from), SEEK_SET) != 0) return false;
    std::vector<char> block((1 << 16) / unit * unit);
    for (std::size_t got; (got = std::fread(block.data(), 1, block.size(), side)) > 0;) {
      if (got % unit != 0) return false;
      patch(block.data(), got);
      Append(block.data(), got);
    }
    return !std::ferror(side);
  }
  bool AppendFile(std::FILE* side, std::uint64_t from = 0) {
    return AppendFile(side, from, 1, [](char*, std::size_t) {});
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
  // Where each record begins in the text, kept by the reader of a text's second half.
  std::vector<std::uint64_t>* starts = nullptr;
  bool stopped = false;  // before a record another reader has

  template <typename T>
  void Append(int section, const T& item) {
    out.Append(section, &item, sizeof item);
  }
};

template <typename T>
void AppendBytes(std::string& to, const T* items, std::size_t count) {
  to.append(reinterpret_cast<const char*>(items), count * sizeof(T));
}

// Reads the records of `text`, from where it stands, into `out` to the end of the data base, or
// up to the first record that `stopBefore` leaves to another reader (given where it begins).
// False on a read failure, a records section too long for the summaries, or when `abandon` is set.
template <typename StopBefore>
bool ReadRecords(InputFile& text, Sections& out, StopBefore stopBefore, const std::atomic<bool>* abandon = nullptr) {
  PhaseRecordReader reader(text);
  PhaseHeader header;
  std::vector<CachedLine> lines;
  std::string entry;  // a record with its lines and texts
  for (;;) {
    if (abandon && abandon->load(std::memory_order_relaxed)) return false;
    const int code = reader.ReadHeader(header);
    if (code == PhaseRecordReader::EndOfData) {
      out.endMarker = header.id == "0000";
      break;
    }
    if (stopBefore(static_cast<std::uint64_t>(reader.RecordStart()))) {
      out.stopped = true;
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
    if (out.starts) out.starts->push_back(record.textOffset);
    ++out.recordCount;
  }
  // A failing device ends the reading as the end of the file would: such a text is not cached.
  return text.ReadError() == 0;
}

bool NeverStop(std::uint64_t) { return false; }

// A place at or after `from` where records seem to begin: the start of a line from which four
// records read cleanly. Only a guess, never trusted: the first reader takes the second one's
// records only from a record it began itself at the same place, where both read the same from
// then on. 0 when none is found near.
std::uint64_t LikelyRecordStart(const std::string& path, std::uint64_t from) {
  std::string near;
  if (!ReadFileBytes(path, from, 256 * 1024, near)) return 0;
  constexpr int Tries = 200, Records = 4;
  std::size_t line = near.find('\n');
  for (int tried = 0; tried < Tries && line != std::string::npos; ++tried, line = near.find('\n', line + 1)) {
    PhaseRecordBytes bytes(std::string_view(near).substr(line + 1));
    PhaseRecordReader& reader = bytes.Reader();
    PhaseHeader header;
    bool clean = true;
    for (int r = 0; r < Records && clean; ++r) {
      clean = reader.ReadHeader(header) == 0 && (r > 0 || reader.RecordStart() == 0);
      for (PatternLine l; clean && reader.LinesLeft() > 0;) clean = reader.ReadLine(l) == 0;
    }
    if (clean) return from + line + 1;
  }
  return 0;
}

// The records of a text's second half, read on a thread of their own from a likely record start
// into side files, to be joined to the first half's where the first reader meets one of them.
struct SecondHalf {
  std::uint64_t begin = 0;
  TemporaryFile records, summaries, elements;
  std::vector<std::uint64_t> starts;
  std::uint64_t recordCount = 0, recordBytes = 0;
  bool endMarker = false;
  bool read = false;
  std::atomic<bool> abandon{false};
  std::thread thread;

  bool Start(const std::string& databasePath, const std::string& cachePath, std::uint64_t from) {
    begin = LikelyRecordStart(databasePath, from);
    if (begin == 0) return false;
    for (TemporaryFile* side : {&records, &summaries, &elements})
      if (!side->Create(cachePath, true)) return false;
    try {
      thread = SignalFreeThread([this, databasePath] { Read(databasePath); });
    } catch (const std::system_error&) {
      return false;  // the first reader reads it all
    }
    return true;
  }
  void Read(const std::string& databasePath) {
    Files files;
    InputFile text;
    if (text.Open(files, databasePath) != 0 || !text.SeekTo(static_cast<long>(begin))) return;
    BackgroundAppender out(false);
    const auto sideFile = [&](std::FILE* file) {
      return out.AddSink([file](std::string_view bytes) { return Write(file, bytes.data(), bytes.size()); });
    };
    Sections sections{out, sideFile(records.file), sideFile(summaries.file), sideFile(elements.file)};
    sections.starts = &starts;
    const bool whole = ReadRecords(text, sections, NeverStop, &abandon);
    read = out.Finish() && whole;
    recordCount = sections.recordCount;
    recordBytes = sections.recordBytes;
    endMarker = sections.endMarker;
  }
  void Join() {
    if (thread.joinable()) thread.join();
  }
  ~SecondHalf() {
    abandon = true;
    Join();
  }
};

}  // namespace

bool BuildPhaseCache(const std::string& databasePath, const DataBaseFingerprint& fingerprint,
                     const std::string& cachePath, std::uint64_t splitFrom, bool* readByTwo) {
  static_assert(FieldReader::MaxTextLength <= std::numeric_limits<std::uint16_t>::max());
  TemporaryFile cache, summaries, elements;
  if (!cache.Create(cachePath, false)) return false;
  for (TemporaryFile* side : {&summaries, &elements})
    if (!side->Create(cachePath, true)) return false;
  ::fchmod(::fileno(cache.file), 0644);
  cache.Buffer(1 << 20);
  std::vector<char> start(BodyStart, '\0');
  if (!Write(cache.file, start.data(), start.size())) return false;

  // With two threads a large text is read by two readers, the second from about its middle (see
  // SecondHalf); with more, the sections are also written (and the records hashed) on a thread of
  // their own while the text is read.
  const int threads = WorkerThreads();
  const std::uint64_t textBytes = fingerprint.identity.size;
  SecondHalf half;
  bool split = threads > 1 && textBytes >= splitFrom && half.Start(databasePath, cachePath, textBytes / 2);
  BodyWriter body(cache.file);
  BackgroundAppender out(split ? threads > 2 : threads > 1);
  const auto sideFile = [&](std::FILE* file) {
    return out.AddSink([file](std::string_view bytes) { return Write(file, bytes.data(), bytes.size()); });
  };
  const int recordsSink = out.AddSink([&body](std::string_view bytes) {
    body.Append(bytes.data(), bytes.size());
    return !body.Failed();
  });
  Sections sections{out, recordsSink, sideFile(summaries.file), sideFile(elements.file)};
  // The second half's records are taken from the first record this reader begins where the second
  // one began one too.
  bool joined = false;
  std::size_t joinAt = 0;
  const auto meetsSecondHalf = [&](std::uint64_t recordStart) {
    if (!split || recordStart < half.begin) return false;
    if (!joined) {
      half.Join();
      joined = true;
      split = half.read && !half.starts.empty();
      if (!split) return false;
    }
    const auto at = std::lower_bound(half.starts.begin(), half.starts.end(), recordStart);
    if (at != half.starts.end() && *at == recordStart) {
      joinAt = static_cast<std::size_t>(at - half.starts.begin());
      return true;
    }
    split = at != half.starts.end();  // past its last record they can no longer meet
    return false;
  };
  Files files;
  InputFile text;
  bool read = text.Open(files, databasePath) == 0 && ReadRecords(text, sections, meetsSecondHalf);
  if (!out.Finish() || !read) return false;
  // Stopped before a record of the second half: the rest is the second half's, from it on, its
  // records moved to follow the first half's.
  const bool joins = sections.stopped;
  if (readByTwo) *readByTwo = joins;
  half.abandon = true;
  half.Join();
  FileHeader h{};
  h.recordsAt = 0;
  h.recordBytes = sections.recordBytes;
  h.recordCount = sections.recordCount;
  std::int64_t moveBy = 0;  // in RecordAlign units
  if (joins) {
    RecordSummary first;
    if (std::fflush(half.summaries.file) != 0 || ::pread(::fileno(half.summaries.file), &first, sizeof first,
                                                         static_cast<off_t>(joinAt * sizeof first)) != sizeof first)
      return false;
    const std::uint64_t from = std::uint64_t{first.recordAt} * RecordAlign;
    if (from > half.recordBytes) return false;
    h.recordBytes += half.recordBytes - from;
    h.recordCount += half.recordCount - joinAt;
    if ((h.recordBytes - 1) / RecordAlign > std::numeric_limits<std::uint32_t>::max()) return false;
    moveBy = static_cast<std::int64_t>(sections.recordBytes / RecordAlign) - first.recordAt;
    if (!body.AppendFile(half.records.file, from)) return false;
  }
  h.summariesAt = body.Written();
  if (!body.AppendFile(summaries.file)) return false;
  if (joins && !body.AppendFile(half.summaries.file, joinAt * sizeof(RecordSummary), sizeof(RecordSummary),
                                [moveBy](char* bytes, std::size_t size) {
                                  for (std::size_t at = 0; at < size; at += sizeof(RecordSummary)) {
                                    RecordSummary summary;
                                    std::memcpy(&summary, bytes + at, sizeof summary);
                                    summary.recordAt = static_cast<std::uint32_t>(summary.recordAt + moveBy);
                                    std::memcpy(bytes + at, &summary, sizeof summary);
                                  }
                                }))
    return false;
  h.elementsAt = body.Written();
  if (!body.AppendFile(elements.file)) return false;
  if (joins && !body.AppendFile(half.elements.file, joinAt * sizeof(ElementMask))) return false;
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

  SetMarks(h);
  h.endMarker = (joins ? half.endMarker : sections.endMarker) ? 1 : 0;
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
