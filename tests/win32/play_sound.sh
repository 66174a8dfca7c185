#!/usr/bin/env bash
# The program started as `make play-windows` starts it, through the Wine
# runner, from a shell in LOCALE: a click on the figure plays its sound.
# Without a sound card what can be seen is winmm's side, through Wine's
# mmio trace: the WAV beside the program opened by its Japanese name and
# read down to its "data" chunk, which is what it hands to the wave device.
# usage: tools/with-prefix-copy.sh PREFIX tools/with-xvfb.sh --wm bash play_sound.sh LOCALE PROGRAM
set -euo pipefail
locale=$1
program=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/support/game_run.sh"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/trace" ] && grep -a 'mmio' "$work/trace" | tail -5 | sed 's/^/trace: /' >&2
  exit 1
}
. "$root/tests/support/wait_for.sh"
. "$root/tests/support/screen.sh"
[ -n "${DISPLAY:-}" ] || fail "no display: run under tools/with-xvfb.sh"

# The WAVs whose name the trace shows opened and read to their data, one a
# line: the traced names are in the ANSI code page, escaped as \xNN.
sounds_read() {
  python3 - "$work/trace" <<'PY'
import re, sys
opened = None
for line in open(sys.argv[1], "rb").read().decode("ascii", "replace").splitlines():
    m = re.search(r'MMIO_Open \("((?:[^"\\]|\\.)*)"', line)
    if m:
        raw = re.sub(r"\\x([0-9a-fA-F]{2})|\\(.)",
                     lambda e: chr(int(e.group(1), 16)) if e.group(1) else e.group(2), m.group(1))
        opened = raw.encode("latin-1").decode("cp932", "replace").split("\\")[-1]
    elif opened and 'mmioDescend ckid="data"' in line:
        print(opened)
        opened = None
PY
}

# The caller's shell in its locale; the runner picks Wine's.
bash "$root/tools/in-locale.sh" "$locale" bash -c \
  'echo "caller: LANG=$LANG, $(locale charmap)"; cd "$1" && shift && exec env WINEDEBUG=+mmio bash "$@"' \
  _ "$work" "$root/tools/wine-run.sh" "$program" >"$work/out" 2>"$work/trace" &
game_pid=$!
wait_for 30 has_window KOMAYUKI || fail "the window did not appear"
cat "$work/out"
win=$(windows_named KOMAYUKI | first)
read -r wx wy ww wh < <(geometry "$win")
wait_for 10 placed_canvas || fail "no canvas below the menu bar"
oy=$(canvas_top)
# The figure, at (7100, 2600) twips in the client area.
xdotool mousemove $((wx + (7100 * 2 + 15) / 30)) $((oy + (2600 * 2 + 15) / 30)) click 1
wait_for 20 has_window "やめてください！" || fail "the figure's box did not come"
heard() { [ -n "$(sounds_read)" ]; }
wait_for 20 heard || fail "no WAV opened and read to its data (Wine's mmio trace)"
name=$(sounds_read | first)
[ -f "$(dirname "$program")/$name" ] || fail "read $name, which is not beside the program"
echo "from a $locale shell: $name opened and read to its data chunk"
