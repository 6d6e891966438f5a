// A generated standards data base of 100,000 phases and the floor of reading it: fetching the
// file and converting every number in it, nothing more. The program's own reading of the same
// file runs beside it, and so does the generator, so that each is seen as a ratio in one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/phase_record.h"
#include "gen/database_writer.h"
#include "gen/number_floor.h"
#include "platform/files.h"

namespace tolvar::gen {
namespace {

constexpr long Phases = 100000;
constexpr std::uint64_t Seed = 1;

// Written once for all the benchmarks of the run, removed at exit.
struct GeneratedBase {
  std::filesystem::path folder;
  std::unique_ptr<Files> files;
  std::string path;
  long bytes = 0;

  GeneratedBase() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-gen-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    files = std::make_unique<Files>(folder.string());
    if (WriteGeneratedDatabase(*files, "GEN.DB", {Phases, Seed, false}) != 0) std::abort();
    path = (folder / "GEN.DB").string();
    bytes = static_cast<long>(std::filesystem::file_size(path));
  }
  ~GeneratedBase() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

GeneratedBase& Base() {
  static GeneratedBase base;
  return base;
}

void BM_GeneratedDatabaseFloor(benchmark::State& state) {
  GeneratedBase& base = Base();
  NumberFloorCount count;
  for (auto _ : state) {
    count = {};
    if (ConvertFileNumbers(base.path, count) != 0) std::abort();
    benchmark::DoNotOptimize(count.sum);
  }
  state.counters["numbers"] = static_cast<double>(count.numbers);
  state.SetBytesProcessed(state.iterations() * base.bytes);
}
BENCHMARK(BM_GeneratedDatabaseFloor)->Unit(benchmark::kMillisecond);

// Every record read whole into a slot, as the phase dialog reads a record it has found.
void BM_GeneratedDatabaseRecords(benchmark::State& state) {
  GeneratedBase& base = Base();
  PatternSlot slot;
  slot.lines.resize(281);
  const LineFilter filter{0, 1000, 0.5f};
  long records = 0;
  for (auto _ : state) {
    InputFile file;
    if (file.Open(*base.files, "GEN.DB") != 0) std::abort();
    PhaseRecordReader reader(file);
    PhaseHeader header;
    records = 0;
    while (reader.ReadHeader(header) == 0) {
      if (reader.ReadLines(slot, header.Lamda, filter, 140) != 0) std::abort();
      ++records;
    }
  }
  if (records != Phases) state.SkipWithError("records lost");
  state.SetBytesProcessed(state.iterations() * base.bytes);
}
BENCHMARK(BM_GeneratedDatabaseRecords)->Unit(benchmark::kMillisecond);

// The generator itself, writing the same 100,000 phases again.
void BM_WriteGeneratedDatabase(benchmark::State& state) {
  GeneratedBase& base = Base();
  for (auto _ : state)
    if (WriteGeneratedDatabase(*base.files, "AGAIN.DB", {Phases, Seed, false}) != 0) std::abort();
  state.SetBytesProcessed(state.iterations() * base.bytes);
}
BENCHMARK(BM_WriteGeneratedDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvar::gen
