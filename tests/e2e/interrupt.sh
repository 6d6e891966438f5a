#!/usr/bin/env bash
# Ctrl-C, SIGTERM and a hang-up at a menu, in the middle of a search over a large generated data
# base, and on the Edit/Diffract plot: each leaves the terminal as it was and removes the working
# files as Quit does. A resize (SIGWINCH) during the search and on the plot redraws the screen.
source "$(dirname "$0")/lib.sh"

GEN="$(dirname "$TOLVAR_BIN")/tolvar-gen"
WORKING_FILES=(TOLVAR.CON ZDATA.BIN MIX.CAN MIX.DB1 DEMO1.CAN DEMO1.DB1)

expect_no_working_files() {
  for f in "${WORKING_FILES[@]}"; do [ ! -e "$WORK/$f" ] || fail "$f is still there after $1"; done
  ! ls "$WORK" | grep -q '\.tmp-' || fail "a temporary file is left after $1: $(ls "$WORK")"
}

# The shell's status of the command that just ended (before anything else runs in the shell).
checks=0
expect_status() {
  checks=$((checks + 1))
  keys "echo STATUS$checks=\$?" Enter
  wait_for "STATUS$checks=$1"
}

# The program once more in the same shell, alone on its command line so that the shell's status
# afterwards is the program's.
run_again() {
  keys clear Enter
  run_program tolvar
}

# Ctrl-C at a menu.
start_program
keys 1
wait_for_sample_menu
[ -e "$WORK/TOLVAR.CON" ] || fail "the main menu made no TOLVAR.CON"
keys C-c
wait_for_exit
expect_status 130
expect_terminal_restored
expect_no_working_files "Ctrl-C at the sample menu"

# SIGTERM at the main menu's key wait.
run_again
keys 9
expect_row 15 "Input value corresponding to your choice task :  9"
signal_program TERM
wait_for_exit
expect_status 143
expect_terminal_restored
expect_no_working_files "SIGTERM at the main menu"

# A search over 300,000 phases: a resize while it runs, then SIGTERM in its middle.
n=300000
make_mixture "$GEN" "$WORK/GEN.DB" $n
start_search() {
  run_again
  start_identification 3 MIX.DI GEN.DB
  keys Escape
}

start_search
wait_for "Search-Match"
T resize-window -t e2e -x 70 -y 20
wait_for "TOLVAR needs a window of at least 80 x 25 characters"
T resize-window -t e2e -x 100 -y 30
E2E_WAIT=600 wait_for "Press any key to continue"   # the search went on to its end: the final screen (slow when busy)
keys Space
wait_for "Number of present phases"
[ -e "$WORK/ZDATA.BIN" ] && [ -e "$WORK/MIX.CAN" ] && [ -e "$WORK/MIX.DB1" ] || fail "the search left no working files"
signal_program TERM                    # at the quantification screen
wait_for_exit
expect_status 143
expect_terminal_restored
expect_no_working_files "SIGTERM at the quantification screen"

start_search
wait_for "Search-Match"
during="$(row 18)"
signal_program INT
wait_for_exit
[[ "$during" == *"Search-Match"* ]] || fail "the signal did not come during the search: row 18 was '$during'"
expect_status 130
expect_terminal_restored
expect_no_working_files "Ctrl-C in the middle of a search"
rm -f "$WORK/GEN.DB"

# The Edit/Diffract plot: a resize redraws it, a hang-up ends the program.
cp "$SOURCE_DIR/examples/DEMO1.DI" "$WORK/"
run_again
read_sample DEMO1.DI
keys d Enter
wait_for "Esc: exit"
T resize-window -t e2e -x 60 -y 20
wait_for "TOLVAR needs a window"
T resize-window -t e2e -x 100 -y 30
wait_for "Esc: exit"
wait_until shows "pHaseid : DEMO1" || fail "the plot was not drawn again"
keys Right                             # the screen still answers (row 7 spread out as symbol art)
wait_for "26.6657"
signal_program HUP
wait_for_exit
expect_status 129
expect_terminal_restored
expect_no_working_files "a hang-up on the plot"
echo "interrupt journey: ok"
