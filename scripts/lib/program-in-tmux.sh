# Shared by the journeys, the interactive benchmark and the load check, which drive the program in
# a tmux server of their own. Sourced; the caller defines `keys` and `wait_for` for its session.

# Writes an executable wrapper at $1 that notes its process id in $2 and runs the program $3: the
# caller then knows the process it started and signals or waits for that one alone.
write_program_wrapper() {
  printf '#!/bin/sh\necho $$ >"%s"\nexec "%s" "$@"\n' "$2" "$3" >"$1"
  chmod +x "$1"
}

# The start time of process $1 (in clock ticks since boot), or nothing once it has ended: a
# process is known by its id and its start time, since an id is given again to a later process.
started_at() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 0
  # shellcheck disable=SC2086  # the fields after the command name, split at blanks
  set -- ${stat##*) }
  [ "$1" != Z ] && echo "${20}"
  return 0
}

# A generated data base of $3 phases at $2 and a mixture sample MIX.DI beside it of three of its
# phases, 50 : 30 : 20, spread over the base; $1 is tolvar-gen.
make_mixture() {
  local gen="$1" db="$2" n="$3"
  "$gen" database "$n" "$db" >/dev/null
  id_at() { sed -n "$(($1 * 5 + 1)){s/\r\$//;p;q}" "$db"; }
  "$gen" sample "$db" "$(dirname "$db")/MIX.DI" "$(id_at $((n / 7))):50" "$(id_at $((n / 2))):30" \
    "$(id_at $((n * 6 / 7))):20" >/dev/null
}

# From the main menu to the parameters screen of an identification: procedure $1 (3 is fully
# automatic), sample $2, data base $3.
start_identification() {
  keys 3
  wait_for "Type of Identification and Quantification procedures"
  keys "$1"
  wait_for "Input Data Procedure"
  keys "$2" Enter
  keys o Enter
  keys "$3" Enter
  wait_for "Set TOLVAR98 program Parameters"
}

# True when the screen of tmux session $1 shows the text $2 (the caller defines T for its server).
screen_shows() { T capture-pane -p -t "$1" | grep -qF -- "$2"; }

# Waits until the screen of session $1 shows $3; after $2 seconds gives up, with the screen on
# stderr, and ends the script.
wait_for_screen_text() {
  local deadline=$((SECONDS + $2))
  until screen_shows "$1" "$3"; do
    [ $SECONDS -lt "$deadline" ] || { echo "did not see: $3" >&2; T capture-pane -p -t "$1" >&2; exit 1; }
    sleep 0.05
  done
}
