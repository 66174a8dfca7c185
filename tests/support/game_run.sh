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
