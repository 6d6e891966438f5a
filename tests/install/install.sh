#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the program runs from there, the manual page is in
# place and formats without a warning, and every demo file is there.
set -euo pipefail
BUILD_DIR="$1"
SOURCE_DIR="$2"
PREFIX="$(mktemp -d)"
trap 'rm -rf "$PREFIX"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null

[ -x "$PREFIX/bin/tolvar" ] || fail "bin/tolvar is not installed"
"$PREFIX/bin/tolvar" --version | grep -q '^tolvar ' || fail "the installed program does not run"
page="$PREFIX/share/man/man1/tolvar.1"
[ -f "$page" ] || fail "share/man/man1/tolvar.1 is not installed"
(cd "$SOURCE_DIR/examples" && find . -type f) | while read -r f; do
  cmp -s "$SOURCE_DIR/examples/$f" "$PREFIX/share/tolvar/examples/$f" || fail "examples/$f is not installed"
done

# The page formats without a warning (man(1) when installed, else groff), has its sections, and
# describes every command that the program's usage names.
if command -v man >/dev/null; then
  text="$(MANWIDTH=80 man --warnings -l "$page" 2>"$PREFIX/format.err")" || fail "man -l cannot format the page"
elif command -v groff >/dev/null; then
  text="$(groff -man -ww -Tutf8 "$page" 2>"$PREFIX/format.err" | sed 's/.\x08//g')" || fail "groff cannot format the page"
else
  echo "install: ok (neither man nor groff: the manual page was not formatted)"
  exit 0
fi
[ ! -s "$PREFIX/format.err" ] || fail "warnings formatting the manual page: $(cat "$PREFIX/format.err")"
for section in NAME SYNOPSIS DESCRIPTION KEYS COMMANDS ENVIRONMENT FILES "EXIT STATUS" SIGNALS; do
  grep -q "^$section" <<<"$text" || fail "the formatted page has no $section section"
done
grep -q "TOLVAR_GRAPHICS" <<<"$text" || fail "the page does not name TOLVAR_GRAPHICS"
commands="$("$PREFIX/bin/tolvar" --help | sed -nE 's/^(usage:)? *tolvar ([a-z][a-z-]*).*/\2/p')"
[ -n "$commands" ] || fail "the usage names no command"
for command in $commands; do
  grep -q "^       $command " <<<"$text" || fail "the manual page does not describe the command $command"
done
echo "install: ok"
