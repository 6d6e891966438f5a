# Shared steps of the end-to-end journeys: the real binary in a real terminal (tmux), driven by
# send-keys and read with capture-pane. Each journey runs on its own tmux server and folder.
set -euo pipefail

TOLVAR_BIN="$1"
SOURCE_DIR="$2"
WORK="$(mktemp -d)"
SOCKET="tolvar-e2e-$$"
T() { tmux -L "$SOCKET" "$@"; }
cleanup() { T kill-server 2>/dev/null || true; rm -rf "$WORK"; }
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  T capture-pane -p -t e2e >&2 2>/dev/null || true
  exit 1
}

# Starts the program in a shell of a 100 x 30 terminal (E2E_COLS x E2E_ROWS), in the work folder;
# the shell stays so that the terminal state after the program can be checked.
start_program() {
  T new-session -d -s e2e -x "${E2E_COLS:-100}" -y "${E2E_ROWS:-30}" -c "$WORK" "env -u TMUX TERM=${E2E_TERM:-xterm-256color} bash --norc --noprofile"
  T send-keys -t e2e "PS1='$ '; cd '$WORK'; '$TOLVAR_BIN'; echo EXIT=\$?" Enter
  wait_for "TOLVAR: A Qualitative"
}

screen() { T capture-pane -p -t e2e; }
screen_with_colours() { T capture-pane -p -e -t e2e; }
row() { screen | sed -n "${1}p"; }

# Waits up to 5 s for a text to appear on the screen.
wait_for() {
  for _ in $(seq 50); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "did not see: $1"
}

keys() { T send-keys -t e2e "$@"; sleep 0.3; }

# capture-pane drops trailing blanks, so the expected text is compared without them.
expect_row() {
  local actual expected="${2%"${2##*[! ]}"}"
  actual="$(row "$1")"
  [[ "$actual" == *"$expected"* ]] || fail "row $1 is '$actual', expected it to hold '$expected'"
}

program_running() { pgrep -f "^$TOLVAR_BIN\$" >/dev/null; }

# Waits up to 5 s for the program to end.
wait_for_exit() {
  for _ in $(seq 50); do
    program_running || return 0
    sleep 0.1
  done
  fail "the program did not end"
}

# The shell's terminal is back in its usual line mode, with echo.
expect_terminal_restored() {
  keys "stty -a | tr ' ' '\\n' | grep -x -e echo -e icanon | tr '\\n' ' '; echo" Enter
  wait_for "icanon echo"
}

# From the main menu: the sample menu's Input/Read of the sample file $1, back at the sample menu.
read_sample() {
  keys 1
  wait_for "Sample Data Manuplation"
  keys Enter
  wait_for "Input Data Procedure"
  keys "$1" Enter
  keys o Enter
  wait_for "Set TOLVAR98 program Parameters"
  keys Escape
  wait_for "Sample Data Manuplation"
}

# From the main menu: identification procedure $1 (2 semi-automatic, 3 fully automatic) of the
# sample file $2 against the data base $3, up to the parameters screen.
start_identification() {
  keys 3
  wait_for "Type of Identification and Quantification procedures"
  keys "$1"
  wait_for "Input Data Procedure"
  keys "$2" Enter
  keys o Enter
  keys "$3" Enter
  wait_for "Set TOLVAR98 program Parameters"
}
