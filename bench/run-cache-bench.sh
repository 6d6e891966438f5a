#!/usr/bin/env bash
# Whole-process timings of `tolvar identify` with the data base cache, over generated data bases of
# 10^5 and 4.4 x 10^5 phases (or the sizes given as arguments; 1000000 is about 480 MB of text),
# each with a mixture sample of three of its phases. In the same run, for each size:
#   parse s     the floor of reading the text and converting every number in it (tolvar-floor)
#   cache-read  reading the cache file alone (cat to /dev/null), the floor of a search from it
#   text s      identify with TOLVAR_CACHE=off: the text parsed as before the cache
#   first s     identify when no cache exists yet: the cache made, then the search from it
#   warm s      identify with the cache in place
#   build s     first - warm: the making of the cache, against the parse floor (build/parse)
# with the peak memory of the text and warm runs, the cache's size, and a check that the JSON of
# the three identify runs is byte-identical (the elapsed seconds aside).
#
#   bench/run-cache-bench.sh [PHASES...]
#
# Data bases go to a folder under /tmp (or $TOLVAR_BENCH_DATA) and are deleted at the end unless
# TOLVAR_BENCH_KEEP=1. Times are the fastest of 5 runs after a warm-up (bash `time`): on a shared
# machine the other load only ever adds time.
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
seed=1
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100000 440000)

data="${TOLVAR_BENCH_DATA:-$(mktemp -d /tmp/tolvar-cache-bench-XXXXXX)}"
mkdir -p "$data"
scratch="$(mktemp -d)"
cleanup() {
  rm -rf "$scratch"
  [ "${TOLVAR_BENCH_KEEP:-0}" = 1 ] || rm -f "$data"/CACHE*.DB "$data"/CACHE*.DB.tvc "$data"/CMIX*.DI
  rmdir "$data" 2>/dev/null || true
}
trap cleanup EXIT
# The cache must go beside the data base, never to the user's cache folder.
export XDG_CACHE_HOME="$scratch/user-cache"

# The shortest wall time in seconds of 5 runs after one warm-up; `before` (a command, may be empty)
# runs ahead of each and is not timed.
best_seconds() {
  local before="$1"
  shift
  [ -z "$before" ] || eval "$before"
  "$@" >/dev/null 2>&1 || return 1
  local runs=() TIMEFORMAT=%R
  for _ in 1 2 3 4 5; do
    [ -z "$before" ] || eval "$before"
    runs+=("$({ time "$@" >/dev/null 2>&1; } 2>&1)")
  done
  printf '%s\n' "${runs[@]}" | sort -n | head -1
}

# Peak resident set in MB of one run, its standard output to the file named first.
peak_rss_mb() {
  local out="$1"
  shift
  /usr/bin/time -v -o "$scratch/rss" "$@" >"$out" 2>/dev/null || return 1
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "%.1f\n", $2 / 1024 }' "$scratch/rss"
}

phase_id() { sed -n "$(($2 * 5 + 1)){s/\r\$//;p;q}" "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
masked() { sed -E 's/"seconds": [0-9.e+-]+/"seconds": _/' "$1"; }

rows=()
for n in "${sizes[@]}"; do
  db="$data/CACHE$n.DB"
  cache="$db.tvc"
  sample="$data/CMIX$n.DI"
  [ -s "$db" ] || "$gen" database "$n" "$db" --seed "$seed" >/dev/null
  ids=("$(phase_id "$db" $((n / 7)))" "$(phase_id "$db" $((n / 2)))" "$(phase_id "$db" $((n * 6 / 7)))")
  "$gen" sample "$db" "$sample" "${ids[0]}:50" "${ids[1]}:30" "${ids[2]}:20" --seed "$seed" >/dev/null
  mb=$(awk -v b="$(stat -c %s "$db")" 'BEGIN { printf "%.0f", b / 1e6 }')
  run=("$tolvar" identify "$sample" --db "$db" --json)

  parse_s=$(best_seconds "" "$floor" "$db")
  text_s=$(TOLVAR_CACHE=off best_seconds "" "${run[@]}")
  first_s=$(best_seconds "rm -f '$cache'" "${run[@]}")
  warm_s=$(best_seconds "" "${run[@]}")
  read_s=$(best_seconds "" cat "$cache")
  cache_mb=$(awk -v b="$(stat -c %s "$cache")" 'BEGIN { printf "%.0f", b / 1e6 }')
  build_s=$(awk -v a="$first_s" -v b="$warm_s" 'BEGIN { printf "%.3f", a - b }')

  text_rss=$(TOLVAR_CACHE=off peak_rss_mb "$scratch/text.json" "${run[@]}")
  rm -f "$cache"
  "${run[@]}" >"$scratch/first.json" 2>/dev/null
  warm_rss=$(peak_rss_mb "$scratch/warm.json" "${run[@]}")
  same=yes
  for f in first warm; do cmp -s <(masked "$scratch/text.json") <(masked "$scratch/$f.json") || same=NO; done
  found=0
  for id in "${ids[@]}"; do grep -qF -- "\"$id\"" "$scratch/warm.json" && found=$((found + 1)); done

  rows+=("$(printf '%-8s %6s %7s %8s %10s %7s %8s %7s %8s %6s %7s %7s %9s %8s %5s %5s' "$n" "$mb" "$cache_mb" \
    "$parse_s" "$read_s" "$text_s" "$first_s" "$warm_s" "$build_s" "$(ratio "$build_s" "$parse_s")" \
    "$(ratio "$warm_s" "$parse_s")" "$(ratio "$text_s" "$warm_s")" "$text_rss" "$warm_rss" "$same" "$found/3")")
done

printf '%-8s %6s %7s %8s %10s %7s %8s %7s %8s %6s %7s %7s %9s %8s %5s %5s\n' phases "DB MB" "tvc MB" "parse s" \
  "cache-read" "text s" "first s" "warm s" "build s" build/ warm/ text/ "text MB" "warm MB" same found
printf '%-8s %6s %7s %8s %10s %7s %8s %7s %8s %6s %7s %7s %9s %8s %5s %5s\n' "" "" "" "" "s" "" "" "" "" parse \
  parse warm "" "" "" ""
printf '%s\n' "${rows[@]}"
