#!/usr/bin/env bash
# Draws the pictures of docs/pictures/ from the bundled demo data: the three plot screens as the
# program shows them (key scripts saved with --png) and the plot file each screen writes, drawn by
# `tolvar render`. usage: scripts/make-doc-pictures.sh [BUILD_FOLDER]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
tolvar="$(cd "${1:-$top/build}" && pwd)/tolvar"
out="$top/docs/pictures"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cp "$top"/examples/{DEMO1.DI,DEMO2.DI,TOLVAR.DB} "$work/"
cd "$work"

# The search reads a key from the script at every record it polls: these keys do nothing there
# and keep the next real key for the screen after the search.
filler=$(printf '<Home>%.0s' $(seq 1 250))
edit='1<Enter>DEMO1.DI<Enter>o<Enter><Esc>e<Enter>'
graph="32DEMO2.DI<Enter>o<Enter>TOLVAR.DB<Enter><Esc>${filler}<Enter>"
table="33DEMO2.DI<Enter>o<Enter>TOLVAR.DB<Enter><Esc>${filler}<Esc>"

run() {  # KEYS [PICTURE]
  printf '%s' "$1" >keys.txt
  if [ $# -gt 1 ]; then "$tolvar" --keys keys.txt --png "$out/$2" >/dev/null; else "$tolvar" --keys keys.txt >/dev/null; fi
}

run "${edit}<Right><Right><Right>" edit-diffract.png   # the fourth line highlighted
run "${graph}" match-graph.png                         # quartz, the first candidate
run "${table}" sm-table-plot.png                       # after the fully automatic procedure
run "${edit}5<Enter>"                                  # DEMO1.HP4
run "${graph}5<Enter>"                                 # DEMO2.HP3
run "${table}5DEMO2<Enter>"                            # DEMO2.HPM and DEMO2.HPC
for f in DEMO1.HP4 DEMO2.HP3 DEMO2.HPC; do
  "$tolvar" render "$f" -o "$out/$f.png"
  "$tolvar" render "$f" -o "$out/$f.svg"
done
