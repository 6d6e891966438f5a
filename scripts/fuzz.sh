#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 30 s).
# Seeds come from fuzz/corpus/<target>/; new inputs found go to build-fuzz/corpus/<target>/, and a
# crash stops the run with its input saved beside it, to be kept as a test fixture.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
build="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVAR_FUZZ=ON -DTOLVAR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets
# The targets write their input to a temporary file: keep those in memory where possible.
fuzz_tmp=/dev/shm
[ -d /dev/shm ] && [ -w /dev/shm ] || fuzz_tmp="${TMPDIR:-/tmp}"
shopt -s nullglob
for src in "$top"/fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/crashes/$name"
  seeds=()
  [ -d "$top/fuzz/corpus/$name" ] && seeds+=("$top/fuzz/corpus/$name")
  echo "== fuzzing $name for $seconds s =="
  (cd "$build/crashes/$name" && TMPDIR="${fuzz_tmp}" "$build/$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
     -timeout=10 -print_final_stats=0 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3)
done
