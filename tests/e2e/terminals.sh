#!/usr/bin/env bash
# The program under the common terminal types: the main menu is readable with or without colour
# and the terminal comes back as it was; a terminal that cannot place the cursor, an unknown or
# missing TERM, and input or output that is not a terminal each get a one-line reason and status 2.
source "$(dirname "$0")/lib.sh"

# What the title row looks like in capture-pane's colour escapes under each kind of terminal.
declare -A TITLE_LOOK=(
  [xterm-256color]=$'\e\\[92m\e\\[101m TOLVAR'      # light green on light red
  [tmux-256color]=$'\e\\[92m\e\\[101m TOLVAR'
  [xterm]=$'\e\\[1m\e\\[32m\e\\[41m TOLVAR'         # 8 colours: bold green on red
  [screen]=$'\e\\[1m\e\\[32m\e\\[41m TOLVAR'
  [linux]=$'\e\\[1m\e\\[32m\e\\[41m TOLVAR'
  [vt100]=$'\e\\[1;7m TOLVAR'                       # no colour: bold reverse video
)

for term in xterm-256color xterm screen tmux-256color linux vt100; do
  E2E_TERM=$term start_program
  expect_row 1 " TOLVAR: A Qualitative and Quantitative PC program for X-ray Powder Diffraction "
  expect_row 11 "    1- Sample Data Manuplation."
  expect_row 15 "Input value corresponding to your choice task : "
  title_looks() { screen_with_colours | sed -n 1p | grep -q "${TITLE_LOOK[$term]}"; }
  wait_until title_looks || fail "TERM=$term: the title row looks like $(screen_with_colours | sed -n 1p | cat -v)"
  keys 1
  wait_for_sample_menu
  expect_row 25 "Input/Read   Edit/Diffract   (i-s) Correction   Normlise   Save   Print   Quit"
  keys Escape
  wait_for "TOLVAR program can preform"
  keys 4
  wait_for "EXIT=0"
  expect_terminal_restored
  close_terminal
done

# Terminals the program cannot use: it says why and ends with status 2.
open_terminal
keys "TERM=dumb tolvar; echo EXIT=\$?" Enter
wait_for "tolvar: TOLVAR cannot place the cursor on this terminal (TERM=dumb)"
wait_for "EXIT=2"
keys clear Enter
keys "TERM=no-such-terminal tolvar; echo EXIT=\$?" Enter
wait_for "tolvar: TOLVAR cannot use this terminal (TERM=no-such-terminal)"
wait_for "EXIT=2"
keys clear Enter
keys "env -u TERM tolvar; echo EXIT=\$?" Enter
wait_for "tolvar: TOLVAR cannot tell which terminal this is: TERM is not set"
wait_for "EXIT=2"
expect_terminal_restored

# Input or output redirected: no terminal to draw on.
for redirect in input output pipe; do
  status=0
  case $redirect in
    input) message="$(TERM=xterm-256color "$TOLVAR_BIN" </dev/null 2>&1)" || status=$? ;;
    output) message="$(TERM=xterm-256color "$TOLVAR_BIN" 2>&1 >/dev/null)" || status=$? ;;
    pipe) message="$(TERM=xterm-256color "$TOLVAR_BIN" 2>&1 | cat)" || status=$? ;;  # pipefail: its status
  esac
  [[ "$message" == "tolvar: TOLVAR must run in a terminal"* ]] || fail "with its $redirect redirected it says: $message"
  [ $status -eq 2 ] || fail "with its $redirect redirected the status is $status, not 2"
done
echo "terminals journey: ok"
