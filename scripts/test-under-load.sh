#!/usr/bin/env bash
# Runs `./test --quick` several times in a row on a busy machine, to show that the tests do not
# depend on a quiet one: during every run a second copy of the program runs fully automatic
# identifications over a large generated data base, one after the other, in a tmux server of its
# own, and one `yes >/dev/null` per core runs beside it.
#
#   scripts/test-under-load.sh [RUNS [PHASES]]       (default: 5 runs, 1,000,000 phases)
#
# Each run's output goes to build/test-under-load/run-N.log; the summary gives each run's result
# and time and how many searches the second copy finished meanwhile. Only the processes this
# script started are signalled at the end.
set -euo pipefail
source "$(dirname "$0")/lib/program-in-tmux.sh"
top="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
phases="${2:-1000000}"
build="$top/build"
logs="$build/test-under-load"

"$top/scripts/install-deps.sh"
if command -v ccache >/dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_NOHASHDIR=1 CCACHE_BASEDIR="$top"; fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target tolvar tolvar-gen >/dev/null
mkdir -p "$logs"

# The load's own folder: the data, its tmux server's socket, and the wrapper that notes the
# process id of the program it starts.
own="$(mktemp -d)"
T() { tmux -f /dev/null -S "$own/tmux" "$@"; }
write_program_wrapper "$own/tolvar" "$own/program.pid" "$build/tolvar"
program_pid="" program_started="" driver="" hogs=()

program_running() { [ -n "$program_pid" ] && [ "$(started_at "$program_pid")" == "$program_started" ]; }

cleanup() {
  for pid in "${hogs[@]}" $driver; do kill "$pid" 2>/dev/null || true; done
  T kill-server 2>/dev/null || true   # the hang-up ends the second copy of the program
  for _ in $(seq 100); do program_running || break; sleep 0.1; done
  rm -rf "$own"
}
trap cleanup EXIT

echo "== a data base of $phases phases and a three-phase mixture =="
make_mixture "$build/tolvar-gen" "$own/GEN.DB" "$phases"

wait_for() { wait_for_screen_text load 600 "$1"; }
keys() { T send-keys -t load "$@"; }

# The second copy of the program: from its main menu, one fully automatic identification after
# the other; each one finished is a line of searches.log.
T new-session -d -s load -x 100 -y 30 -c "$own" "env -u TMUX TERM=xterm-256color bash --norc --noprofile"
keys "cd '$own'; '$own/tolvar'" Enter
wait_for "TOLVAR: A Qualitative"
program_pid="$(cat "$own/program.pid")"
program_started="$(started_at "$program_pid")"
: >"$own/searches.log"
search_again_and_again() {
  for (( ; ; )); do
    start_identification 3 MIX.DI GEN.DB
    keys Escape
    wait_for "Press any key to continue"   # the final screen of the run, held until a key
    keys Space
    wait_for "Number of present phases"
    date +%s >>"$own/searches.log"
    keys Escape
    wait_for " 1: s-m Table"
    keys Escape
    wait_for "TOLVAR program can preform"
  done
}
search_again_and_again &
driver=$!

for _ in $(seq "$(nproc)"); do
  yes >/dev/null &
  hogs+=($!)
done
echo "== load: the program searching $phases phases (process $program_pid), ${#hogs[@]} x yes =="

failed=0
for run in $(seq "$runs"); do
  before=$(wc -l <"$own/searches.log")
  start=$SECONDS
  status=0
  "$top/test" --quick >"$logs/run-$run.log" 2>&1 || status=$?
  searches=$(($(wc -l <"$own/searches.log") - before))
  kill -0 "$driver" 2>/dev/null || { echo "the searches stopped during run $run" >&2; exit 1; }
  summary="$(grep -E "tests passed" "$logs/run-$run.log" | tail -1)"
  printf 'run %d: %s in %d s (%s); load average %s; searches finished meanwhile: %d\n' "$run" \
    "$([ $status -eq 0 ] && echo passed || echo FAILED)" $((SECONDS - start)) "${summary:-no summary}" \
    "$(cut -d' ' -f1-3 /proc/loadavg)" "$searches"
  [ $status -eq 0 ] || { failed=$((failed + 1)); grep -E "Failed|FAIL" "$logs/run-$run.log" | head -20; }
done
echo "$((runs - failed)) of $runs runs passed"
[ $failed -eq 0 ]
