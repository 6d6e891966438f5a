#!/usr/bin/env bash
# A plot in a terminal without image support (tmux): Edit/Diffract drawn as symbol art over the
# whole window, with every label and the key lines readable, also after a resize; the right arrow
# moves the highlight and row 7 follows; "5" writes DEMO1.HP4; Esc gives the sample menu back intact.
source "$(dirname "$0")/lib.sh"
export TOLVAR_GRAPHICS=symbols

cp "$SOURCE_DIR/examples/DEMO1.DI" "$WORK/DEMO1.DI"
start_program
read_sample DEMO1.DI
expect_row 25 "Input/Read   Edit/Diffract   (i-s) Correction   Normlise   Save   Print   Quit"
menu_bar="$(row 25)"

# The plot's lines are drawn in box and block symbols; its texts stay whole. Texts written apart
# are placed apart, each where it scales to, so the checks take them one by one.
symbols='[│─┈┊▁▂▃▄▅▆▇█▉▊▋▌▍▎▏▐▕▔╵╷╹╻┃━]'
symbol_rows() { screen | grep -c "$symbols" || true; }
drawn_in_symbols() { [ "$(symbol_rows)" -ge 5 ]; }
no_symbols_left() { [ "$(symbol_rows)" -eq 0 ]; }
expect_plot_readable() {
  for text in "pHaseid : DEMO1" "QUARTZ SAND" "1.5406" "2theta" "d-Space" "Intensity" "20.8590" \
    "Int." "100" "20.00" "30.00" "70.00" "Two-Theta" "(TOLVAR98)" \
    "1: 2theta" "3: Zoom" "4: d-2theta" "6: Shift" "Ins: Insert" "Del: Delete" "Esc: exit"; do
    wait_until shows "$text" || fail "the plot screen lacks '$text'"
  done
  wait_until drawn_in_symbols || fail "the plot is not drawn in symbols"
}

keys e Enter                      # Edit/Diffract
wait_for "Esc: exit"
expect_plot_readable
# Text row r goes to window row floor((r - 1) x 30 / 25) + 1: the key lines 23 and 24 to 27 and 28.
expect_row 27 "1: 2theta"
expect_row 28 "Esc: exit"

T resize-window -t e2e -x 130 -y 40
expect_row 37 "Esc: exit"         # drawn again for the larger window
expect_plot_readable
# A text written in one go stays as written, its words not spread over the wider window; the
# dotted grid lines and the short ticks are left out of the art.
for text in "Name    : QUARTZ SAND" "Lamda   = 1.5406"; do
  wait_until shows "$text" || fail "at 130 x 40 the plot lacks '$text' as written"
done
screen | grep -q '[┈┊┄┆]' && fail "the plot shows dotted lines"
T resize-window -t e2e -x 100 -y 30
expect_row 27 "1: 2theta"
expect_row 28 "Esc: exit"

keys Right                        # the next line is highlighted and described on row 7
wait_for "26.6"
wait_gone "20.8590"
keys 5                            # the plot file, under the proposed name
wait_for "HP4"
keys Enter
plot_file_written() { [ "$(head -c 3 "$WORK/DEMO1.HP4" 2>/dev/null)" == "IN;" ]; }
wait_until plot_file_written || fail "DEMO1.HP4 was not written"

keys Escape
wait_for "Sample Data Manuplation"
menu_bar_back() { [ "$(row 25)" == "$menu_bar" ]; }
wait_until menu_bar_back || fail "the menu bar came back as '$(row 25)'"
wait_until no_symbols_left || fail "symbols of the plot are left on the text screen"
for r in 26 27 28 29 30; do [ -z "$(row $r)" ] || fail "row $r outside the console is '$(row $r)'"; done

keys q Enter
wait_for "TOLVAR program can preform"
keys 4
wait_for "EXIT=0"
expect_terminal_restored
echo "graphics symbols journey: ok"
