#!/usr/bin/env bash
# Rebuilds the demo data of examples/ from the JCPDS reference files:
#   QUANREF.DB  the quantification references, with their RIR (tolvar import-jcpds --rir)
#   TOLVAR.DB   the same phases first, then every other importable phase (--append)
#   DEMO1.DI .. DEMO8.DI  mixtures of phases of TOLVAR.DB (tolvar-gen sample)
#   IMPORT.TXT  what the importer said: every phase added, every file skipped and why
# usage: scripts/make-demo-data.sh [REFERENCE_FOLDER [OUTPUT_FOLDER]]
# The reference folder defaults to ../shared/reference-data/jcpds beside the source tree, the
# output folder to examples/; TOLVAR_BUILD names a build folder to take the programs from (else
# build/, built first). The same inputs always give the same bytes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
reference="$(cd "${1:-$top/../shared/reference-data/jcpds}" && pwd)"
output="$(mkdir -p "${2:-$top/examples}" && cd "${2:-$top/examples}" && pwd)"
build="${TOLVAR_BUILD:-$top/build}"

if [ -z "${TOLVAR_BUILD:-}" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target tolvar tolvar-gen >/dev/null
fi
tolvar="$build/tolvar"
gen="$build/tolvar-gen"

# Status 0: every file added; 1: some skipped (named in the log); anything else stops the script.
import_files() {
  local status=0
  "$tolvar" import-jcpds "$@" >>"$output/IMPORT.TXT" 2>&1 || status=$?
  if [ "$status" -gt 1 ]; then
    echo "make-demo-data: the import failed (status $status); see $output/IMPORT.TXT" >&2
    exit 1
  fi
}

cd "$reference"
rm -f "$output/QUANREF.DB" "$output/TOLVAR.DB" "$output/IMPORT.TXT" "$output"/DEMO*.DI

# The quantification references. Corundum's RIR is 1 by definition; the others are approximate
# literature values (see examples/README.md).
echo "== QUANREF.DB" >>"$output/IMPORT.TXT"
import_files --rir 1 Oxides/al2o3.jcpds \
  --rir 3.4 Oxides/sio2-qtz.jcpds \
  --rir 4.4 Halides/nacl.jcpds \
  --rir 2.8 Oxides/mgo.jcpds \
  --rir 5.17 Oxides/Zno.jcpds \
  --rir 2.4 Oxides/Fe2O3.jcpds \
  --rir 7.5 Oxides/CeO2.jcpds \
  -o "$output/QUANREF.DB"

# Every file, in a fixed order; the references come back as copies of records already there.
echo "== TOLVAR.DB" >>"$output/IMPORT.TXT"
cp "$output/QUANREF.DB" "$output/TOLVAR.DB"
mapfile -t files < <(LC_ALL=C find . -type f -name '*.jcpds' | sed 's|^\./||' | LC_ALL=C sort)
import_files "${files[@]}" -o "$output/TOLVAR.DB" --append

# The example samples: weight fractions (the lines weighed by each phase's RIR), lines below 2 %
# of the strongest not seen, d off by up to 0.004 A and intensities by up to 5 %.
cd "$output"
sample() {
  local name="$1" seed="$2" title="$3"
  shift 3
  "$gen" sample TOLVAR.DB "$name" "$@" --rir --min-intensity 2 --seed "$seed" --title "$title" >/dev/null
}
sample DEMO1.DI 101 "QUARTZ SAND" CP-0002:100
sample DEMO2.DI 102 "QUARTZ AND CORUNDUM" CP-0002:60 CP-0001:40
sample DEMO3.DI 103 "MAGNESIA WITH CERIA" CP-0004:70 CP-0007:30
sample DEMO4.DI 104 "ZINC WHITE BLEND" CP-0005:50 CP-0001:30 CP-0002:20 --extra 3.035:6
sample DEMO5.DI 105 "RED PIGMENT BLEND" CP-0002:40 CP-0006:25 CP-0004:20 CP-0005:15
sample DEMO6.DI 106 "QUARTZ AND MAGNESIA WITH 20% CORUNDUM" CP-0002:50 CP-0004:30 CP-0001:20 --zero-shift 0.06
sample DEMO7.DI 107 "CERIA POLISHING POWDER" CP-0007:55 CP-0001:45 --extra 4.05:4 --extra 2.495:3
sample DEMO8.DI 108 "QUARTZ WITH A TRACE OF CERIA" CP-0002:94 CP-0007:6

# The log names the output files without the folder they were made in.
sed -i "s|$output/||g" IMPORT.TXT
echo "make-demo-data: $(grep -c '^CP-' TOLVAR.DB) phases in TOLVAR.DB, $(grep -c '^CP-' QUANREF.DB) in QUANREF.DB," \
  "$(ls DEMO*.DI | wc -l) samples, in $output"
