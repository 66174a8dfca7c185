# Sourced by the test scripts that look at a real window on an X display:
# screenshots, pixels and windows. Screenshots go to $work/shot.png.
shot() { import -window root "$work/shot.png"; }
# "r g b" of one pixel of the last screenshot.
pixel() {
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
is_pixel() { shot && [ "$(pixel "$1" "$2")" = "$3" ]; }
# Visible windows whose name is exactly $1, newest last.
windows_named() {
  local w
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && echo "$w"
  done
  return 0
}
has_window() { [ -n "$(windows_named "$1")" ]; }
# The first visible window of class $1, other than the main window $win,
# that is not in the list $2: a menu or box that has just opened.
new_window_of() {
  local w
  for w in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
    [ "$w" = "$win" ] && continue
    case " $2 " in *" $w "*) ;; *)
      echo "$w"
      return 0
      ;;
    esac
  done
  return 1
}
# The first line of its input, which it reads to the end (see pipefail).
first() { awk 'NR == 1'; }
# x y width height of a window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
# Clicks item $2 of $3 in the popup menu $1.
click_item() {
  local px py pw ph
  read -r px py pw ph < <(geometry "$1")
  xdotool mousemove $((px + pw / 3)) $((py + (2 * $2 - 1) * ph / (2 * $3))) click 1
}
# The window's geometry read again, then its canvas: the program places its
# window after it first appears, so a size read at once may be stale.
placed_canvas() {
  read -r wx wy ww wh < <(geometry "$win")
  canvas_top >/dev/null
}
# The screen row where the canvas starts, below the menu bar of the window
# at $wx $wy $ww (shown $scale times, 1 unless set): the first strongly
# green row at its right edge, where only background tiles lie.
# The column is read by one convert: one for each of its up to 161 rows
# took 6 s, and 11 s on two busy cores, on a window not yet painted,
# longer than the callers wait.
canvas_top() {
  local x=$((wx + ww - 8)) y0=$((wy > 0 ? wy : 0)) y1=$((wy + 80 * ${scale:-1}))
  shot
  # txt: lines "0,ROW: (R,G,B) ...".
  convert "$work/shot.png" -crop "1x$((y1 - y0 + 1))+$x+$y0" +repage -depth 8 txt:- |
    awk -F '[,:() ]+' -v y0="$y0" '!found && NR > 1 && $4 - $3 > 60 { print y0 + $2; found = 1 }
      END { exit !found }'
}

# The cell centres of a round's shortest solution, "x1 y1 x2 y2" a move,
# from the solver command $1 for round $2.
solution_moves() {
  "$1" "$2" | sed -nE 's/.*\(([0-9]), ([0-9])\) -> \(([0-9]), ([0-9])\).*/\1 \2 \3 \4/p'
}
# The screen position of a cell's centre, through the caller's sx and sy.
centre_x() { sx $((-100 + 560 * $1 + 280)); }
centre_y() { sy $((-250 + 680 * $1 + 340)); }
# Plays round $2's shortest solution (solver $1) by clicks at cell centres,
# through the caller's sx and sy (twips to screen) and fail. No refusal box
# may open on the way.
play_solution() {
  local moves move a b c d title
  mapfile -t moves < <(solution_moves "$1" "$2")
  [ ${#moves[@]} -gt 0 ] || fail "no solution from $1"
  for move in "${moves[@]}"; do
    read -r a b c d <<<"$move"
    xdotool mousemove "$(centre_x "$a")" "$(centre_y "$b")" click 1
    xdotool mousemove "$(centre_x "$c")" "$(centre_y "$d")" click 1
    for title in "失敗" "やめてください！"; do
      has_window "$title" && fail "box \"$title\" after move $move"
    done
  done
  return 0
}
