#!/usr/bin/env bash
# A new user's first look: the main menu, the sample menu bar, the identification menu, and Quit.
source "$(dirname "$0")/lib.sh"

start_program
expect_row 1 " TOLVAR: A Qualitative and Quantitative PC program for X-ray Powder Diffraction "
expect_row 9 "               TOLVAR program can preform the following tasks:"
expect_row 11 "    1- Sample Data Manuplation."
expect_row 14 "    4- Quit."
expect_row 15 "Input value corresponding to your choice task : "

# The title in light green on light red, the menu items on cyan, the prompt on magenta.
screen_with_colours | sed -n 1p | grep -q $'\e\[92m\e\[101m TOLVAR' || fail "the title is not light green on light red"
screen_with_colours | sed -n 11p | grep -q $'\e\[46m    1- Sample' || fail "the menu items are not on cyan"
screen_with_colours | sed -n 15p | grep -q $'\e\[45mInput value' || fail "the prompt is not on magenta"

keys 9
expect_row 15 "Input value corresponding to your choice task :  9"

keys 1
wait_for_sample_menu
expect_row 25 "Input/Read   Edit/Diffract   (i-s) Correction   Normlise   Save   Print   Quit"
# The highlighted item of the menu bar is on red.
bar_highlights() { screen_with_colours | sed -n 25p | grep -qF $'\e[41m'"$1"; }
keys Right Right
wait_until bar_highlights "(i-s) Correction" || fail "Right Right did not highlight (i-s) Correction"
keys Escape          # after an arrow Esc only resets the highlight
wait_until bar_highlights "Input/Read" || fail "Esc did not put the highlight back on Input/Read"
expect_row 16 "Sample Data Manuplation"
keys Escape          # a second one returns to the main menu
wait_for "TOLVAR program can preform"

keys 2
wait_for "Standards Data-Base Manuplation"
keys q Enter
wait_for "TOLVAR program can preform"

keys 3
wait_for "Type of Identification and Quantification procedures"
expect_row 21 "    3- Fully-Automatic Identification and Quantification."
keys 4
wait_for "TOLVAR program can preform"
[ -f "$WORK/TOLVAR.CON" ] || fail "TOLVAR.CON was not made by the main menu"

keys 4
wait_for "EXIT=0"
[ ! -e "$WORK/TOLVAR.CON" ] || fail "TOLVAR.CON is still there after Quit"
[ ! -e "$WORK/ZDATA.BIN" ] || fail "ZDATA.BIN is still there after Quit"
expect_terminal_restored
echo "main menu journey: ok"
