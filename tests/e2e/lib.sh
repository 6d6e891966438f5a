# Shared steps of the end-to-end journeys: the real binary in a real terminal (tmux), driven by
# send-keys and read with capture-pane. Each journey has its own temporary folder, which holds its
# tmux server's socket, the program's folder and the record of the program's process id: nothing
# is shared with another journey or another copy of the program running on the machine.
#
# Every step waits for what it expects to see, however busy the machine is: a wait ends as soon as
# the text is there, and gives up only after E2E_WAIT seconds.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/program-in-tmux.sh"

# The program and the source folder, made absolute: the program runs in a folder of its own.
TOLVAR_BIN="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
SOURCE_DIR="$(cd "$2" && pwd)"
E2E_WAIT="${E2E_WAIT:-60}"
OWN="$(mktemp -d)"
WORK="$OWN/work"            # the program's folder
PID_FILE="$OWN/program.pid"
mkdir "$WORK" "$OWN/bin"
# The journey's own tmux server, without the configuration files of the machine or the user. Each
# terminal the journey opens has a server of its own: a server whose last session was just killed
# ends in its own time, and a new session asked of it then fails ("server exited unexpectedly").
TERMINAL_NO=0
T() { tmux -f /dev/null -S "$OWN/tmux$TERMINAL_NO" "$@"; }

# In the journey's shell `tolvar` starts the program through this wrapper, which notes the
# program's process id: the journey waits for and signals that process alone.
write_program_wrapper "$OWN/bin/tolvar" "$PID_FILE" "$TOLVAR_BIN"

PROGRAM_PID=""
PROGRAM_STARTED=""

cleanup() {
  for socket in "$OWN"/tmux*; do
    [ -S "$socket" ] && tmux -S "$socket" kill-server 2>/dev/null || true
  done
  # The hang-up ends a program still running; its folder goes once it has ended.
  for _ in $(seq 100); do program_running || break; sleep 0.1; done
  ! program_running || kill -KILL "$PROGRAM_PID" 2>/dev/null || true
  rm -rf "$OWN" || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  T capture-pane -p -t e2e >&2 2>/dev/null || true
  exit 1
}

program_running() { [ -n "$PROGRAM_PID" ] && [ "$(started_at "$PROGRAM_PID")" == "$PROGRAM_STARTED" ]; }

# Notes the process id of the program just started (through the wrapper) and on screen.
note_program() {
  PROGRAM_PID="$(cat "$PID_FILE" 2>/dev/null)" || fail "the program did not note its process id"
  PROGRAM_STARTED="$(started_at "$PROGRAM_PID")"
  [ -n "$PROGRAM_STARTED" ] || fail "the program ended at once"
}

# Signal $1 (TERM, INT, HUP, ...) to the program this journey started, and to no other process.
signal_program() {
  program_running || fail "the program is not running to send $1 to"
  kill -s "$1" "$PROGRAM_PID"
}

# Opens the journey's terminal, E2E_COLS x E2E_ROWS (100 x 30 unless set), with a plain shell in
# the work folder (no start-up files); the shell stays so that the terminal state after the
# program can be checked.
open_terminal() {
  TERMINAL_NO=$((TERMINAL_NO + 1))
  T new-session -d -s e2e -x "${E2E_COLS:-100}" -y "${E2E_ROWS:-30}" -c "$WORK" \
    "env -u TMUX TERM=${E2E_TERM:-xterm-256color} PS1='\$ ' PATH='$OWN/bin:$PATH' bash --norc --noprofile"
}

# Starts the program in the shell with the command line $1 (unless given, one that shows the
# program's exit status as EXIT=) and waits for its main menu.
run_program() {
  rm -f "$PID_FILE"
  keys "${1:-tolvar; echo EXIT=\$?}" Enter
  wait_for "TOLVAR: A Qualitative"
  note_program
}

# Ends the terminal opened last, with its server.
close_terminal() { T kill-server; }

start_program() {
  open_terminal
  run_program
}

screen() { T capture-pane -p -t e2e; }
screen_with_colours() { T capture-pane -p -e -t e2e; }
row() { screen | sed -n "${1}p"; }

# Runs a check again and again until it holds; false when it still fails after E2E_WAIT seconds.
wait_until() {
  local deadline=$((SECONDS + E2E_WAIT))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

shows() { screen | grep -qF -- "$1"; }
shows_not() { ! shows "$1"; }
wait_for() { wait_until shows "$1" || fail "did not see: $1"; }
wait_gone() { wait_until shows_not "$1" || fail "'$1' stayed on the screen"; }
# The sample menu's heading: its row is blank at the main menu, whose first item has the same words.
wait_for_sample_menu() { expect_row 16 "Sample Data Manuplation"; }

# Keys go to the terminal at once: each step after them waits for the screen they lead to.
keys() { T send-keys -t e2e "$@"; }

# capture-pane drops trailing blanks, so the expected text is compared without them.
row_holds() { [[ "$(row "$1")" == *"${2%"${2##*[! ]}"}"* ]]; }
row_lacks() { [[ "$(row "$1")" != *"$2"* ]]; }
expect_row() { wait_until row_holds "$1" "$2" || fail "row $1 is '$(row "$1")', expected it to hold '$2'"; }

program_ended() { ! program_running; }
wait_for_exit() { wait_until program_ended || fail "the program did not end"; }

# The shell's terminal is back in its usual line mode, with echo.
expect_terminal_restored() {
  keys "stty -a | tr ' ' '\\n' | grep -x -e echo -e icanon | tr '\\n' ' '; echo" Enter
  wait_for "icanon echo"
}

# From the main menu: the sample menu's Input/Read of the sample file $1, back at the sample menu.
read_sample() {
  keys 1
  wait_for_sample_menu
  keys Enter
  wait_for "Input Data Procedure"
  keys "$1" Enter
  keys o Enter
  wait_for "Set TOLVAR98 program Parameters"
  keys Escape
  wait_for "Sample Data Manuplation"
}

