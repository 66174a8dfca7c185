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
# The first line of its input, which it reads to the end (see pipefail).
first() { awk 'NR == 1'; }
# x y width height of a window.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
