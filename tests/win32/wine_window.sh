#!/usr/bin/env bash
# The real KOMAYUKI.exe under Wine on an Xvfb display of its own (no window
# manager: Wine draws the menu bar inside the window's X window and opens
# its menus as X windows of their own).
#
# usage: tools/with-xvfb.sh bash wine_window.sh MODE PROGRAM [TOOL]
#   round PROGRAM SOLVER    GAME → スタート → １面 through the menu bar, round 1
#                           played to its clear at cell centres, the clear box
#                           closed, round 2 seen to start, GAME → 終わり, status 0
#   box-keys PROGRAM SOLVER round 1 by keys: a first Return only shows the
#                           cursor, Escape cancels after the menu bar's
#                           その他, the refusal box answered by Return, Space,
#                           Escape, a double Return and a held Return, and
#                           F10 ▸ → ▸ Return: no key of theirs reaches the board
#   pixels PROGRAM CANVAS   the client area after start-up and after the
#                           round-1 start equals the desktop canvas of the same
#                           state outside the text areas
#   bad-input PROGRAM SOLVER  no WAV beside the program, no audio driver, no
#                           replacement for the window font: the game goes on,
#                           silent, with a stand-in font and no box of its own
#   close PROGRAM CLOSER    with a piece selected in round 1, the close box's
#                           request ends the program at once, status 0
#   close-at-WHEN PROGRAM SOLVER  the window manager's close request (the
#                           title bar's x) WHEN = clear-0, clear-150: that many
#                           ms after the click that clears round 1, in its
#                           blink (the blink and the round display take 14
#                           frames, about 0.23 s); start: 0.2 s into the round
#                           start's transition; clear-box: while the clear box
#                           is open, which ignores it, then 0.2 s into round
#                           2's opening. Status 0 within 3 s, no process left
#   destroy-WHEN PROGRAM SOLVER  the same with the window's X window destroyed
#                           by another client (idle, clear-150, start, box):
#                           the process ends within 3 s, no process left
#   dpi-N PROGRAM CANVAS    at N pixels per inch, round 1 started: the whole
#                           scene shows and the canvas covers the client area
#                           (at a whole factor as exact blocks equal to the
#                           desktop canvas); a press at the centre of each
#                           piece's cell and just inside its four edges
#                           selects that cell alone, a right press cancels
# WINEPREFIX names the prefix (bad-input and dpi work on a linked copy);
# KOMAYUKI_SHOT_DIR, where set, keeps dpi's screenshot as win32-N.png.
# Closing a message box takes Wine about 2 s here: with no window manager
# it waits that long for the box's window to be withdrawn.
set -euo pipefail
[ -n "${XVFB_TRACE:-}" ] && set -x

mode=$1
program=$(realpath "$2")
tool=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../tools/wine-run.sh
work=$(mktemp -d -p "${KOMAYUKI_SCRATCH:-${TMPDIR:-/tmp}}")
game_pid=""
export WINEPREFIX=${WINEPREFIX:?WINEPREFIX must name the prefix}

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  # Nothing of this run stays behind in the prefix.
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/komayuki-wine-failure.png" &&
    echo "last screenshot: ${TMPDIR:-/tmp}/komayuki-wine-failure.png" >&2
  [ -f "$work/game.err" ] && grep -v '^$' "$work/game.err" | tail -20 | sed 's/^/program: /' >&2
  exit 1
}

. "$(dirname "$0")/../support/wait_for.sh"

[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"
[ -f "$program" ] || fail "no program at $program"
[ -x "$tool" ] || fail "no $tool: build the native tree first (make build)"
for t in xdotool xwininfo import convert wine wineserver; do
  command -v "$t" >/dev/null || fail "$t is missing (tools/install-deps.sh)"
done

# --- the prefix -------------------------------------------------------------
# The first Wine process of a prefix starts its desktop process on its own
# display; one left from a run without a display would keep every window
# of this run off the screen. Each test runs in a copy of its own.
wineserver -k 2>/dev/null || true
# A copy of the prefix for one run, its files linked, its registry its own.
private_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] || fail "no prefix at $WINEPREFIX"
  local copy=$work/prefix reg
  cp -al "$WINEPREFIX" "$copy"
  for reg in "$copy"/*.reg; do
    rm "$reg"
    cp "$WINEPREFIX/$(basename "$reg")" "$reg"
  done
  export WINEPREFIX=$copy
}
# Device pixels per canvas pixel, in hundredths; scale: the whole factor
# where the canvas is shown in blocks, else the factor rounded up.
f100=100
scale=1
case $mode in
  bad-input)
    # Without the replacement of the window font and without audio drivers.
    private_prefix
    WINEDEBUG=-all wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /f >/dev/null 2>&1 ||
      fail "could not remove the font replacements"
    wineserver -w
    export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d"
    # The program alone, no WAV beside it.
    mkdir "$work/bare"
    cp "$program" "$work/bare/KOMAYUKI.exe"
    program=$work/bare/KOMAYUKI.exe
    ;;
  dpi-*)
    dpi=${mode#dpi-}
    # The screen's own size: the factor is dpi / 96, but 2.5 leaves the
    # window taller than the 1080 rows of the screen and falls back to 2.
    case $dpi in
      96) f100=100 ;; 120) f100=125 ;; 144) f100=150 ;; 168) f100=175 ;; 192) f100=200 ;;
      240) f100=200 ;; *) fail "no factor known for $dpi dpi" ;;
    esac
    scale=$(((f100 + 99) / 100))
    private_prefix
    WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
      >/dev/null 2>&1 || fail "could not set the screen's pixels per inch"
    wineserver -w
    ;;
esac
# The pixel at ($1, $2) is colour $3; smoothing, at a fractional factor,
# blends a third of a neighbour in.
is_near() {
  local tolerance=$((f100 % 100 ? 80 : 0)) want seen i
  shot
  read -r -a want <<<"$3"
  read -r -a seen <<<"$(pixel "$1" "$2")"
  for i in 0 1 2; do
    [ $((seen[i] - want[i])) -le $tolerance ] && [ $((want[i] - seen[i])) -le $tolerance ] || return 1
  done
}
# Device pixels from the client area's edge to canvas pixel $1's block:
# its first, and the one under its centre.
block_start() { echo $((($1 * f100 + 99) / 100)); }
block_middle() { echo $((($1 * 2 + 1) * f100 / 200)); }

# --- helpers on the screen ----------------------------------------------------
. "$(dirname "$0")/../support/screen.sh"
# Visible windows of the program other than its main window: its menus and
# boxes. The first one not in the list $1 is new.
new_window() { new_window_of komayuki.exe "$1"; }
other_windows() {
  xdotool search --onlyvisible --class komayuki.exe 2>/dev/null | grep -vx "$win" | tr '\n' ' ' || true
}
# Names of the visible titled windows other than the main one.
titled_others() {
  local w
  for w in $(xdotool search --onlyvisible --class komayuki.exe 2>/dev/null); do
    [ "$w" = "$win" ] && continue
    local name
    name=$(xdotool getwindowname "$w" 2>/dev/null || true)
    [ -n "$name" ] && echo "$name"
  done
  return 0
}

# --- the program --------------------------------------------------------------
start_program() {
  (cd "$work" && exec bash "$wine_run" "$program") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  wait_for 30 has_window KOMAYUKI || fail "the window did not appear"
  win=$(windows_named KOMAYUKI | first)
  read -r wx wy ww wh < <(geometry "$win")
  echo "window at $wx,$wy size ${ww}x$wh"
  [ "$ww" -gt $((500 * f100 / 100)) ] && [ "$wh" -gt $((450 * f100 / 100)) ] ||
    fail "window size ${ww}x$wh"
  wait_for 10 placed_canvas || fail "no canvas below the menu bar"
  ox=$wx
  oy=$(canvas_top)
  menu_y=$(((wy + oy) / 2))
  [ "$menu_y" -ge 0 ] || menu_y=1
  echo "client area at $ox,$oy"
  # The opening screen: cell (1, 1)'s green outline corner, the banner.
  wait_for 10 is_near "$(sx 460)" "$(sy 430)" "0 128 0" || fail "cell (1,1) corner not green"
  is_near "$(sx 6200)" "$(sy 300)" "255 255 128" ||
    fail "banner corner is $(pixel "$(sx 6200)" "$(sy 300)")"
}
# Screen point of a twips position, with the program's rounding.
sx() { echo $((ox + $(block_middle $((($1 * 2 + 15) / 30))))); }
sy() { echo $((oy + $(block_middle $((($1 * 2 + 15) / 30))))); }

menu_game() {
  local before
  before=$(other_windows)
  xdotool mousemove $((wx + 18 * f100 / 100)) "$menu_y" click 1
  wait_for 5 new_window "$before" >/dev/null || fail "GAME did not open"
  game_menu=$(new_window "$before")
}
start_round1() {
  menu_game
  click_item "$game_menu" 1 2
  wait_for 5 new_window "$game_menu" >/dev/null || fail "スタート did not open"
  local start_menu
  start_menu=$(new_window "$game_menu")
  click_item "$start_menu" 1 7
  # Round 1's goal is cell (5, 1): its top edge turns red once the round is open.
  wait_for 20 is_near "$(sx $((-100 + 560 * 5 + 280)))" "$(sy 430)" "255 0 0" ||
    fail "round 1 did not open (goal outline not red)"
}
quit_by_menu() {
  menu_game
  click_item "$game_menu" 2 2
  game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
  wait_for 15 game_ended || fail "終わり did not end the program"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
}
# Closes the box titled $1 with its default button.
close_box() {
  wait_for 30 has_window "$1" || fail "no box \"$1\""
  local box
  box=$(windows_named "$1" | first)
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  box_gone() { ! has_window "$1"; }
  wait_for 10 box_gone "$1" || {
    # The key went astray: the OK button stands at the box's bottom middle.
    local bx by bw bh
    read -r bx by bw bh < <(geometry "$box")
    xdotool mousemove $((bx + bw / 2)) $((by + bh - 22 * f100 / 100)) click 1
    wait_for 10 box_gone "$1" || fail "the box \"$1\" did not close"
  }
}
# The client area's visible part, cropped from the screen to $1, and the
# same part of the canvas ($crop, in canvas pixels). On a denser screen the
# part starts on a whole canvas pixel.
client_shot() {
  shot
  local x0=$((ox > 0 ? ox : 0)) y0=$((oy > 0 ? oy : 0))
  x0=$((x0 + (x0 - ox) % scale))
  y0=$((y0 + (y0 - oy) % scale))
  local w=$(((ox + ww - x0) / scale * scale)) h=$(((wy + wh - y0) / scale * scale))
  convert "$work/shot.png" -crop "${w}x${h}+${x0}+${y0}" +repage "$1"
  crop="$((w / scale))x$((h / scale))+$(((x0 - ox) / scale))+$(((y0 - oy) / scale))"
}
# Compares the client area with a desktop canvas and its mask.
matches_canvas() {
  client_shot "$work/client.png"
  if [ "$scale" -gt 1 ]; then
    # Crisp blocks: every screen pixel repeats its canvas pixel.
    convert "$work/client.png" -sample "$((100 / scale))%" "$work/canvas.png"
    convert "$work/canvas.png" -sample "$((100 * scale))%" "$work/blocks.png"
    local blurred
    blurred=$(compare -metric AE "$work/client.png" "$work/blocks.png" null: 2>&1 || true)
    [ "$blurred" = 0 ] || {
      echo "$blurred screen pixels differ from their canvas pixel's block" >"$work/compare.txt"
      return 1
    }
    mv "$work/canvas.png" "$work/client.png"
  fi
  convert "$work/$1.png" -crop "$crop" +repage "$work/ref.png"
  convert "$work/$1-mask.png" -crop "$crop" +repage "$work/mask.png"
  "$tool" compare "$work/ref.png" "$work/mask.png" "$work/client.png" "$work/diff.png" \
    >"$work/compare.txt" 2>&1
}

# The desktop canvas $1 at the factor: at every canvas pixel in a uniform
# 5 x 5 patch outside the text areas, the screen shows its colour; only
# the edges between colours may be smoothed. Over the client area's part
# on the screen, which must hold the whole scene (board, figure, banner:
# canvas pixels 31 to 528 across, 1 to 438 down).
shows_canvas() {
  shot
  local sw sh
  read -r sw sh < <(identify -format '%w %h' "$work/shot.png")
  local x0=$((ox < 0 ? -ox : 0)) y0=$((oy < 0 ? -oy : 0))
  local x1=$((ox + ww < sw ? ww : sw - ox)) y1=$((wy + wh < sh ? wy + wh - oy : sh - oy))
  [ "$(block_start 31)" -ge "$x0" ] && [ "$(block_start 1)" -ge "$y0" ] &&
    [ "$(block_start 528)" -le "$x1" ] && [ "$(block_start 438)" -le "$y1" ] || {
    echo "the scene is cut: client $x0..$x1 x $y0..$y1 on the screen" >"$work/compare.txt"
    return 1
  }
  local cw ch
  read -r cw ch < <(identify -format '%w %h' "$work/$1.png")
  local size="$((cw * f100 / 100))x$((ch * f100 / 100))!" part="$((x1 - x0))x$((y1 - y0))+$x0+$y0"
  # Uniform: the patch's brightest and darkest agree in every channel.
  convert "$work/$1.png" \( -clone 0 -morphology Dilate Square:2 \) \( -clone 0 -morphology Erode Square:2 \) \
    -delete 0 -compose difference -composite -separate -evaluate-sequence max -threshold 0 -negate \
    "$work/$1-mask.png" -compose multiply -composite -sample "$size" -crop "$part" +repage \
    "$work/keep.png"
  convert "$work/$1.png" -sample "$size" -crop "$part" +repage "$work/keep.png" \
    -compose multiply -composite "$work/want.png"
  convert "$work/shot.png" -crop "$((x1 - x0))x$((y1 - y0))+$((ox + x0))+$((oy + y0))" +repage \
    "$work/keep.png" -compose multiply -composite "$work/seen.png"
  local differ
  differ=$(compare -metric AE -fuzz 3% "$work/want.png" "$work/seen.png" null: 2>&1 || true)
  echo "$differ of the uniform canvas pixels' device pixels differ" >"$work/compare.txt"
  [ "$differ" = 0 ] || return 1
  # No bare band: the client area's last column and row show the canvas.
  local edge
  for edge in "1x$((y1 - y0))+$((ox + x1 - 1))+$((oy + y0))" "$((x1 - x0))x1+$((ox + x0))+$((oy + y1 - 1))"; do
    [ "$(convert "$work/shot.png" -crop "$edge" -colorspace gray -format '%[fx:minima > 0.25]' info:)" = 1 ] || {
      echo "a bare band at the client area's edge $edge" >"$work/compare.txt"
      return 1
    }
  done
}
# The board's part of the screen, in board.miff or $1.miff, uncompressed
# for speed; it starts bx, by device pixels into the client area (more
# than 0 where the client area starts off the screen).
board_shot() {
  bx=$((ox < 0 ? -ox : 0)) by=$((oy < 0 ? -oy : 0))
  import -window root -crop "$(($(block_start 372) - bx))x$(($(block_start 442) - by))+$((ox + bx))+$((oy + by))" \
    +repage "$work/${1:-board}.miff"
}
# What changed on the board since base.miff: change is its bounding box
# "left top right bottom" in client area device pixels, or "none".
board_change() {
  board_shot
  local box
  box=$(convert "$work/base.miff" "$work/board.miff" -compose difference -composite -separate \
    -evaluate-sequence max -threshold 4% -format '%@' info: 2>/dev/null)
  case $box in 0x0+* | "") change=none ;;
    *) change=$(awk -F'[x+]' -v x="$bx" -v y="$by" '{print $3 + x, $4 + y, $3 + x + $1 - 1, $4 + y + $2 - 1}' <<<"$box") ;;
  esac
}
changed() { board_change && [ "$change" != none ]; }
unchanged() { board_change && [ "$change" = none ]; }
# The canvas pixels whose twips fall in cell $3 of a board axis that
# starts at $1 twips in cells of $2: first and last (the game floors).
cell_pixels() {
  local a=$(($1 + $2 * $3)) z=$(($1 + $2 * ($3 + 1)))
  echo $(((a + 14) / 15)) $(((z + 14) / 15 - 1))
}
# Device pixels of canvas pixels $1 to $2: first and last.
device_span() { echo "$(block_start "$1")" $(($(block_start $(($2 + 1))) - 1)); }
# The selection outline of cell ($1, $2) in device pixels, "l t r b": its
# canvas pixels are the cell's corners rounded as the game rounds them.
outline_box() {
  local l=$(((560 * $1 - 100 + 7) / 15)) r=$(((560 * $1 + 460 + 7) / 15))
  local t=$(((680 * $2 - 250 + 7) / 15)) b=$(((680 * $2 + 430 + 7) / 15))
  echo "$(block_start "$l")" "$(block_start "$t")" $(($(block_start $((r + 1))) - 1)) \
    $(($(block_start $((b + 1))) - 1))
}
# Presses at device point ($3, $4) of the client area, which must select
# cell ($1, $2) and nothing else, then cancels with a right press.
press_selects() {
  local c=$1 r=$2 x=$3 y=$4 want got
  xdotool mousemove $((ox + x)) $((oy + y)) click 1
  wait_for 10 changed ||
    fail "a press at $x,$y for cell ($c, $r) changed nothing$(titled_others | sed 's/^/; box: /')"
  # The outline is drawn at once: a second look sees all of it.
  board_change
  got=$change
  want=$(outline_box "$c" "$r")
  # Smoothing may blend the outline into two device pixels more outside.
  read -r gl gt gr gb <<<"$got"
  read -r wl wt wr wb <<<"$want"
  local slop=$((f100 % 100 ? 2 : 0))
  [ $((gl - wl)) -le 0 ] && [ $((gl - wl)) -ge -$slop ] && [ $((gt - wt)) -le 0 ] &&
    [ $((gt - wt)) -ge -$slop ] && [ $((gr - wr)) -ge 0 ] && [ $((gr - wr)) -le $slop ] &&
    [ $((gb - wb)) -ge 0 ] && [ $((gb - wb)) -le $slop ] ||
    fail "a press at $x,$y for cell ($c, $r) changed $got on the board, not the outline $want"
  # The outline is white: the whitest of the three device pixels across
  # the middle of its top edge. Smoothing blends it with its neighbours,
  # the cell (its lowest channel 96) and the green; no other outline nor
  # a cell comes above 100.
  local white least=$((f100 % 100 ? 150 : 255))
  white=$(convert "$work/board.miff" -crop "1x3+$(((wl + wr) / 2 - bx))+$((wt - 1 - by))" \
    -separate -evaluate-sequence min -format '%[fx:int(255 * maxima)]' info:)
  [ "$white" -ge "$least" ] || fail "cell ($c, $r)'s outline is not white: its whitest channel low $white"
  xdotool mousemove $((ox + x)) $((oy + y)) click 3
  wait_for 10 unchanged || fail "the right press did not cancel cell ($c, $r)'s selection"
  presses=$((presses + 1))
}

figure_shot() { shot && convert "$work/shot.png" -crop "67x110+$(sx 6620)+$(sy 1790)" +repage txt:- | sed 1d | md5sum; }

# The clear box closed, then round 2 at once: the piece its solution moves
# first stands on its cell, which was background in round 1; then 終わり.
clear_and_round_two() {
  close_box "  ROUND"
  read -r first_x first_y < <("$tool" 2 | sed -nE 's/^ *1\. *[A-Z]+ *\(([0-9]), ([0-9])\).*/\1 \2/p')
  piece_shown() {
    shot
    convert "$work/shot.png" -crop "16x16+$(($(centre_x "$first_x") - 8))+$(($(centre_y "$first_y") - 8))" txt:- |
      grep '#FFFF80' >/dev/null
  }
  wait_for 30 piece_shown || fail "round 2 did not open after the clear"
  quit_by_menu
}
# Keys to the game's window, one at a time as a player types them.
keys() {
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  local k
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.05
  done
}
# The board cursor from cell ($cx, $cy) to cell ($1, $2) by arrow keys.
cursor_to() {
  while [ "$cx" -lt "$1" ]; do keys Right; cx=$((cx + 1)); done
  while [ "$cx" -gt "$1" ]; do keys Left; cx=$((cx - 1)); done
  while [ "$cy" -lt "$2" ]; do keys Down; cy=$((cy + 1)); done
  while [ "$cy" -gt "$2" ]; do keys Up; cy=$((cy - 1)); done
}
# Plays round 1's shortest solution by the cursor's keys, the first
# selection cancelled by Escape and taken again by Space. No box may open
# before the clear.
play_by_keys() {
  local moves move a b c d
  mapfile -t moves < <(solution_moves "$tool" 1)
  [ ${#moves[@]} -gt 0 ] || fail "no solution from $tool"
  for move in "${moves[@]}"; do
    read -r a b c d <<<"$move"
    cursor_to "$a" "$b"
    keys Return
    if [ "$move" = "${moves[0]}" ]; then
      keys Escape space
    fi
    cursor_to "$c" "$d"
    keys Return
    [ "$move" = "${moves[-1]}" ] && break
    for title in "失敗" "開始" "移動" "やめてください！"; do
      has_window "$title" && fail "box \"$title\" after move $move"
    done
  done
  return 0
}

# The cursor's outline is over cell ($1, $2): its top edge is blue.
cursor_on() {
  shot
  local r g b
  read -r r g b < <(pixel "$(($(centre_x "$1")))" "$((oy + $(block_start $(((680 * $2 - 250 + 7) / 15)))))")
  [ "$b" -gt 200 ] && [ "$r" -lt 60 ] && [ "$g" -lt 150 ]
}
no_box() { [ -z "$(titled_others)" ]; }
# A box titled $1 is open, answered by xdotool's keys or key actions $2...
# to the box; then, once it has gone and a quarter second more (the core
# takes no key for the game sooner), a fresh Left must move the cursor
# from (5, 1) to (4, 1) on a board that is just as it was ($work/base.miff),
# with no box: no key of the box reached the game.
box_answered_by() {
  local title=$1 box
  shift
  wait_for 30 has_window "$title" || fail "no box \"$title\""
  box=$(windows_named "$title" | first)
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool "$@"
  box_gone() { ! has_window "$title"; }
  wait_for 10 box_gone || fail "the box \"$title\" did not close by $*"
  sleep 0.3
  keys Left
  wait_for 10 unchanged || fail "after the box closed by $*: the board changed ($change)$(titled_others | sed 's/^/; box: /')"
  no_box || fail "after the box closed by $*: $(titled_others | tr '\n' ' ')"
  keys Right
  wait_for 10 cursor_on 5 1 || fail "the cursor did not come back to (5, 1)"
}

case $mode in
  box-keys)
    start_program
    keys F10 Down Right Return
    wait_for 20 is_near "$(sx $((-100 + 560 * 5 + 280)))" "$(sy 430)" "255 0 0" ||
      fail "the keys did not open round 1 (goal outline not red)"
    board_shot base
    cp "$work/base.miff" "$work/start.miff"
    # A first Return only shows the cursor, on the king at (5, 4).
    keys Return
    wait_for 10 cursor_on 5 4 || fail "a first Return showed no cursor on the king"
    no_box || fail "a first Return pressed: $(titled_others | tr '\n' ' ')"
    # Alt ▸ その他 (→ →) ▸ Return, the box closed by Return; then 角行 at
    # (5, 2) selected and cancelled by Escape.
    keys Alt_L Right Right Return
    close_box "バージョン情報"
    sleep 0.3
    keys Up Up Up
    wait_for 10 cursor_on 5 1 || fail "no cursor on (5, 1)"
    board_shot base
    keys Down Return
    wait_for 10 changed || fail "Return on (5, 2) selected nothing"
    keys Up Escape
    wait_for 10 unchanged || fail "Escape did not cancel the selection after the menu bar: $change"
    # Selected again; the board as it shows with the cursor on (4, 1) is
    # what every box case must come back to.
    keys Down Return Up Left
    wait_for 10 cursor_on 4 1 || fail "no cursor on (4, 1)"
    board_shot base
    keys Right
    wait_for 10 cursor_on 5 1 || fail "no cursor on (5, 1)"
    # The refusal box, answered in each way a player may.
    for answer in "key Return" "key space" "key Escape" "key --delay 30 Return Return" \
      "keydown Return sleep 1.5 keyup Return"; do
      keys Return
      # shellcheck disable=SC2086
      box_answered_by "移動" $answer
      echo "the refusal box answered by $answer: nothing reached the board"
    done
    # F10 ▸ → ▸ Return with the cursor on the figure runs 最初から, and
    # presses nothing: the selection goes, and no box opens.
    keys Right Right Right Right Right
    keys F10 Right Return
    cp "$work/start.miff" "$work/base.miff"
    wait_for 20 unchanged || fail "F10 ▸ → ▸ Return did not run 最初から: $change"
    sleep 0.3
    keys Left
    wait_for 10 cursor_on 9 1 || fail "no cursor on (9, 1) after 最初から"
    no_box || fail "F10 ▸ → ▸ Return pressed the figure: $(titled_others | tr '\n' ' ')"
    quit_by_menu
    echo "round 1 by keys under Wine: no key meant for a box or the menu bar reached the board"
    ;;
  keys)
    start_program
    # GAME → スタート → １面 from the keyboard: F10, down, right, Enter.
    keys F10 Down Right Return
    wait_for 20 is_near "$(sx $((-100 + 560 * 5 + 280)))" "$(sy 430)" "255 0 0" ||
      fail "the keys did not open round 1 (goal outline not red)"
    board_shot base
    # The first arrow shows the cursor on the king, which round 1 has at (5, 4).
    read -r cx cy < <("$tool" 1 | sed -nE 's/^ *[0-9]+\. *OU *\(([0-9]), ([0-9])\).*/\1 \2/p' | first)
    keys Up
    cursor_blue() {
      shot
      local r g b
      read -r r g b < <(pixel "$(($(centre_x "$cx")))" "$((oy + $(block_start $(((680 * cy - 250 + 7) / 15))) ))")
      [ "$b" -gt 200 ] && [ "$r" -lt 60 ] && [ "$g" -lt 150 ]
    }
    wait_for 10 cursor_blue || fail "no cursor outline on the king's cell ($cx, $cy)"
    # A mouse press hides it again; the canvas never held it.
    xdotool mousemove $((ox + 2)) $((oy + 2)) click 3
    wait_for 10 unchanged || fail "the board kept a mark after the cursor went: $change"
    keys Up
    wait_for 10 cursor_blue || fail "the cursor did not come back"
    play_by_keys
    clear_and_round_two
    echo "round 1 played to its clear by keys alone under Wine; round 2 opened"
    ;;
  round)
    start_program
    start_round1
    play_solution "$tool" 1
    clear_and_round_two
    echo "round 1 played to its clear under Wine; round 2 opened; exit status 0"
    ;;
  pixels)
    "$tool" dump "$work/start.png" "$work/start-mask.png" >/dev/null 2>&1 ||
      fail "$tool dump failed"
    "$tool" dump "$work/round1.png" "$work/round1-mask.png" 3 >/dev/null 2>&1 ||
      fail "$tool dump 3 failed"
    start_program
    wait_for 10 matches_canvas start || fail "after start-up: $(cat "$work/compare.txt")"
    echo "after start-up: $(head -1 "$work/compare.txt")"
    start_round1
    # The round start has ended once the figure and the outlines stand still.
    wait_for 20 matches_canvas round1 || {
      cp "$work/diff.png" "${TMPDIR:-/tmp}/komayuki-wine-diff.png" 2>/dev/null || true
      fail "after the round-1 start: $(cat "$work/compare.txt") (diff: ${TMPDIR:-/tmp}/komayuki-wine-diff.png)"
    }
    echo "after the round-1 start: $(head -1 "$work/compare.txt")"
    quit_by_menu
    ;;
  bad-input)
    start_program
    # The labels show in a stand-in font: white glyph pixels above the board.
    labels=$(convert "$work/shot.png" -crop "$((5400 / 15))x20+$(sx 460)+$(sy 20)" +repage txt:- |
      grep -c '#FFFFFF' || true)
    echo "white label pixels above the board: $labels"
    [ "$labels" -gt 20 ] || fail "no label text without the window font"
    # A click on the figure: its sound is missing, the pose and the box come.
    before=$(figure_shot)
    xdotool mousemove "$(sx 7100)" "$(sy 2600)" click 1
    wait_for 20 has_window "やめてください！" || fail "the figure's box did not come"
    [ "$(figure_shot)" != "$before" ] || fail "the figure did not change its pose"
    close_box "やめてください！"
    start_round1
    # One legal move: its sound is missing, the figure cheers all the same.
    read -r a b c d < <(solution_moves "$tool" 1 | first)
    still=$(figure_shot)
    xdotool mousemove "$(centre_x "$a")" "$(centre_y "$b")" click 1
    xdotool mousemove "$(centre_x "$c")" "$(centre_y "$d")" click 1
    moved() { [ "$(figure_shot)" != "$still" ]; }
    wait_for 20 moved || fail "no cheer after a legal move"
    sleep 1
    boxes=$(titled_others)
    [ -z "$boxes" ] || fail "unexpected box: $boxes"
    quit_by_menu
    echo "silent, with a stand-in font, no box of its own; exit status 0"
    ;;
  close)
    start_program
    start_round1
    # Round 1's goal is (5, 1); the piece at (4, 2) is selected.
    xdotool mousemove "$(centre_x 4)" "$(centre_y 2)" click 1
    wait_for 10 is_pixel "$(sx $((-100 + 560 * 4 + 280)))" "$(sy $((-250 + 680 * 2)))" \
      "255 255 255" || fail "the piece was not selected"
    bash "$wine_run" "$tool" || fail "no window for $tool to close"
    game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
    wait_for 15 game_ended || fail "the close request did not end the program"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "exit status $status"
    echo "the close request ended the program with a piece selected; exit status 0"
    ;;
  close-at-* | destroy-*)
    when=${mode#close-at-}
    when=${when#destroy-}
    start_program
    # The request, as xdotool commands to chain after the last click: the
    # window manager's close request (the title bar's x) or the window's
    # X window destroyed by another client.
    case $mode in
      close-at-*) request=(exec wmctrl -i -c "$win") ;;
      destroy-*) request=(windowclose "$win") ;;
    esac
    case $when in
      idle) xdotool "${request[@]}" ;;
      clear-box)
        start_round1
        play_solution "$tool" 1
        wait_for 30 has_window "  ROUND" || fail "no clear box"
        xdotool "${request[@]}"
        sleep 1
        kill -0 "$game_pid" 2>/dev/null || fail "the close request ended the program in the clear box"
        has_window "  ROUND" || fail "the clear box went on the close request"
        box=$(windows_named "  ROUND" | first)
        xdotool windowfocus --sync "$box" 2>/dev/null || true
        xdotool key Return sleep 0.2 "${request[@]}"
        ;;
      box)
        # A press before a game: the start message, a modal box.
        xdotool mousemove "$(centre_x 4)" "$(centre_y 2)" click 1
        wait_for 20 has_window "開始" || fail "no box"
        xdotool "${request[@]}"
        ;;
      start)
        # GAME → スタート → １面: 0.2 s into the round start's transition.
        menu_game
        click_item "$game_menu" 1 2
        wait_for 5 new_window "$game_menu" >/dev/null || fail "スタート did not open"
        read -r px py pw ph < <(geometry "$(new_window "$game_menu")")
        xdotool mousemove $((px + pw / 3)) $((py + ph / 14)) click --delay 0 1 sleep 0.2 "${request[@]}"
        ;;
      *)
        # Round 1 played up to its clearing move, the king selected.
        start_round1
        mapfile -t moves < <(solution_moves "$tool" 1)
        [ ${#moves[@]} -gt 0 ] || fail "no solution from $tool"
        last=$((${#moves[@]} - 1))
        [ "$when" = selected ] && last=0
        for ((i = 0; i <= last; i++)); do
          read -r a b c d <<<"${moves[i]}"
          xdotool mousemove "$(centre_x "$a")" "$(centre_y "$b")" click 1
          [ "$i" = "$last" ] && break
          xdotool mousemove "$(centre_x "$c")" "$(centre_y "$d")" click 1
        done
        wait_for 10 is_pixel "$(sx $((-100 + 560 * a + 280)))" "$(sy $((-250 + 680 * b)))" \
          "255 255 255" || fail "the piece at ($a, $b) was not selected"
        if [ "$when" = selected ]; then
          xdotool "${request[@]}"
        else
          # The clearing move, then the request that many ms into its blink.
          ms=${when#clear-}
          # (click waits 100 ms after the press unless told not to.)
          xdotool mousemove "$(centre_x "$c")" "$(centre_y "$d")" click --delay 0 1 \
            sleep "$((ms / 1000)).$(printf %03d $((ms % 1000)))" "${request[@]}"
        fi
        ;;
    esac
    game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
    wait_for 3 game_ended || fail "$mode: the program still runs 3 s after the request"
    status=0
    wait "$game_pid" || status=$?
    game_pid=""
    # No Windows process of this prefix stays behind.
    for p in $(pgrep -f 'KOMAYUKI\.exe' || true); do
      [[ "$(tr '\0' '\n' 2>/dev/null <"/proc/$p/cmdline" | head -n 1)" == *KOMAYUKI.exe ]] &&
        tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" &&
        fail "$mode: process $p is left: $(tr '\0' ' ' <"/proc/$p/cmdline")"
    done
    # A close request ends it as 終わり does; a window destroyed under Wine's
    # feet may also end it through an X error, which ends it too.
    case $mode in close-at-*) [ "$status" -eq 0 ] || fail "$mode: exit status $status" ;; esac
    echo "$mode: the program ended with status $status, no process left"
    ;;
  dpi-*)
    "$tool" dump "$work/round1.png" "$work/round1-mask.png" 3 >/dev/null 2>&1 ||
      fail "$tool dump 3 failed"
    start_program
    echo "at $dpi dpi: window ${ww}x$wh, factor $f100/100"
    start_round1
    # Once the round start stands still.
    wait_for 20 shows_canvas round1 || fail "at $dpi dpi: $(cat "$work/compare.txt")"
    echo "the whole scene shows, the canvas covers the client area: $(cat "$work/compare.txt")"
    if [ -n "${KOMAYUKI_SHOT_DIR:-}" ]; then
      mkdir -p "$KOMAYUKI_SHOT_DIR"
      convert "$work/shot.png" -crop "${ww}x$((wy + wh))+$((wx > 0 ? wx : 0))+0" +repage \
        "$KOMAYUKI_SHOT_DIR/win32-$dpi.png"
    fi
    if [ $((f100 % 100)) = 0 ]; then
      scale=$((f100 / 100))
      matches_canvas round1 || fail "at $dpi dpi: $(cat "$work/compare.txt")"
      echo "every canvas pixel a $scale x $scale block equal to the desktop canvas: $(head -1 "$work/compare.txt")"
    fi
    # Round 1's pieces stand on columns 4 to 6 of rows 2 to 4.
    board_shot base
    presses=0
    for r in 2 3 4; do
      read -r top bottom < <(device_span $(cell_pixels -250 680 "$r"))
      for c in 4 5 6; do
        read -r left right < <(device_span $(cell_pixels -100 560 "$c"))
        middle_x=$(((left + right) / 2)) middle_y=$(((top + bottom) / 2))
        press_selects "$c" "$r" "$middle_x" "$middle_y"
        press_selects "$c" "$r" "$left" "$middle_y"
        press_selects "$c" "$r" "$right" "$middle_y"
        press_selects "$c" "$r" "$middle_x" "$top"
        press_selects "$c" "$r" "$middle_x" "$bottom"
      done
    done
    boxes=$(titled_others)
    [ -z "$boxes" ] || fail "unexpected box: $boxes"
    echo "$presses presses on the pieces' cells, centres and edges, each selected its cell alone"
    quit_by_menu
    ;;
  *)
    fail "unknown mode $mode"
    ;;
esac
