// Reading a standards data base of 100,000 phases of about 30 lines each, against a floor that
// only fetches the same file's bytes: the records' headers with the lines skipped (the search's
// skipped phases), and whole records read into a slot (the phase dialog's and the search's reads).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/phase_record.h"
#include "platform/files.h"

namespace tolvar {
namespace {

constexpr int Phases = 100000;

// The generated data base, written once for all the benchmarks and removed at exit.
struct DataBase {
  std::filesystem::path folder;
  std::unique_ptr<Files> files;
  long bytes = 0;

  DataBase() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    files = std::make_unique<Files>(folder.string());
    OutputFile out;
    if (out.Open(*files, "BENCH.DB", OutputFile::Mode::Create) != 0) std::abort();
    std::vector<PatternLine> lines;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xffff; };
    for (int p = 0; p < Phases; ++p) {
      int n = 20 + static_cast<int>(next() % 21);
      lines.clear();
      float d = 6.0f + static_cast<float>(next() % 800) / 100.0f;
      for (int j = 0; j < n; ++j) {
        lines.push_back({0, d, static_cast<float>(next() % 100 + 1), j == 0 ? 7.0f : j == 1 ? 5.0f : j == 2 ? 3.0f : 0.0f});
        d *= 0.93f - static_cast<float>(next() % 100) / 5000.0f;
      }
      char id[16];
      std::snprintf(id, sizeof id, "%02d-%04d", p / 10000, p % 10000);
      if (WritePhaseRecord(out, id, "SI O CA", "SOME MINERAL / SI O2 CA O", static_cast<float>(n), 1.5406f, 2.5f,
                           lines[0].d, lines) != 0)
        std::abort();
    }
    if (out.Write("0000\r\n") != 0 || out.Close() != 0) std::abort();
    bytes = static_cast<long>(std::filesystem::file_size(folder / "BENCH.DB"));
  }
  ~DataBase() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

DataBase& Base() {
  static DataBase base;
  return base;
}

// Opens the data base; generates it on the first call, so call it once before timing.
void Open(InputFile& file) {
  if (file.Open(*Base().files, "BENCH.DB") != 0) std::abort();
}

void BM_FetchBytesFloor(benchmark::State& state) {
  Base();
  for (auto _ : state) {
    InputFile file;
    Open(file);
    unsigned sum = 0;
    for (int c = file.Get(); c >= 0; c = file.Get()) sum += static_cast<unsigned>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["file_bytes"] = static_cast<double>(Base().bytes);
  state.SetBytesProcessed(state.iterations() * Base().bytes);
}
BENCHMARK(BM_FetchBytesFloor)->Unit(benchmark::kMillisecond);

void BM_HeadersSkippingLines(benchmark::State& state) {
  Base();
  int records = 0;
  for (auto _ : state) {
    InputFile file;
    Open(file);
    PhaseRecordReader reader(file);
    PhaseHeader header;
    records = 0;
    while (reader.ReadHeader(header) == 0) {
      if (reader.SkipLines() != 0) std::abort();
      ++records;
    }
  }
  if (records != Phases) state.SkipWithError("records lost");
  state.SetBytesProcessed(state.iterations() * Base().bytes);
}
BENCHMARK(BM_HeadersSkippingLines)->Unit(benchmark::kMillisecond);

void BM_RecordsIntoSlot(benchmark::State& state) {
  Base();
  PatternSlot slot;
  slot.lines.resize(281);
  const LineFilter filter{0, 1000, 0.5f};
  double lines = 0;
  for (auto _ : state) {
    InputFile file;
    Open(file);
    PhaseRecordReader reader(file);
    PhaseHeader header;
    lines = 0;
    while (reader.ReadHeader(header) == 0) {
      if (reader.ReadLines(slot, header.Lamda, filter, 140) != 0) std::abort();
      lines += slot.count;
    }
  }
  state.counters["lines"] = lines;
  state.SetBytesProcessed(state.iterations() * Base().bytes);
}
BENCHMARK(BM_RecordsIntoSlot)->Unit(benchmark::kMillisecond);

// The search's rule: no angles (they are computed later at the sample's wavelength, for
// candidates only), and the lines below d-Minimum skipped unconverted.
void BM_RecordsIntoSlotSearchRule(benchmark::State& state) {
  Base();
  PatternSlot slot;
  slot.lines.resize(281);
  const LineFilter filter{1.0f, 1e30f, 0.5f, true, false};
  for (auto _ : state) {
    InputFile file;
    Open(file);
    PhaseRecordReader reader(file);
    PhaseHeader header;
    while (reader.ReadHeader(header) == 0)
      if (reader.ReadLines(slot, header.Lamda, filter, 140) != 0) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * Base().bytes);
}
BENCHMARK(BM_RecordsIntoSlotSearchRule)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvar
