#!/usr/bin/env bash
# The real window answers while the sound system is stuck, and 終わり ends
# the program: a click moves a piece and a menu opens, each within 1 s of
# the press, and at most one line reaches stderr.
#   hang:  a PulseAudio socket that accepts and never answers
#   block: ALSA writing into a pipe that nobody reads
#
# usage: tools/with-xvfb.sh bash xvfb_sound_stuck.sh hang|block PROGRAM SOLVER
set -euo pipefail
[ -n "${XVFB_TRACE:-}" ] && set -x

mode=$1
program=$2
solver=$3
. "$(dirname "$0")/../support/game_run.sh"
listener=""
trap 'exec 3>&- 2>/dev/null || true; [ -n "$listener" ] && kill "$listener" 2>/dev/null; cleanup' EXIT

fail() {
  echo "FAIL ($mode): $*" >&2
  [ -f "$work/game.err" ] && sed 's/^/program: /' "$work/game.err" >&2
  exit 1
}
. "$(dirname "$0")/../support/wait_for.sh"
. "$(dirname "$0")/../support/screen.sh"
[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# within MS COMMAND...: the command succeeds before MS milliseconds pass.
within() {
  local end=$(($(now_ms) + $1))
  shift
  until "$@"; do
    [ "$(now_ms)" -ge $end ] && return 1
    sleep 0.02
  done
}

case $mode in
  hang)
    # Accepts every connection and never reads or answers.
    python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
held = []
open(sys.argv[1] + ".ready", "w").close()
while True:
    held.append(s.accept()[0])
' "$work/pulse" &
    listener=$!
    wait_for 10 test -e "$work/pulse.ready" || fail "the silent sound server did not start"
    export SDL_AUDIODRIVER=pulseaudio PULSE_SERVER=unix:$work/pulse
    ;;
  block)
    # The pipe held open for reading here, and never read: ALSA's writes
    # fill it and then wait for good.
    mkfifo "$work/pipe"
    exec 3<>"$work/pipe"
    mkdir -p "$work/home"
    cat >"$work/home/.asoundrc" <<ALSA
pcm.!default {
  type file
  slave.pcm "null"
  file "$work/pipe"
  format "raw"
}
ALSA
    export SDL_AUDIODRIVER=alsa HOME=$work/home
    ;;
  *) fail "no mode $mode" ;;
esac

start_game "$program" || fail "the window did not appear"
win=$(windows_named KOMAYUKI | first)
wait_for 10 placed_canvas || fail "no canvas below the menu bar"
ox=$wx
oy=$(canvas_top)
menu_y=$(((wy + oy) / 2))
[ "$menu_y" -ge 0 ] || menu_y=1
sx() { echo $((ox + ($1 * 2 + 15) / 30)); }
sy() { echo $((oy + ($1 * 2 + 15) / 30)); }

# GAME → スタート → １面, each menu open within 1 s of its click.
xdotool mousemove $((wx + 18)) "$menu_y" click 1
within 1000 new_window_of komayuki "" >/dev/null || fail "GAME did not open within 1 s"
game_menu=$(new_window_of komayuki "")
click_item "$game_menu" 1 2
within 1000 new_window_of komayuki "$game_menu" >/dev/null || fail "スタート did not open within 1 s"
click_item "$(new_window_of komayuki "$game_menu")" 1 7
wait_for 20 is_pixel "$(sx $((-100 + 560 * 5 + 280)))" "$(sy 430)" "255 0 0" ||
  fail "round 1 did not open"

# The first move of the solution: its sound is the first the program
# plays. The piece stands on its new cell within 1 s of the second click.
read -r a b c d < <(solution_moves "$solver" 1 | first)
moved() {
  shot
  convert "$work/shot.png" -crop "16x16+$(($(centre_x "$c") - 8))+$(($(centre_y "$d") - 8))" txt:- |
    grep '#FFFF80' >/dev/null
}
moved && fail "cell ($c, $d) shows a piece before the move"
xdotool mousemove "$(centre_x "$a")" "$(centre_y "$b")" click 1
sleep 0.3
xdotool mousemove "$(centre_x "$c")" "$(centre_y "$d")" click 1
within 1000 moved || fail "the piece did not move within 1 s"

# After the sound: the menu bar still answers, and 終わり ends the program.
sleep 0.5
popups=$(new_window_of komayuki "" || true)
xdotool mousemove $((wx + 18)) "$menu_y" click 1
within 1000 new_window_of komayuki "$popups" >/dev/null || fail "GAME did not open within 1 s after the sound"
click_item "$(new_window_of komayuki "$popups")" 2 2
game_exits 5 "終わり did not end the program"
lines=$(grep -vc 'XDG_RUNTIME_DIR' "$work/game.err" || true)
[ "$lines" -le 1 ] || fail "$lines lines on stderr"
echo "the window answered while the sound device was stuck ($mode); 終わり ended it"
