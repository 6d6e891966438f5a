#!/usr/bin/env bash
# Captures the three plot screens as a terminal without images shows them (symbol art in tmux)
# at 80 x 25 and 120 x 40, on the bundled demo data, into docs/pictures/*-COLSxROWS.txt.
# usage: scripts/make-terminal-captures.sh [BUILD_FOLDER]
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
tolvar="$(cd "${1:-$top/build}" && pwd)/tolvar"
out="$top/docs/pictures"
work="$(mktemp -d)"
socket=""  # one tmux server for each capture
T() { tmux -L "$socket" "$@"; }
trap '[ -z "$socket" ] || T kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$top"/examples/{DEMO1.DI,DEMO2.DI,TOLVAR.DB} "$work/"

# Waits up to 20 s for a text on the screen.
wait_for() {
  for _ in $(seq 200); do
    T capture-pane -p -t c | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "did not see: $1" >&2
  T capture-pane -p -t c >&2
  exit 1
}
keys() { T send-keys -t c "$@"; }

# The identification procedure $1 of DEMO2 against TOLVAR.DB, through the parameters screen.
identify() {
  keys 3
  wait_for "Type of Identification"
  keys "$1"
  wait_for "Input Data Procedure"
  keys DEMO2.DI Enter
  keys o Enter
  keys TOLVAR.DB Enter
  wait_for "Set TOLVAR98 program Parameters"
  keys Escape
}

capture() {  # SCREEN COLS ROWS
  socket="tolvar-captures-$$-$1-$2"
  T new-session -d -s c -x "$2" -y "$3" -c "$work" \
    "env -u TMUX TERM=xterm-256color TOLVAR_GRAPHICS=symbols LANG=C.UTF-8 '$tolvar'"
  wait_for "TOLVAR: A Qualitative"
  case "$1" in
    edit-diffract)  # the sample menu's Edit/Diffract on DEMO1
      keys 1
      wait_for "Input/Read"
      keys Enter
      wait_for "Input Data Procedure"
      keys DEMO1.DI Enter
      keys o Enter
      wait_for "Set TOLVAR98 program Parameters"
      keys Escape
      wait_for "Sample Data Manuplation"
      keys e Enter
      wait_for "Esc: exit" ;;
    match-graph)  # the first candidate of the semi-automatic identification
      identify 2
      wait_for "Listed Candidates"
      keys Enter
      wait_for "1: Subtract" ;;
    sm-table-plot)  # after the fully automatic identification
      identify 3
      wait_for "Press any key to continue"
      keys Space
      wait_for "Number of present phases"
      keys Escape
      wait_for "1: s-m Table" ;;
  esac
  sleep 0.5  # the last presentation of the picture
  T capture-pane -p -t c >"$out/$1-$2x$3.txt"
  T kill-server
  socket=""
}

for screen in edit-diffract match-graph sm-table-plot; do
  capture "$screen" 80 25
  capture "$screen" 120 40
done
