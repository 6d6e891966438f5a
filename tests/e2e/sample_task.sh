#!/usr/bin/env bash
# A new user's sample: read it, normalise it, save it under a new name, print it, and find both
# files on disk.
source "$(dirname "$0")/lib.sh"

printf 'E2E-1\r\nSI O\r\nQuartz and more\r\n3, 1.5406, 0\r\n4.26, 50, 3.342, 200\r\n2.457, 20\r\n' >"$WORK/TEST.DI"

start_program
keys 1
wait_for_sample_menu

keys Enter                        # Input/Read
wait_for "Input Data Procedure"
expect_row 4 "File Type    Drive:\\Path\\File Name"
keys test.di Enter
keys o Enter
wait_for "Set TOLVAR98 program Parameters"   # the sample is read; the parameters screen follows
wait_for "Number of Sample Remaining Lines : 3"
keys Escape
wait_for "Sample Data Manuplation"
expect_row 19 "Input/Read"
expect_row 21 "TEST.DI"

keys n Enter                      # Normlise
wait_for "Normlised"

keys s Enter                      # Save, under a new name
wait_for "The Current Sample File Name Is TEST.DI"
expect_row 10 "Input File Name To Save the Current Data TEST.DI1"
keys NEW.DI1 Enter
wait_for "Saved"
expect_row 21 "TEST.DI                                                  NEW.DI1"

keys p Enter                      # Print
wait_for "The Current Sample PhaseID Is : E2E-1"
expect_row 10 "Input File Name To Save The Current Data: TEST.PRN"
keys Enter
wait_for "Printed"

[ -f "$WORK/NEW.DI1" ] || fail "the saved sample NEW.DI1 is not there"
expected=$'E2E-1\r\nSI O\r\nQuartz and more\r\n 3 , 1.5406 , 0 \r\n 4.26 , 25 , 3.342 , 100 , 2.457 , 10 \r\n'
[ "$(cat "$WORK/NEW.DI1")" == "${expected%$'\n'}" ] || fail "NEW.DI1 holds: $(cat -A "$WORK/NEW.DI1")"
[ -f "$WORK/TEST.PRN" ] || fail "the listing TEST.PRN is not there"
for line in "Sample File     : TEST.DI" "SampleID        : E2E-1" "Title           : Quartz and more" \
  "Intensity Scale : .5" "No. of Lines    : 3" "    2        26.652        3.3420        100.00"; do
  grep -qF -- "$line" "$WORK/TEST.PRN" || fail "TEST.PRN lacks '$line': $(cat -A "$WORK/TEST.PRN")"
done
[ -f "$WORK/TEST.DI" ] && grep -q "4.26, 50" "$WORK/TEST.DI" || fail "the sample file itself was changed"

# A bundled example sample, whose strongest line is already 100: read, normalised and saved, it
# comes back byte for byte.
cp "$SOURCE_DIR/examples/DEMO1.DI" "$WORK/DEMO1.DI"
keys i Enter
wait_for "Input Data Procedure"
keys DEMO1.DI Enter
keys o Enter
wait_for "Set TOLVAR98 program Parameters"
wait_for "Number of Sample Remaining Lines : 10"
keys Escape
wait_for "Sample Data Manuplation"
keys n Enter
wait_for "Normlised"
keys s Enter
wait_for "The Current Sample File Name Is DEMO1.DI"
keys Enter
wait_for "Saved"
wait_until cmp -s "$WORK/DEMO1.DI" "$WORK/DEMO1.DI1" || fail "DEMO1.DI1 differs from DEMO1.DI: $(cat -A "$WORK/DEMO1.DI1")"

keys q Enter                      # Quit back to the main menu
wait_for "TOLVAR program can preform"
keys 4
wait_for "EXIT=0"
expect_terminal_restored
echo "sample task journey: ok"
