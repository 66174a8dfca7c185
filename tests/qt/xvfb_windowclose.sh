#!/usr/bin/env bash
# The real program under Xvfb, its window destroyed by `xdotool windowclose`
# (no close request, the window is simply gone): the process must end by
# itself, with status 0, idle and with a message box open.
#
# usage: tools/with-xvfb.sh bash xvfb_windowclose.sh PROGRAM
set -euo pipefail

program=$1
. "$(dirname "$0")/../support/game_run.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game.err" ] && sed 's/^/program: /' "$work/game.err" >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

. "$(dirname "$0")/../support/wait_for.sh"
. "$(dirname "$0")/../support/screen.sh"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }

for when in idle box; do
  "$program" 2>"$work/game.err" &
  game_pid=$!
  wait_for 20 has_window KOMAYUKI || fail "$when: no window"
  window=$(windows_named KOMAYUKI | first)
  if [ "$when" = box ]; then
    # A press on the board before a game: the start message, a modal box.
    sleep 0.5
    xdotool mousemove --window "$window" 200 200 click 1
    wait_for 20 has_window "開始" || fail "$when: no message box"
  fi
  xdotool windowclose "$window"
  wait_for 5 ended || fail "$when: the program lives on 5 s after its window was destroyed"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "$when: exit status $status"
  echo "$when: the program ended with status 0"
done
echo "PASS"
