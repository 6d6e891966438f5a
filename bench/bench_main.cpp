// The entry point of the benchmark binary; each benchmark file registers its own cases.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
