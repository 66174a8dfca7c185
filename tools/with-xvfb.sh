#!/usr/bin/env bash
# Runs a command against an Xvfb display of its own (1920 x 1080 unless
# KOMAYUKI_SCREEN says otherwise), with no window manager,
# on Qt's xcb platform. Tests and benchmarks share it.
# usage: with-xvfb.sh COMMAND [ARGS...]
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it once it accepts
# connections, so runs started side by side never share a display.
Xvfb -displayfd 3 -screen 0 ${KOMAYUKI_SCREEN:-1920x1080x24} -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$work/display" ] || {
  echo "FAIL: Xvfb did not start" >&2
  sed 's/^/Xvfb: /' "$work/xvfb.log" >&2
  exit 1
}

export DISPLAY=":$(tr -d '[:space:]' <"$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY
status=0
"$@" || status=$?
exit $status
