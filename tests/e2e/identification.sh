#!/usr/bin/env bash
# The fully automatic identification of a bundled demo sample, from the main menu to the
# quantification screen, finding what `tolvar identify` finds.
source "$(dirname "$0")/lib.sh"

for f in DEMO2.DI TOLVAR.DB QUANREF.DB; do cp "$SOURCE_DIR/examples/$f" "$WORK/"; done
report="$(cd "$WORK" && "$TOLVAR_BIN" identify DEMO2.DI --db TOLVAR.DB)"
# The found phases as "PhaseID wt%" pairs.
expected="$(printf '%s\n' "$report" | awk '/^Phases found:/ {on=1; next} on && /^ *[0-9]+  / {print $2, $NF} on && /^$/ {on=0}' | grep .)" ||
  fail "tolvar identify found nothing: $report"

start_program
start_identification 3 DEMO2.DI TOLVAR.DB
keys Escape
# The final screen of the run stays until a key, with the time the whole problem took.
wait_for "Press any key to continue"
screen | grep -qF "The problem of S-M-I handled in an elapsed time of" || fail "the final screen lacks its time"
keys Space
wait_for "Number of present phases"
while read -r id wt; do
  screen | grep -F -- "$id" | grep -qF -- "$wt" || fail "the quantification does not show $id at $wt wt%"
done <<<"$expected"

keys Escape                       # out of the quantification to the S-M table plot
wait_for " 1: s-m Table"
keys Escape                       # and back to the main menu
wait_for "TOLVAR program can preform"
keys 4
wait_for "EXIT=0"
expect_terminal_restored
echo "identification journey: ok"
