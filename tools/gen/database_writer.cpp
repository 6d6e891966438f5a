#include "gen/database_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "data/number_format.h"
#include "data/phase_record.h"
#include "gen/pattern_generator.h"
#include "platform/file_error_codes.h"

namespace tolvar::gen {

namespace {

// The NumberItem texts of the numbers met so far, by their value in ten-thousandths from 0 to
// 101: every d, intensity and code of a generated phase has one, and formatting 10^8 numbers
// afresh would take most of the time of writing a million phases. An entry holds the value it
// was made for, so a value that only lands on an entry made for another is formatted as it comes.
class NumberItemCache {
 public:
  NumberItemCache() : entries_(static_cast<std::size_t>(Limit * PerUnit) + 1) {}

  std::string_view Item(float value) {
    if (!(value >= 0 && value <= Limit) || std::signbit(value)) return Formatted(value);
    // Intensities and codes: whole numbers, a few entries that stay in the nearest cache.
    auto whole = static_cast<std::size_t>(value);
    Entry& e = static_cast<float>(whole) == value ? wholes_[whole]
                                                  : entries_[static_cast<std::size_t>(static_cast<double>(value) * PerUnit + 0.5)];
    if (e.length > 0 && e.value == value) return {e.text.data(), e.length};
    if (e.length > 0) return Formatted(value);
    std::string text = NumberItem(value);
    if (text.size() > e.text.size()) return scratch_ = std::move(text);
    text.copy(e.text.data(), text.size());
    e.length = static_cast<unsigned char>(text.size());
    e.value = value;
    return {e.text.data(), e.length};
  }

 private:
  static constexpr double PerUnit = 10000;
  static constexpr float Limit = 101;

  struct Entry {
    float value = 0;
    unsigned char length = 0;  // 0 until made
    std::array<char, 11> text;
  };

  std::string_view Formatted(float value) { return scratch_ = NumberItem(value); }

  std::vector<Entry> entries_;
  std::array<Entry, static_cast<std::size_t>(Limit) + 1> wholes_{};
  std::string scratch_;
};

// Lines 1 to 4 by WritePhaseRecord itself; the triples of line 5 in its layout from the cache.
int WriteRecord(OutputFile& out, const StandardRecord& r, NumberItemCache& cache, std::string& buffer) {
  const std::size_t n = r.lines.size();
  const float firstD = n > 0 ? r.lines.front().d : 0;
  if (int code = WritePhaseRecord(out, r.id, r.elements, r.title, static_cast<float>(n), r.Lamda, r.rir, firstD, {}))
    return code;
  if (n == 0) return 0;
  buffer.clear();
  for (std::size_t j = 0; j < n; ++j) {
    const PatternLine& line = r.lines[j];
    buffer += cache.Item(line.d);
    buffer += ',';
    buffer += cache.Item(line.intensity);
    buffer += ',';
    buffer += cache.Item(line.code);
    buffer += j + 1 < n ? "," : "\r\n";
  }
  return out.Write(buffer);
}

constexpr long BatchSize = 2048;

// Phases first, first + 1, ... (at most BatchSize, none at or beyond `phases`) into `batch`,
// whose records keep their storage from one batch to the next.
void MakeBatch(PhaseGenerator& generator, long first, long phases, std::vector<StandardRecord>& batch) {
  long count = std::clamp(phases - first, 0L, BatchSize);
  batch.resize(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) batch[static_cast<std::size_t>(i)] = generator.Make(first + i);
}

}  // namespace

int WriteGeneratedDatabase(Files& files, std::string_view name, const DatabaseOptions& options) {
  const long phases = options.phases;
  if (phases < 0 || phases > MaxGeneratedPhases) return file_error::Overflow;
  OutputFile out;
  if (int code = out.Open(files, name, OutputFile::Mode::Create)) return code;
  PhaseGenerator generator(options.seed, phases);
  NumberItemCache cache;
  std::string buffer;
  // The next batch is made on a second thread while this one writes the last; each phase depends
  // only on its index, so the bytes are the same as from one thread.
  std::vector<StandardRecord> ready;
  std::vector<StandardRecord> next;
  MakeBatch(generator, 0, phases, ready);
  for (long first = 0; first < phases; first += BatchSize) {
    auto making = std::async(std::launch::async, [&, first] { MakeBatch(generator, first + BatchSize, phases, next); });
    for (const StandardRecord& record : ready)
      if (int code = WriteRecord(out, record, cache, buffer)) return code;  // ~future waits for the batch
    making.get();
    std::swap(ready, next);
  }
  if (options.endMarker)
    if (int code = out.Write("0000\r\n")) return code;
  return out.Close();
}

}  // namespace tolvar::gen
