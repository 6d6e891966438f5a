#!/usr/bin/env bash
# Whole-process timings of `tolvar identify` searching a warm data base cache, over generated data
# bases of 10^5, 4.4 x 10^5 and 10^6 phases (or the sizes given as arguments), for
#   samples   about 20 lines (two phases of the data base) and about 70 lines (six phases), weak
#             lines left out
#   settings  default (the 3hp treatment that asks for all three strongest lines),
#             "3hp 0" (a parameter file with the treatment 0, where a phase is out of reach only
#             when none of its coded lines has a sample line near; its d range open, 0 to 1000),
#             "elements" (default, with the first phase's elements as the sample's major elements)
#   threads   1 and 2 (--threads), and --jobs 2 over the twelve runs of a size at once
# against, in the same run, the parse floor of the data base text (tolvar-floor) and reading the
# cache file alone (cat); and the first search of each data base, which makes its cache. Each row
# also says whether the JSON of 1 and 2 threads is the same (elapsed seconds aside).
#
#   bench/run-search-bench.sh [PHASES...]
#
# Data bases go to a folder under /tmp (or $TOLVAR_BENCH_DATA) and are deleted at the end unless
# TOLVAR_BENCH_KEEP=1. Times are the fastest of 5 runs after a warm-up: on a shared machine the
# other load only ever adds time.
set -euo pipefail
source "$(dirname "$0")/bench-lib.sh"
seed=1
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(100000 440000 1000000)

data="${TOLVAR_BENCH_DATA:-$(mktemp -d /tmp/tolvar-search-bench-XXXXXX)}"
mkdir -p "$data"
scratch="$(mktemp -d)"
cleanup() {
  rm -rf "$scratch"
  [ "${TOLVAR_BENCH_KEEP:-0}" = 1 ] || rm -f "$data"/SEARCH*.DB "$data"/SEARCH*.DB.tvc "$data"/S*-*.DI "$data"/S*-*.PAR
  rmdir "$data" 2>/dev/null || true
}
trap cleanup EXIT
export XDG_CACHE_HOME="$scratch/user-cache"

best_seconds() {
  "$@" >/dev/null 2>&1 || return 1
  local runs=() TIMEFORMAT=%R
  for _ in 1 2 3 4 5; do runs+=("$({ time "$@" >/dev/null 2>&1; } 2>&1)"); done
  printf '%s\n' "${runs[@]}" | sort -n | head -1
}

phase_id() { sed -n "$(($2 * 5 + 1)){s/\r\$//;p;q}" "$1"; }
phase_elements() { sed -n "$(($2 * 5 + 2)){s/\r\$//;p;q}" "$1"; }
masked() { sed -E 's/"seconds": [0-9.e+-]+/"seconds": _/' "$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# A sample parameter file: the 3hp treatment and the major elements given, the rest the default
# set's, the d range wide open.
parameter_file() {
  local out="$1" treatment="$2" elements="$3"
  local values=("X.DI" "$elements" "$treatment" .025 10 70 3 .975 "1 1" "1 1" 2 40 2 0 10 0 1000 .5 .5 8)
  : >"$out"
  for i in "${!values[@]}"; do printf 'item %d: %s\r\n' $((i + 1)) "${values[$i]}" >>"$out"; done
}

printf '%-8s %-6s %-9s %5s %8s %10s %8s %8s %6s %6s %5s\n' phases sample settings lines "parse s" "cache-read" \
  "1 thr s" "2 thr s" "2/1" "/parse" same
for n in "${sizes[@]}"; do
  db="$data/SEARCH$n.DB"
  [ -s "$db" ] || "$gen" database "$n" "$db" --seed "$seed" >/dev/null
  samples=()
  for lines in 20 70; do
    sample="$data/S$lines-$n.DI"
    # Weak lines left out: about 20 and 70 lines.
    if [ "$lines" = 20 ]; then picks=(3 5) weakest=8; else picks=(3 4 5 6 7 8) weakest=5; fi
    shares=()
    for k in "${picks[@]}"; do shares+=("$(phase_id "$db" $((n * k / 11))):$((100 / ${#picks[@]}))"); done
    "$gen" sample "$db" "$sample" "${shares[@]}" --seed "$seed" --min-intensity "$weakest" >/dev/null
    samples+=("$sample")
  done
  parameter_file "$data/S0-$n.PAR" 0 ""
  parameter_file "$data/SE-$n.PAR" 3 "$(phase_elements "$db" $((n * 3 / 11)))"
  # The first search makes the cache: timed once on one thread and once on two (the cache's
  # sections written beside the reading), against the parse floor.
  first() {
    rm -f "$db.tvc"
    sync
    { TIMEFORMAT=%R; time "$tolvar" identify "${samples[0]}" --db "$db" --json --threads "$1" >/dev/null 2>&1; } 2>&1
  }
  first_s=$(first 1)
  first2_s=$(first 2)
  parse_s=$(best_seconds "$floor" "$db")
  read_s=$(best_seconds cat "$db.tvc")
  for sample in "${samples[@]}"; do
    lines=$(sed -n '4{s/^ *//;s/[ ,].*//;p}' "$sample")
    for settings in default "3hp 0" elements; do
      case "$settings" in
        default) par=() ;;
        "3hp 0") par=(--par "$data/S0-$n.PAR") ;;
        elements) par=(--par "$data/SE-$n.PAR") ;;
      esac
      run=("$tolvar" identify "$sample" --db "$db" --json "${par[@]}")
      one=$(best_seconds "${run[@]}" --threads 1)
      two=$(best_seconds "${run[@]}" --threads 2)
      "${run[@]}" --threads 1 >"$scratch/1.json" 2>/dev/null || true
      "${run[@]}" --threads 2 >"$scratch/2.json" 2>/dev/null || true
      same=yes
      cmp -s <(masked "$scratch/1.json") <(masked "$scratch/2.json") || same=NO
      printf '%-8s %-6s %-9s %5s %8s %10s %8s %8s %6s %6s %5s\n' "$n" "$(basename "$sample" .DI | cut -d- -f1)" \
        "$settings" "$lines" "$parse_s" "$read_s" "$one" "$two" "$(ratio "$two" "$one")" "$(ratio "$two" "$parse_s")" "$same"
    done
  done
  jobs1=$(best_seconds "$tolvar" identify "${samples[@]}" "${samples[@]}" --db "$db" --json --jobs 1)
  jobs2=$(best_seconds "$tolvar" identify "${samples[@]}" "${samples[@]}" --db "$db" --json --jobs 2)
  printf '%-8s first search (cache made, S20, default) 1 thread %s s, 2 threads %s s: %s and %s times the parse floor\n' \
    "$n" "$first_s" "$first2_s" "$(ratio "$first_s" "$parse_s")" "$(ratio "$first2_s" "$parse_s")"
  printf '%-8s four samples in one call: --jobs 1 %s s, --jobs 2 %s s (%s)\n' "$n" "$jobs1" "$jobs2" "$(ratio "$jobs2" "$jobs1")"
done
