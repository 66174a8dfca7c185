#!/usr/bin/env bash
# The real program under Xvfb, its window destroyed by `xdotool windowclose`
# (no close request, the window is simply gone): the process must end by
# itself, with status 0, idle and with a message box open.
#
# usage: tools/with-xvfb.sh bash xvfb_windowclose.sh PROGRAM
set -euo pipefail

program=$1
work=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game.err" ] && sed 's/^/program: /' "$work/game.err" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

# The first visible window named exactly $1, waiting up to 20 s.
window_named() {
  local w
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
      [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w" && return 0
    done
    sleep 0.1
  done
  return 1
}

for when in idle box; do
  "$program" 2>"$work/game.err" &
  game_pid=$!
  window=$(window_named KOMAYUKI) || fail "$when: no window"
  if [ "$when" = box ]; then
    # A press on the board before a game: the start message, a modal box.
    sleep 0.5
    xdotool mousemove --window "$window" 200 200 click 1
    window_named "開始" >/dev/null || fail "$when: no message box"
  fi
  xdotool windowclose "$window"
  ended=""
  for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || {
      ended=1
      break
    }
    sleep 0.1
  done
  [ -n "$ended" ] || fail "$when: the program lives on 5 s after its window was destroyed"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "$when: exit status $status"
  echo "$when: the program ended with status 0"
done
echo "PASS"
