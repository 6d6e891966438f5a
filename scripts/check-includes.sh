#!/usr/bin/env bash
# Fails when a file under src/ includes from a folder above its own: the layers depend one way.
# The order, lowest first (docs/architecture.md says what each layer holds). A folder may include
# from its own rank and below; main.cpp sits on top. tools/, tests/, bench/ and fuzz/ may include
# anything.
LAYERS="
platform
data
science
frame
files
plot
parameters
sample
simulate
standards
identify
peaks
program
main.cpp
"
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top/src"

declare -A rank
r=0
for layer in $LAYERS; do rank[$layer]=$((r += 1)); done

status=0
while IFS= read -r -d '' file; do
  folder="${file%%/*}"
  [ "$folder" = "$file" ] && folder="$file"  # a file at the top of src/ (main.cpp)
  from="${rank[$folder]:-}"
  if [ -z "$from" ]; then
    echo "check-includes: $file: the folder $folder has no place in the layer order" >&2
    status=1
    continue
  fi
  while IFS= read -r included; do
    to_folder="${included%%/*}"
    to="${rank[$to_folder]:-}"
    [ -z "$to" ] && continue  # a header of the same folder named without it, or a library's
    if [ "$to" -gt "$from" ]; then
      echo "check-includes: src/$file includes \"$included\": $to_folder is above $folder" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%P\0' | sort -z)

[ $status -eq 0 ] && echo "check-includes: every include goes down the layers"
exit $status
