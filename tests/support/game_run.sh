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
