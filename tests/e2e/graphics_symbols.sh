#!/usr/bin/env bash
# A plot in a terminal without image support (tmux): Edit/Diffract drawn as symbol art over the
# whole window, with every label and the key lines readable, also after a resize; the right arrow
# moves the highlight and row 7 follows; "5" writes DEMO1.HP4; Esc gives the sample menu back intact.
source "$(dirname "$0")/lib.sh"
export TOLVAR_GRAPHICS=symbols

cp "$SOURCE_DIR/examples/DEMO1.DI" "$WORK/DEMO1.DI"
start_program
read_sample DEMO1.DI
menu_bar="$(row 25)"

# The plot's lines are drawn in box and block symbols; its texts stay whole. Texts written apart
# are placed apart, each where it scales to, so the checks take them one by one.
symbols='[│─┈┊▁▂▃▄▅▆▇█▉▊▋▌▍▎▏▐▕▔╵╷╹╻┃━]'
expect_plot_readable() {
  for text in "pHaseid : DEMO1" "QUARTZ SAND" "1.5406" "2theta" "d-Space" "Intensity" "20.8590" \
    "Int." "100" "20.00" "30.00" "70.00" "Two-Theta" "(TOLVAR98)" \
    "1: 2theta" "3: Zoom" "4: d-2theta" "6: Shift" "Ins: Insert" "Del: Delete" "Esc: exit"; do
    screen | grep -qF -- "$text" || fail "the plot screen lacks '$text'"
  done
  [ "$(screen | grep -c "$symbols")" -ge 5 ] || fail "the plot is not drawn in symbols"
}

keys e Enter                      # Edit/Diffract
wait_for "Esc: exit"
expect_plot_readable
# Text row r goes to window row floor((r - 1) x 30 / 25) + 1: the key lines 23 and 24 to 27 and 28.
[[ "$(row 27)" == *"1: 2theta"* && "$(row 28)" == *"Esc: exit"* ]] || fail "the key lines are not at their scaled rows"

T resize-window -t e -x 130 -y 40
sleep 0.5
expect_plot_readable
[[ "$(row 37)" == *"Esc: exit"* ]] || fail "after the resize the key line is not on row 37"
# A text written in one go stays as written, its words not spread over the wider window; the
# dotted grid lines and the short ticks are left out of the art.
for text in "Name    : QUARTZ SAND" "Lamda   = 1.5406"; do
  screen | grep -qF -- "$text" || fail "at 130 x 40 the plot lacks '$text' as written"
done
screen | grep -q '[┈┊┄┆]' && fail "the plot shows dotted lines"
T resize-window -t e -x 100 -y 30
sleep 0.5

keys Right                        # the next line is highlighted and described on row 7
wait_for "26.6"
screen | grep -qF "20.8590" && fail "row 7 still describes the first line"
keys 5                            # the plot file, under the proposed name
wait_for "HP4"
keys Enter
for _ in $(seq 50); do [ -s "$WORK/DEMO1.HP4" ] && break; sleep 0.1; done
[ "$(head -c 3 "$WORK/DEMO1.HP4")" == "IN;" ] || fail "DEMO1.HP4 was not written"

keys Escape
wait_for "Sample Data Manuplation"
[ "$(row 25)" == "$menu_bar" ] || fail "the menu bar came back as '$(row 25)'"
[ "$(screen | grep -c "$symbols")" -eq 0 ] || fail "symbols of the plot are left on the text screen"
for r in 26 27 28 29 30; do [ -z "$(row $r)" ] || fail "row $r outside the console is '$(row $r)'"; done

keys q Enter
wait_for "TOLVAR program can preform"
keys 4
wait_for "EXIT=0"
expect_terminal_restored
echo "graphics symbols journey: ok"
