#!/usr/bin/env bash
# Whole-process timings of `tolvar identify` over generated data bases of 10^4, 10^5 and 10^6
# phases (or the sizes given as arguments), each with a mixture sample of three of its phases,
# against the floor of reading the same data base and converting every number in it
# (tolvar-floor), with the peak memory of each. Prints a table; the ratio is identify / floor.
#
#   bench/run-identify-bench.sh [PHASES...]
#
# Data bases go to build/bench-data (or $TOLVAR_BENCH_DATA) and are made again only when missing:
# the same size and seed always give the same bytes. Timing by hyperfine when installed, else by
# bash `time`: the fastest of 5 runs after a warm-up; peak memory by
# /usr/bin/time -v, else by getrusage through python3.
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
data="${TOLVAR_BENCH_DATA:-$build/bench-data}"
seed=1
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10000 100000 1000000)

mkdir -p "$data"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

has_identify=0
if "$tolvar" --help 2>&1 | grep -q '\bidentify\b'; then has_identify=1; fi

# The shortest wall time in seconds of a command run 5 times after one warm-up run: on a shared
# machine the other load only ever adds time, so the fastest run is the steadiest figure.
best_seconds() {
  if command -v hyperfine >/dev/null; then
    local cmd
    cmd="$(printf '%q ' "$@")"
    hyperfine --warmup 1 --runs 5 --style none --export-csv "$scratch/times.csv" -- "$cmd" >/dev/null 2>&1 || return 1
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "min") c = i } NR == 2 { printf "%.3f\n", $c }' \
      "$scratch/times.csv"
    return 0
  fi
  "$@" >/dev/null 2>&1 || return 1
  local runs=()
  for _ in 1 2 3 4 5; do
    local TIMEFORMAT=%R
    runs+=("$({ time "$@" >/dev/null 2>&1; } 2>&1)")
  done
  printf '%s\n' "${runs[@]}" | sort -n | head -1
}

# Runs a command once, its standard output to $scratch/out; prints its peak resident set in MB.
peak_rss_mb() {
  local kb
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o "$scratch/rss" "$@" >"$scratch/out" 2>/dev/null || return 1
    kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$scratch/rss")
  elif command -v python3 >/dev/null; then
    kb=$(python3 -c 'import resource, subprocess, sys
with open(sys.argv[1], "w") as out:
    code = subprocess.run(sys.argv[2:], stdout=out, stderr=subprocess.DEVNULL).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss if code == 0 else "")' "$scratch/out" "$@")
    [ -n "$kb" ] || return 1
  else
    echo "n/a"
    return 0
  fi
  awk -v kb="$kb" 'BEGIN { printf "%.1f\n", kb / 1024 }'
}

# The PhaseID of record i (0-based) of a generated data base: every record there is five lines.
phase_id() { sed -n "$(($2 * 5 + 1)){s/\r\$//;p;q}" "$1"; }

rows=()
for n in "${sizes[@]}"; do
  db="$data/GEN$n.DB"
  sample="$data/MIX$n.DI"
  if [ ! -s "$db" ]; then
    made=$("$gen" database "$n" "$db" --seed "$seed")
    echo "$made"
  fi
  ids=("$(phase_id "$db" $((n / 7)))" "$(phase_id "$db" $((n / 2)))" "$(phase_id "$db" $((n * 6 / 7)))")
  "$gen" sample "$db" "$sample" "${ids[0]}:50" "${ids[1]}:30" "${ids[2]}:20" --seed "$seed" >/dev/null
  mb=$(awk -v b="$(stat -c %s "$db")" 'BEGIN { printf "%.0f", b / 1e6 }')

  floor_s=$(best_seconds "$floor" "$db")
  floor_rss=$(peak_rss_mb "$floor" "$db")

  id_s="missing" ratio="-" id_rss="-" found="-"
  if [ $has_identify -eq 1 ]; then
    if id_s=$(cd "$data" && best_seconds "$tolvar" identify "$sample" --db "$db") &&
       id_rss=$(cd "$data" && peak_rss_mb "$tolvar" identify "$sample" --db "$db"); then
      ratio=$(awk -v a="$id_s" -v b="$floor_s" 'BEGIN { printf "%.1f", a / b }')
      found=0
      for id in "${ids[@]}"; do grep -qF -- "$id" "$scratch/out" && found=$((found + 1)); done
      found="$found/3"
    else
      id_s="failed" id_rss="-"
    fi
  fi
  rows+=("$(printf '%-9s %7s %9s %10s %12s %8s %12s %9s' "$n" "$mb" "$floor_s" "$floor_rss" "$id_s" "$ratio" \
    "$id_rss" "$found")")
done

[ $has_identify -eq 1 ] || echo "tolvar identify is missing from $tolvar (not built yet): its columns stay empty."
printf '%-9s %7s %9s %10s %12s %8s %12s %9s\n' phases "DB MB" "floor s" "floor MB" "identify s" ratio \
  "identify MB" found
printf '%s\n' "${rows[@]}"
