# Sourced by the scripts that start the game on a display: a scratch
# folder $work (in KOMAYUKI_SCRATCH where that is set) and the game's
# process $game_pid, both gone when the script ends.
work=$(mktemp -d -p "${KOMAYUKI_SCRATCH:-${TMPDIR:-/tmp}}")
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# game_exits SECONDS WHAT: the game ends within the seconds with status 0;
# otherwise the caller's fail, with WHAT or the status.
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
game_exits() {
  local status=0
  wait_for "$1" game_gone || fail "$2"
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
}
# start_game PROGRAM: the game on the display, its output in $work, its
# window up within 20 s. A program that could not reach the display that
# had just answered is started once more: seen in about one run of .ci/run
# in three, from the test's X server, not the game; said on stderr.
shown_or_gone() { has_window KOMAYUKI || game_gone; }
start_game() {
  local try
  for try in 1 2; do
    "$1" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    wait_for 20 shown_or_gone
    has_window KOMAYUKI && return 0
    game_gone && grep -q 'could not connect to display' "$work/game.err" || return 1
    echo "the program found no display ($DISPLAY): started again" >&2
  done
  return 1
}
