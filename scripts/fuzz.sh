#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 30 s), one after the
# other:  scripts/fuzz.sh [SECONDS] [TARGET...]   (targets by name, e.g. sample_file_fuzz; all
# when none is named). Seeds come from fuzz/corpus/<target>/; new inputs found go to
# build-fuzz/corpus/<target>/, and a crash stops the run with its input saved in
# build-fuzz/crashes/<target>/, to be kept as a test fixture (docs/fuzzing.md).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
build="$top/build-fuzz"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOLVAR_FUZZ=ON -DTOLVAR_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_targets
# Only the screen target (typed_answer_fuzz) keeps a working folder: in memory where possible.
fuzz_tmp=/dev/shm
[ -d /dev/shm ] && [ -w /dev/shm ] || fuzz_tmp="${TMPDIR:-/tmp}"
shopt -s nullglob
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in "$top"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
for name in "${targets[@]}"; do
  [ -f "$top/fuzz/$name.cpp" ] || { echo "no fuzz target $name" >&2; exit 2; }
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/crashes/$name"
  seeds=()
  [ -d "$top/fuzz/corpus/$name" ] && seeds+=("$top/fuzz/corpus/$name")
  echo "== fuzzing $name for $seconds s =="
  (cd "$build/crashes/$name" && TMPDIR="${fuzz_tmp}" "$build/$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
     -timeout=10 -print_final_stats=0 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3)
done
