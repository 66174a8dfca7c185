#!/usr/bin/env bash
# A monkey on the real window under Xvfb: random presses of every button on
# the canvas and the menu bar, random picks in the menus it opens, now and
# then round 1 played along its shortest solution (so that rounds are
# cleared), every message box closed, for SECONDS seconds. Then GAME → 終わり.
# It prints the clicks, the boxes, the rounds cleared, the RSS at start, at
# most and at the end, the longest time the window took to answer a press
# on the figure (from the press to its box), and the exit status of 終わり.
#
# usage: tools/with-xvfb.sh bash monkey.sh PROGRAM SOLVER [SECONDS] [SEED]
set -euo pipefail

program=$1
solver=$2
seconds=${3:-60}
seed=${4:-$$}
RANDOM=$seed
. "$(dirname "$0")/../tests/support/game_run.sh"
fail() {
  echo "monkey: FAIL: $*" >&2
  import -window root "${TMPDIR:-/tmp}/komayuki-monkey-failure.png" 2>/dev/null &&
    echo "screen: ${TMPDIR:-/tmp}/komayuki-monkey-failure.png" >&2
  for w in $(xdotool search --onlyvisible --class komayuki 2>/dev/null); do
    echo "window $w: '$(xdotool getwindowname "$w" 2>/dev/null)' $(geometry "$w")" >&2
  done
  [ -f "$work/game.err" ] && sed 's/^/program: /' "$work/game.err" | tail -20 >&2
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

. "$(dirname "$0")/../tests/support/wait_for.sh"
. "$(dirname "$0")/../tests/support/screen.sh"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status"; }
alive() { kill -0 "$game_pid" 2>/dev/null; }

# The program's other visible windows: message boxes have a title of their
# own, popup menus carry the program's name. Sets `boxes` ("id:title") and
# `popups` (ids).
scan() {
  boxes=() popups=()
  local w name
  for w in $(xdotool search --onlyvisible --class komayuki 2>/dev/null); do
    [ "$w" = "$win" ] && continue
    name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
    case $name in
      "" | komayuki) popups+=("$w") ;;
      *) boxes+=("$w:$name") ;;
    esac
  done
}

n_clicks=0 n_boxes=0 n_cleared=0 n_menus=0 n_solutions=0 longest_ms=0
declare -A seen_box=()

# Closes every open box with Return, counting each box once.
close_boxes() {
  local tries=0 entry w name
  while :; do
    scan
    [ ${#boxes[@]} -eq 0 ] && return 0
    for entry in "${boxes[@]}"; do
      w=${entry%%:*} name=${entry#*:}
      if [ -z "${seen_box[$w]:-}" ]; then
        seen_box[$w]=1
        n_boxes=$((n_boxes + 1))
        [ "$name" = "  ROUND" ] && n_cleared=$((n_cleared + 1))
      fi
      # A real key press: Return sent to the window (XSendEvent) closes
      # the box but leaves Qt taking no clicks until the next real key.
      xdotool windowfocus --sync "$w" 2>/dev/null || true
      xdotool key Return 2>/dev/null || true
    done
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "a box does not close"
    sleep 0.02
    alive || fail "the program died while boxes were open"
  done
}
close_popups() {
  scan
  [ ${#popups[@]} -eq 0 ] && return 0
  xdotool key Escape Escape Escape 2>/dev/null || true
  sleep 0.02
}
# Waits until `scan` finds a new popup; prints it.
new_popup() {
  local before=" $* " p
  for _ in $(seq 100); do
    scan
    for p in "${popups[@]}"; do
      case $before in *" $p "*) ;; *)
        echo "$p"
        return 0
        ;;
      esac
    done
    sleep 0.02
  done
  return 1
}
click_at() { # x y button; the window may stand a little off the screen
  xdotool mousemove $(($1 < 0 ? 0 : $1)) $(($2 < 0 ? 0 : $2)) click "$3"
  n_clicks=$((n_clicks + 1))
}
pick_item() { # popup, item, of items: click_item, counted
  click_item "$@"
  n_clicks=$((n_clicks + 1))
}

# Opens GAME; prints the popup. Nothing when it did not open.
open_game() {
  close_popups
  click_at $((wx + 18)) "$menu_y" 1
  new_popup
}
pick_round() { # 1 to 7
  local game start
  game=$(open_game) || return 0
  pick_item "$game" 1 2
  start=$(new_popup "$game") || return 0
  pick_item "$start" "$1" 7
  n_menus=$((n_menus + 1))
}

# --- the program ---------------------------------------------------------------
"$program" >/dev/null 2>"$work/game.err" &
game_pid=$!
wait_for 20 has_window KOMAYUKI || fail "no window"
win=$(windows_named KOMAYUKI | tail -n 1)
sleep 1
read -r wx wy ww wh < <(geometry "$win")
canvas_y=$(canvas_top) || fail "no canvas below the menu bar"
menu_y=$(((wy + canvas_y) / 2))
[ "$menu_y" -ge 1 ] || menu_y=1
sx() { echo $((wx + ($1 * 2 + 15) / 30)); }
sy() { echo $((canvas_y + ($1 * 2 + 15) / 30)); }
mapfile -t solution < <(solution_moves "$solver" 1)
[ ${#solution[@]} -gt 0 ] || fail "no solution from $solver"

rss_start=$(rss_kib) rss_max=$rss_start

# The time from a press on the figure to its box "やめてください！". A box
# that input still waiting in the program opens first is closed, and the
# press is made again.
probe() {
  local t0 entry start
  start=$(now_ms)
  while :; do
    close_popups
    close_boxes
    t0=$(now_ms)
    click_at "$(sx 7100)" "$(sy 2500)" 1
    while [ $(($(now_ms) - t0)) -lt 5000 ]; do
      scan
      for entry in "${boxes[@]}"; do
        [ "${entry#*:}" = "やめてください！" ] || continue
        local took=$(($(now_ms) - t0))
        [ "$took" -gt "$longest_ms" ] && longest_ms=$took
        close_boxes
        return 0
      done
      [ ${#boxes[@]} -gt 0 ] && break
      sleep 0.005
    done
    if [ $(($(now_ms) - start)) -gt 30000 ]; then
      fail "no answer to a press on the figure for 30 s"
    fi
  done
}

end=$((SECONDS + seconds))
actions=0
while [ $SECONDS -lt $end ]; do
  alive || fail "the program died"
  roll=$((RANDOM % 100))
  if [ $roll -lt 60 ]; then # a press anywhere on the canvas, any button
    close_popups
    click_at $((wx + RANDOM % ww)) $((canvas_y + RANDOM % (wy + wh - canvas_y))) $((1 + RANDOM % 3))
  elif [ $roll -lt 70 ]; then # a press on the menu bar: GAME, 最初から, その他 or nothing
    close_popups
    click_at $((wx + RANDOM % 200)) "$menu_y" 1
    n_menus=$((n_menus + 1))
  elif [ $roll -lt 78 ]; then # inside a popup that is open, never on 終わり
    scan
    if [ ${#popups[@]} -gt 0 ]; then
      p=${popups[$((RANDOM % ${#popups[@]}))]}
      read -r _ _ _ ph < <(geometry "$p" 2>/dev/null) || continue
      if [ "$ph" -gt 80 ]; then pick_item "$p" $((1 + RANDOM % 7)) 7; else pick_item "$p" 1 2; fi
      n_menus=$((n_menus + 1))
    fi
  elif [ $roll -lt 88 ]; then
    pick_round $((1 + RANDOM % 7))
  elif [ $roll -lt 93 ]; then # round 1 from its start along its solution
    pick_round 1
    close_boxes
    sleep 0.3
    for move in "${solution[@]}"; do
      read -r a b c d <<<"$move"
      click_at "$(centre_x "$a")" "$(centre_y "$b")" 1
      click_at "$(centre_x "$c")" "$(centre_y "$d")" 1
    done
    n_solutions=$((n_solutions + 1))
    sleep 1
  else
    probe
  fi
  close_boxes
  r=$(rss_kib) || fail "the program died"
  [ "$r" -gt "$rss_max" ] && rss_max=$r
  actions=$((actions + 1))
done
probe
close_popups
close_boxes
rss_end=$(rss_kib)
hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$game_pid/status")
[ "$hwm" -gt "$rss_max" ] && rss_max=$hwm

# --- GAME → 終わり ---------------------------------------------------------------
game=$(open_game) || fail "GAME does not open at the end"
pick_item "$game" 2 2
for _ in $(seq 100); do
  alive || break
  sleep 0.1
done
alive && fail "終わり did not end the program"
status=0
wait "$game_pid" || status=$?
game_pid=""

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
echo
echo "Monkey on the real window, ${seconds} s, seed $seed"
echo "  actions:             $actions"
echo "  clicks:              $n_clicks"
echo "  menu picks:          $n_menus"
echo "  solution runs:       $n_solutions"
echo "  message boxes:       $n_boxes"
echo "  rounds cleared:      $n_cleared"
echo "  RSS start/max/end:   $(mib "$rss_start") / $(mib "$rss_max") / $(mib "$rss_end") MiB"
echo "  longest answer:      ${longest_ms} ms (a press on the figure until its box)"
echo "  exit status of 終わり: $status"
[ "$status" -eq 0 ] || exit 1
