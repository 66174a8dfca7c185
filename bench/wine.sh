#!/usr/bin/env bash
# Start-up of the Windows program under Wine on Xvfb: the time from starting
# it to its window being mapped, median of five starts, once with Wine's
# server started afresh each time (cold) and once with it kept running
# (warm, as when another Windows program already runs).
#
# usage: tools/with-xvfb.sh bash wine.sh KOMAYUKI.exe PREFIX [RUNS]
set -euo pipefail

program=$(realpath "$1")
export WINEPREFIX=$(realpath -m "$2")
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

for tool in wine wineserver xev xdotool; do
  command -v "$tool" >/dev/null || {
    echo "Wine benchmark: $tool is missing (tools/install-deps.sh)" >&2
    exit 1
  }
done
[ -n "${DISPLAY:-}" ] || {
  echo "Wine benchmark: no display: run under tools/with-xvfb.sh" >&2
  exit 1
}
[ -f "$WINEPREFIX/system.reg" ] || bash "$here/../tools/wine-prefix.sh" "$WINEPREFIX"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

. "$here/map_watch.sh"

# One start: prints the milliseconds until the window named KOMAYUKI maps.
one_start() {
  map_watch_start
  local start mapped="" line id
  start=$(now_ns)
  wine "$program" >/dev/null 2>&1 &
  local game_pid=$!
  # Wine maps helper windows too; only the game's own window counts.
  while IFS= read -r -t 30 line <&3; do
    case $line in MapNotify*)
      IFS= read -r -t 5 line <&3 || break
      id=$(sed -nE 's/.* window (0x[0-9a-f]+),.*/\1/p' <<<"$line")
      if [ -n "$id" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = KOMAYUKI ]; then
        mapped=$(now_ns)
        break
      fi
      ;;
    esac
  done
  map_watch_stop
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  if [ -z "$mapped" ]; then
    echo "Wine benchmark: no window from $program" >&2
    return 1
  fi
  echo $(((mapped - start) / 1000000))
}

: >"$work/cold"
for _ in $(seq "$runs"); do
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  one_start >>"$work/cold"
done
wineserver -k 2>/dev/null || true
wineserver -p # stays until killed
: >"$work/warm"
one_start >/dev/null # the desktop process comes up once
for _ in $(seq "$runs"); do one_start >>"$work/warm"; done

echo
echo "Windows program under Wine $(wine --version | sed 's/^wine-//') on Xvfb, median of $runs starts"
printf '%-50s %8s\n' "start to mapped window, Wine started afresh (ms)" "$(median <"$work/cold")"
printf '%-50s %8s\n' "start to mapped window, Wine running (ms)" "$(median <"$work/warm")"
echo "every start (ms): cold $(tr '\n' ' ' <"$work/cold")| warm $(tr '\n' ' ' <"$work/warm")"
printf '%-50s %8s\n' "KOMAYUKI.exe (bytes)" "$(stat -c %s "$program")"
# What the bytes are made of, from the linker's map the build keeps beside it.
map=$(dirname "$program")/KOMAYUKI.map
if [ -f "$map" ]; then
  echo
  python3 "$here/exe_split.py" "$map" "$program"
fi
