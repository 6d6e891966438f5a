#!/usr/bin/env bash
# The commands on hostile input: damaged and foreign files, devices, pipes and folders where files
# belong, numbers beyond the float range, terminal commands inside files, an unusable TMPDIR and
# extra arguments. Each case gives its exit status and its line on stderr, nothing reaches the
# terminal as a command, and no input file changes (nor does anything appear beside them).
#
#   tests/hostile/hostile_inputs.sh PROGRAM SOURCE_FOLDER
set -uo pipefail
tolvar="$1"
top="$2"
export LC_ALL=C

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/in"     # every input file; compared before and after each case
out="$work/out"   # what a command may write
mkdir -p "$in" "$out"
cd "$in" || exit 1

# ---- The inputs ----
cp "$top/examples/DEMO2.DI" "$top/examples/TOLVAR.DB" "$top/tests/standards/fixtures/nacl.jcpds" .
head -n 9 DEMO2.DI > TRUNC.DI                  # declares 20 pairs, holds 15
awk 'BEGIN { printf "BIG\r\nSI O\r\nBIG\r\n 100000 , 1.5406 , 0\r\n";
             for (i = 0; i < 100000; i++) printf " %.5f , %d\r\n", 4 - i * 0.00003, 1 + i % 100 }' > BIG.DI
head -c 30000 TOLVAR.DB > CUT.DB                # ends in the middle of a record
awk 'NR == 24 { sub(/^ *[0-9]+/, " abc") } { print }' TOLVAR.DB > ABC.DB   # record 5's count
awk 'BEGIN { srand(7); for (i = 0; i < 6000; i++) printf "%c", 1 + int(rand() * 255) }' > RANDOM.DB
: > EMPTY.DB
# The title of quartz (CP-0002) clears the screen and sets the window title.
awk '{ line = $0; sub(/\r$/, "", line) }
     state == 2 { printf "\033[2J\033]0;OWNED\007\r\n"; state = 0; next }
     state == 1 { state = 2 }
     line == "CP-0002" { state = 1 }
     { print }' TOLVAR.DB > EVIL.DB
printf '\033[2J\033]0;OWNED\007\r\nSI O\r\nTITLE\r\n 2 , 1.5406 , 0 , 3\r\n 3 , 100 , 7\r\n' > EVILAPPEND.DB
sed 's/3\.2580     13\./3.2580     1E99999/' nacl.jcpds > HUGE.jcpds    # an intensity beyond the float range
sed 's/3\.2580/1E-45/' nacl.jcpds > DENORMAL.jcpds                       # a d below the normal floats
awk 'BEGIN { srand(3); for (i = 0; i < 3000; i++) printf "%c", 1 + int(rand() * 255) }' > RANDOM.HP4
printf 'q' > PLAIN
printf '                                       Sample Data File : DEMO2.DI\r\n' > CUT.PAR   # 1 of 20 lines
mkfifo FIFO
mkdir FOLDER
ln -s /dev/zero ZERO

snapshot() {
  (cd "$in" && find . -mindepth 1 -printf '%y %p\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
  sha256sum /etc/passwd
}
before="$(snapshot)"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# check NAME STATUS 'STDERR TEXT' COMMAND...: runs COMMAND (ended after 30 s: a blocking read is a
# failure too), then checks its status, a line of its stderr (an empty text: nothing on stderr),
# and that no input changed.
check() {
  local name="$1" status="$2" said="$3"
  shift 3
  timeout 30 "$@" < /dev/null > "$work/stdout" 2> "$work/stderr"
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: exit status $got, not $status ($(head -c 300 "$work/stderr"))"
  if [ -z "$said" ]; then
    [ -s "$work/stderr" ] && fail "$name: stderr is not empty: $(head -c 300 "$work/stderr")"
  else
    grep -qF -- "$said" "$work/stderr" || fail "$name: stderr lacks \"$said\": $(head -c 300 "$work/stderr")"
  fi
  if LC_ALL=C grep -q $'[\x01-\x08\x0b\x0c\x0e-\x1f\x7f]' "$work/stdout" "$work/stderr"; then
    fail "$name: a control byte reached the terminal"
  fi
  grep -q 'terminate called\|Aborted\|Segmentation' "$work/stderr" && fail "$name: crashed"
  [ "$(snapshot)" = "$before" ] || fail "$name: an input file changed"
}

db="$in/TOLVAR.DB"
sample="$in/DEMO2.DI"

# ---- identify ----
check "identify, TMPDIR empty" 3 "tolvar: no working folder can be made: the temporary folder (TMPDIR) cannot be used" \
  env TMPDIR= "$tolvar" identify "$sample" --db "$db"
check "identify, TMPDIR missing" 3 "the temporary folder (TMPDIR) cannot be used" \
  env TMPDIR="$work/none" "$tolvar" identify "$sample" --db "$db"
check "identify, TMPDIR a plain file" 3 "the temporary folder (TMPDIR) cannot be used" \
  env TMPDIR="$in/PLAIN" "$tolvar" identify "$sample" --db "$db"
check "identify, a truncated sample" 1 "tolvar: warning: $in/TRUNC.DI: pair 16 of 20: Input past end of file" \
  "$tolvar" identify "$in/TRUNC.DI" --db "$db"
check "identify, 100,000 pairs" 1 \
  "tolvar: warning: $in/BIG.DI: pair 141 of 100000: File formatt is incorrect (more lines than the 140 a pattern holds" \
  "$tolvar" identify "$in/BIG.DI" --db "$db"
check "identify, a data base cut in a record" 1 "tolvar: warning: $in/CUT.DB: record 84 (PhaseID CP-0084): Input past end of file" \
  "$tolvar" identify "$sample" --db "$in/CUT.DB"
check "identify, a count of abc" 1 "tolvar: warning: $in/ABC.DB: record 5 (PhaseID CP-0005): File formatt is incorrect" \
  "$tolvar" identify "$sample" --db "$in/ABC.DB"
check "identify, /etc/passwd as the data base" 1 "tolvar: warning: /etc/passwd: record 1 (PhaseID " \
  "$tolvar" identify "$sample" --db /etc/passwd
check "identify, random bytes as the data base" 1 "tolvar: warning: $in/RANDOM.DB: record 1 (PhaseID " \
  "$tolvar" identify "$sample" --db "$in/RANDOM.DB"
check "identify, an empty data base" 1 "tolvar: warning: $in/EMPTY.DB: no phase record in it" \
  "$tolvar" identify "$sample" --db "$in/EMPTY.DB"
check "identify, a parameter file cut short" 1 "tolvar: warning: $in/CUT.PAR: line 2: Input past end of file" \
  "$tolvar" identify "$sample" --db "$db" --par "$in/CUT.PAR"
check "identify, a pipe as the sample" 3 "tolvar: cannot read $in/FIFO: it is not a plain file" \
  "$tolvar" identify "$in/FIFO" --db "$db"
check "identify, a folder as the data base" 3 "tolvar: cannot read $in/FOLDER: it is a folder, not a file" \
  "$tolvar" identify "$sample" --db "$in/FOLDER"
check "identify, a device as the data base" 3 "tolvar: cannot read $in/ZERO: it is not a plain file" \
  "$tolvar" identify "$sample" --db "$in/ZERO"
check "identify, terminal commands in a title" 0 "" "$tolvar" identify "$sample" --db "$in/EVIL.DB"
grep -qF '\x1B[2J\x1B]0;OWNED\x07' "$work/stdout" || fail "identify: the title is not shown escaped"
check "identify --json, warnings" 1 "tolvar: warning: " "$tolvar" identify "$sample" --db "$in/ABC.DB" --json
grep -qF '"warnings": [' "$work/stdout" && grep -qF '"where": "record 5 (PhaseID CP-0005)"' "$work/stdout" ||
  fail "identify --json: the warnings are not in the JSON"

# ---- import-jcpds ----
check "import-jcpds, --rir 1e39" 2 "usage: tolvar import-jcpds" \
  "$tolvar" import-jcpds --rir 1e39 "$in/nacl.jcpds" -o "$out/NEW.DB"
check "import-jcpds, --rir 1e-50" 2 "usage: tolvar import-jcpds" \
  "$tolvar" import-jcpds --rir 1e-50 "$in/nacl.jcpds" -o "$out/NEW.DB"
check "import-jcpds, an intensity of 1e99999" 0 "note: 1 row left out (line 8: the intensity is out of range)" \
  "$tolvar" import-jcpds "$in/HUGE.jcpds" -o "$out/NEW.DB"
check "import-jcpds, a d of 1e-45" 0 "note: 1 row left out (line 8: d is out of range)" \
  "$tolvar" import-jcpds "$in/DENORMAL.jcpds" -o "$out/NEW.DB"
check "import-jcpds, a pipe" 1 "$in/FIFO: skipped: it is not a plain file" \
  "$tolvar" import-jcpds "$in/FIFO" -o "$out/NEW.DB"
check "import-jcpds, random bytes" 1 "$in/RANDOM.DB: skipped: " \
  "$tolvar" import-jcpds "$in/RANDOM.DB" -o "$out/NEW.DB"
check "import-jcpds, TMPDIR a plain file" 2 "nothing added: no working folder can be made in the temporary folder (TMPDIR)" \
  env TMPDIR="$in/PLAIN" "$tolvar" import-jcpds "$in/nacl.jcpds" -o "$out/NEW.DB"
cp "$in/EVILAPPEND.DB" "$out/EVIL.DB"
check "import-jcpds, terminal commands in the data base" 2 'note: record 1 (\x1B[2J\x1B]0;OWNED\x07)' \
  "$tolvar" import-jcpds "$in/nacl.jcpds" -o "$out/EVIL.DB" --append

# ---- render ----
check "render, a pipe" 3 "tolvar: cannot read $in/FIFO: it is not a plain file" \
  "$tolvar" render "$in/FIFO" -o "$out/P.svg"
check "render, a folder" 3 "tolvar: cannot read $in/FOLDER: it is a folder, not a file" \
  "$tolvar" render "$in/FOLDER" -o "$out/P.svg"
check "render, a device" 3 "tolvar: cannot read $in/ZERO: it is not a plain file" \
  "$tolvar" render "$in/ZERO" -o "$out/P.png"
check "render, random bytes" 0 "note: nothing to draw" "$tolvar" render "$in/RANDOM.HP4" -o "$out/P.svg"
check "render, no picture kind" 2 "usage: tolvar render" "$tolvar" render "$in/RANDOM.HP4" -o "$out/P.txt"

# ---- --keys and the plain options ----
check "--keys, a pipe" 2 "tolvar: cannot read the key script $in/FIFO: it is not a plain file" "$tolvar" --keys "$in/FIFO"
check "--keys, /dev/zero" 2 "tolvar: cannot read the key script $in/ZERO: it is not a plain file" "$tolvar" --keys "$in/ZERO"
check "--keys, a folder" 2 "tolvar: cannot read the key script $in/FOLDER: it is a folder, not a file" \
  "$tolvar" --keys "$in/FOLDER"
# A sample whose elements line holds terminal commands, shown on the parameters screen.
mkdir -p "$out/keys"
printf 'EV\r\nSI O \033[2J\033]0;OWNED\007\r\nTITLE\r\n 3 , 1.5406 , 0\r\n 4.25 , 20 , 3.34 , 100 , 2.45 , 10\r\n' \
  > "$out/keys/EVIL.DI"
printf '1<Enter>EVIL.DI<Enter><Enter>' > "$out/keys/K.TXT"
check "--keys, terminal commands in a sample" 0 "" bash -c 'cd "$1" && exec "$2" --keys K.TXT' _ "$out/keys" "$tolvar"
grep -qF 'Sample Major Elements : SI O \x1B[2J\x1B]0;OWNED\x07' "$work/stdout" || fail "--keys: the elements are not shown escaped"
check "--version extra" 2 "usage: tolvar" "$tolvar" --version extra
check "--help extra" 2 "usage: tolvar" "$tolvar" --help extra
check "an unknown command" 2 "usage: tolvar" "$tolvar" frobnicate

if [ "$failures" -gt 0 ]; then
  echo "$failures hostile-input cases failed" >&2
  exit 1
fi
echo "every hostile-input case passed"
