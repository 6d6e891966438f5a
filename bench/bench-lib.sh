# Sourced by the bench scripts: builds the program, the generator and the parse floor
# (RelWithDebInfo, in build/) and names them: top, build, gen, floor, and tolvar (TOLVAR_PROGRAM
# may name another build of the program to time instead).
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target tolvar tolvar-gen tolvar-floor >/dev/null
gen="$build/tolvar-gen"
floor="$build/tolvar-floor"
tolvar="${TOLVAR_PROGRAM:-$build/tolvar}"
