#!/usr/bin/env bash
# Plays round 1 in the real program under Xvfb: GAME → スタート → １面 through
# the menu, the shortest solution clicked at cell centres, the clear box found
# by its title and closed, a screenshot checked, then GAME → 終わり.
#
# usage: tools/with-xvfb.sh bash xvfb_round.sh PROGRAM SOLVER [SCREENSHOT.png]
# With a third argument the window is also saved there once round 1 is open.
set -euo pipefail
[ -n "${XVFB_TRACE:-}" ] && set -x

program=$1
solver=$2
keep=${3:-}
. "$(dirname "$0")/../support/game_run.sh"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/komayuki-xvfb-failure.png" &&
    echo "last screenshot: ${TMPDIR:-/tmp}/komayuki-xvfb-failure.png" >&2
  [ -f "$work/game.err" ] && sed 's/^/program: /' "$work/game.err" >&2
  exit 1
}

. "$(dirname "$0")/../support/wait_for.sh"

# --- the display, started by tools/with-xvfb.sh ----------------------------
[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

# --- helpers on the screen --------------------------------------------------
. "$(dirname "$0")/../support/screen.sh"
# Qt's popup menus are windows of the program's class without a title; the
# first visible one not in the list $1 is new.
new_popup() { new_window_of komayuki "$1"; }
visible_popups() { new_popup "" || true; }

# --- the program --------------------------------------------------------------
start_game "$program" || fail "the window did not appear"
win=$(windows_named KOMAYUKI | first)
read -r wx wy ww wh < <(geometry "$win")
echo "window at $wx,$wy size ${ww}x$wh"
[ "$ww" -gt 500 ] && [ "$wh" -gt 450 ] || fail "window size ${ww}x$wh"

wait_for 10 placed_canvas || fail "no canvas below the menu bar"
ox=$wx
oy=$(canvas_top)
menu_y=$(((wy + oy) / 2))
[ "$menu_y" -ge 0 ] || menu_y=1
echo "canvas at $ox,$oy"

# Screen point of a twips position; the same rounding as the program's.
sx() { echo $((ox + ($1 * 2 + 15) / 30)); }
sy() { echo $((oy + ($1 * 2 + 15) / 30)); }

# The opening screen: cell (1, 1)'s green outline corner, the banner's field.
wait_for 10 is_pixel "$(sx 460)" "$(sy 430)" "0 128 0" || fail "cell (1,1) corner not green"
[ "$(pixel "$(sx 6200)" "$(sy 300)")" = "255 255 128" ] ||
  fail "banner corner is $(pixel "$(sx 6200)" "$(sy 300)")"

# --- GAME → スタート → １面 ------------------------------------------------------
xdotool mousemove $((wx + 18)) "$menu_y" click 1
wait_for 5 new_popup "" >/dev/null || fail "GAME did not open"
game_menu=$(new_popup "")
click_item "$game_menu" 1 2
wait_for 5 new_popup "$game_menu" >/dev/null || fail "スタート did not open"
start_menu=$(new_popup "$game_menu")
click_item "$start_menu" 1 7

# Round 1's goal is cell (5, 1): its top edge turns red once the round is open.
wait_for 20 is_pixel "$(sx $((-100 + 560 * 5 + 280)))" "$(sy 430)" "255 0 0" ||
  fail "round 1 did not open (goal outline not red)"
if [ -n "$keep" ]; then
  sleep 1
  import -window root -crop "$((ww + (wx < 0 ? wx : 0)))x$((wh + (wy < 0 ? wy : 0)))+0+0" "$keep"
fi

# --- the shortest solution, clicked at cell centres ---------------------------
play_solution "$solver" 1

# --- the clear box, by its title ----------------------------------------------
wait_for 60 has_window "  ROUND" || fail "no clear box"
box=$(windows_named "  ROUND" | first)
shot
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^  ROUND\$' >/dev/null 2>&1" ||
  fail "the clear box did not close"

# Round 2 follows at once: the piece that its solution moves first stands on
# its cell, which was background in round 1.
read -r _ _ first_x first_y _ < <("$solver" 2 | sed -nE 's/^ *1\. *([A-Z]+) *\(([0-9]), ([0-9])\).*/\1 \1 \2 \3 x/p')
piece_shown() {
  shot
  # Read to the end: grep -q would stop convert early, and pipefail count it.
  convert "$work/shot.png" -crop "16x16+$(($(centre_x "$first_x") - 8))+$(($(centre_y "$first_y") - 8))" txt:- |
    grep '#FFFF80' >/dev/null
}
wait_for 30 piece_shown || fail "round 2 did not open after the clear"
[ "$(pixel "$(sx 6200)" "$(sy 300)")" = "255 255 128" ] || fail "banner overdrawn"

# --- GAME → 終わり --------------------------------------------------------------
popups=$(visible_popups)
xdotool mousemove $((wx + 18)) "$menu_y" click 1
wait_for 5 new_popup "$popups" >/dev/null || fail "GAME did not open the second time"
click_item "$(new_popup "$popups")" 2 2
game_exits 10 "終わり did not end the program"
if [ -s "$work/game.err" ]; then
  lines=$(grep -vc 'XDG_RUNTIME_DIR' "$work/game.err" || true)
  [ "$lines" -le 1 ] || fail "$lines lines on stderr"
fi
echo "round 1 played to its clear; exit status 0"
