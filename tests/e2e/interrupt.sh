#!/usr/bin/env bash
# Ctrl-C at a menu and SIGTERM at a key wait both leave the terminal as it was.
source "$(dirname "$0")/lib.sh"

start_program
keys 1
wait_for "Sample Data Manuplation"
keys C-c
wait_for_exit
expect_terminal_restored

keys clear Enter
keys "'$TOLVAR_BIN'" Enter
wait_for "TOLVAR: A Qualitative"
pkill -TERM -f "^$TOLVAR_BIN\$" || fail "no program to stop"
wait_for_exit
expect_terminal_restored
echo "interrupt journey: ok"
