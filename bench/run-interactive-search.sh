#!/usr/bin/env bash
# The interactive fully automatic identification over generated data bases, driven through tmux
# as a user would: peak resident memory of the whole program (/usr/bin/time -v), its resident
# memory sampled while the search runs, how often the progress row changes, how long Esc takes
# to stop a running search, and the CPU time of the whole session against `tolvar identify` on
# the same files (the same search without a terminal). A manual measurement (large files,
# minutes): not run by ctest.
#
#   bench/run-interactive-search.sh [PHASES...]        (default: 10000 100000 1000000)
#
# Data bases and samples go to a folder under /tmp (or $TOLVAR_BENCH_DATA) and are deleted at
# the end unless TOLVAR_BENCH_KEEP=1.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/program-in-tmux.sh"
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$top/build"
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 100000 1000000)
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 1; }

cmake --build "$build" --target tolvar tolvar-gen >/dev/null
tolvar="$build/tolvar"
gen="$build/tolvar-gen"
data="${TOLVAR_BENCH_DATA:-$(mktemp -d /tmp/tolvar-interactive-XXXXXX)}"
mkdir -p "$data"
# The run's own folder: its tmux server's socket, and the wrapper that starts the program and
# notes its process id, so that the script watches and waits for that process alone.
own="$(mktemp -d)"
T() { tmux -f /dev/null -S "$own/tmux" "$@"; }
write_program_wrapper "$own/tolvar" "$own/program.pid" "$tolvar"
cleanup() {
  T kill-server 2>/dev/null || true
  wait_for_program_end
  rm -rf "$own"
  [ "${TOLVAR_BENCH_KEEP:-0}" = 1 ] || rm -rf "$data"
}
trap cleanup EXIT

now() { date +%s.%N; }
row() { T capture-pane -p -t b | sed -n "${1}p"; }
shows() { screen_shows b "$1"; }
wait_for() { wait_for_screen_text b 120 "$1"; }
keys() { T send-keys -t b "$@"; }

# The program started last, known by its process id and start time (an id alone may be given
# again to a later process).
pid="" pid_started=""
note_program() { pid="$(cat "$own/program.pid")"; pid_started="$(started_at "$pid")"; }
program_running() { [ -n "$pid" ] && [ "$(started_at "$pid")" == "$pid_started" ]; }
wait_for_program_end() { for _ in $(seq 200); do program_running || return 0; sleep 0.05; done; }

# Starts the program under /usr/bin/time and leaves it on the parameters screen of a fully
# automatic identification of MIX.DI in GEN.DB.
start_search() {
  T new-session -d -s b -x 100 -y 30 -c "$data" "env -u TMUX TERM=xterm-256color bash --norc --noprofile"
  rm -f "$own/program.pid"
  keys "cd '$data'; /usr/bin/time -v -o time.txt '$own/tolvar'; echo EXIT=\$?" Enter
  wait_for "TOLVAR: A Qualitative"
  note_program
  start_identification 3 MIX.DI GEN.DB
}

# From the quantification screen through the S-M table plot to the main menu, and Quit.
quit_program() {
  keys Escape
  wait_for " 1: s-m Table"
  keys Escape
  wait_for "TOLVAR program can preform"
  keys 4
  wait_for "EXIT=0"
  T kill-server
}

# user + system seconds and peak resident MB from a /usr/bin/time -v report.
cpu_of() { awk -F: '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$1"; }
peak_of() { awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "%.1f", $2 / 1024 }' "$1"; }

format='%-9s %6s %8s %8s %8s %8s %8s %11s %9s %7s\n'
printf "$format" phases "DB MB" "wall s" "CPU s" "id CPU s" "peak MB" "id MB" "MB in run" progress "Esc ms"
for n in "${sizes[@]}"; do
  rm -f "$data"/*
  make_mixture "$gen" "$data/GEN.DB" "$n"
  mb=$(awk -v b="$(stat -c %s "$data/GEN.DB")" 'BEGIN { printf "%.0f", b / 1e6 }')

  # Run 1: the whole search; the progress row and the resident memory sampled every 50 ms.
  start_search
  started=$(now)
  T send-keys -t b Escape
  declare -A seen=()
  low="" high=""
  while ! shows "Press any key to continue"; do
    progress="$(row 18)"
    [[ "$progress" == *Search-Match* ]] && seen["$progress"]=1
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
      [ -z "$low" ] || [ "$rss" -lt "$low" ] && low=$rss
      [ -z "$high" ] || [ "$rss" -gt "$high" ] && high=$rss
    fi
    sleep 0.05
  done
  search_s=$(awk -v a="$started" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }')
  keys Space                  # the final screen of the run, then the quantification
  wait_for "Number of present phases"
  quit_program
  cpu=$(cpu_of "$data/time.txt")
  peak=$(peak_of "$data/time.txt")
  (cd "$data" && /usr/bin/time -v -o id-time.txt "$tolvar" identify MIX.DI --db GEN.DB >/dev/null)
  id_cpu=$(cpu_of "$data/id-time.txt")
  id_peak=$(peak_of "$data/id-time.txt")
  during="-"
  [ -z "$low" ] || during=$(awk -v l="$low" -v h="$high" 'BEGIN { printf "%.1f-%.1f", l / 1024, h / 1024 }')
  updates=${#seen[@]}
  unset seen

  # Run 2: Esc half-way through the search; the time until the progress row is gone. A search
  # shorter than a second is over before Esc could be timed.
  esc_ms="-"
  if awk -v s="$search_s" 'BEGIN { exit !(s >= 1) }'; then
    start_search
    keys Escape
    wait_for "Search-Match"
    sleep "$(awk -v s="$search_s" 'BEGIN { printf "%.1f", s / 2 - 0.3 }')"
    if [[ "$(row 18)" == *Search-Match* ]]; then
      sent=$(now)
      T send-keys -t b Escape
      while [[ "$(row 18)" == *Search-Match* ]]; do sleep 0.005; done
      esc_ms=$(awk -v a="$sent" -v b="$(now)" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
    fi
    T kill-server
    wait_for_program_end
  fi
  printf "$format" "$n" "$mb" "$search_s" "$cpu" "$id_cpu" "$peak" "$id_peak" "$during" "$updates" "$esc_ms"
done
