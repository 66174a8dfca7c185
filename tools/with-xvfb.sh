#!/usr/bin/env bash
# Runs a command against an Xvfb display of its own (1920 x 1080 unless
# KOMAYUKI_SCREEN says otherwise), with no window manager
# unless --wm asks for Openbox, on Qt's xcb platform. Tests and benchmarks
# share it. Wine wants a window manager: without one it waits 2 s for each
# window it hides to be withdrawn.
# usage: with-xvfb.sh [--wm] COMMAND [ARGS...]
set -euo pipefail
wm=0
[ "${1:-}" = --wm ] && { wm=1; shift; }

work=$(mktemp -d)
xvfb_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# KOMAYUKI_FRAMEBUFFER=1 keeps the screen in a file the command can watch,
# named by the same variable (the start-up benchmark times drawing by it).
framebuffer=""
if [ "${KOMAYUKI_FRAMEBUFFER:-}" = 1 ]; then
  framebuffer="-fbdir $work"
  export KOMAYUKI_FRAMEBUFFER=$work/Xvfb_screen0
fi

# Xvfb picks a free display number itself and writes it once it accepts
# connections, so runs started side by side never share a display. Many
# servers starting and stopping at once can still race for a number and
# lose it; a server that does not answer is started again. -noreset: by
# default the server resets when its last client leaves (the check below
# is one), and a program connecting meanwhile found no display.
answers() { xprop -root -display "$1" >/dev/null 2>&1; }
start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 ${KOMAYUKI_SCREEN:-1920x1080x24} -nolisten tcp $framebuffer 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$work/display" ] || return 1
  local display
  display=":$(tr -d '[:space:]' <"$work/display")"
  for _ in $(seq 50); do
    answers "$display" && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
# A window manager that names itself on the root window manages the screen.
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_wm() {
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    wm_running && return 0
    kill -0 "$wm_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Runs start function $2 up to three times, stopping between tries the
# process whose pid is in variable $3; at the last failure, says so with
# the log $4 and ends the run.
three_tries() {
  local what=$1 start=$2 pid_var=$3 log=$4
  for _ in 1 2 3; do
    "$start" && return 0
    kill "${!pid_var}" 2>/dev/null || true
    wait "${!pid_var}" 2>/dev/null || true
  done
  echo "FAIL: $what did not start" >&2
  sed "s/^/$what: /" "$log" >&2
  exit 1
}

three_tries Xvfb start_xvfb xvfb_pid "$work/xvfb.log"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY
if [ "$wm" = 1 ]; then
  command -v openbox >/dev/null || { echo "FAIL: openbox is missing (tools/install-deps.sh)" >&2; exit 1; }
  three_tries openbox start_wm wm_pid "$work/wm.log"
fi
status=0
"$@" || status=$?
exit $status
