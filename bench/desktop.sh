#!/usr/bin/env bash
# Start-up, memory and idle CPU of the desktop program against Debian's
# sgt-fifteen, both under Xvfb, their starts taken in turn: the median time
# from launch to the first frame drawn (read off Xvfb's screen memory by
# frame_watch), the median peak RSS and the median CPU use over a few idle
# seconds once the frame was drawn.
#
# FLOOR, when given, is a bare Qt window timed in turn with the two: what
# the toolkit alone takes here.
#
# usage: KOMAYUKI_FRAMEBUFFER=1 tools/with-xvfb.sh bash desktop.sh FRAME_WATCH PROGRAM [RUNS [FLOOR]]
set -euo pipefail

frame_watch=$1
program=$2
runs=${3:-11}
floor=${4:-}
other=/usr/games/sgt-fifteen
idle_seconds=3
# The start-up target: launch to drawn at most this share of sgt-fifteen's.
target=0.45
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb "$other" "$frame_watch"; do
  command -v "$tool" >/dev/null || {
    echo "desktop benchmark: $tool is missing (tools/install-deps.sh --bench)" >&2
    exit 1
  }
done

[ -n "${DISPLAY:-}" ] && [ -f "${KOMAYUKI_FRAMEBUFFER:-}" ] || {
  echo "desktop benchmark: run under KOMAYUKI_FRAMEBUFFER=1 tools/with-xvfb.sh" >&2
  exit 1
}
export XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One start: prints "ms-to-drawn peak-RSS-KiB idle-CPU-percent".
one_start() {
  # The program's frame is the screen it settles on for half a second.
  local status=0 drawn pid
  "$frame_watch" "$KOMAYUKI_FRAMEBUFFER" 500 20000 "$@" >"$work/drawn" || status=$?
  read -r drawn _ _ pid <"$work/drawn"
  local idle="?" rss="?"
  if [ "$status" = 0 ] && [ -d "/proc/$pid" ]; then
    sleep 1
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$idle_seconds"
    after=$(cpu_ticks "$pid")
    idle=$(awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" \
      'BEGIN {printf "%.1f", 100 * d / hz / s}')
    rss=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  fi
  # The program was frame_watch's child: it is gone once /proc says so, or
  # shows it dead and waiting for whoever took it over to reap it.
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    [ -d "/proc/$pid" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] || break
    sleep 0.05
  done
  if [ "$status" != 0 ]; then
    echo "desktop benchmark: no window drawn by $*" >&2
    return 1
  fi
  echo "$drawn $rss $idle"
}

: >"$work/komayuki"
: >"$work/fifteen"
: >"$work/floor"
for _ in $(seq "$runs"); do
  one_start "$program" >>"$work/komayuki"
  one_start "$other" >>"$work/fifteen"
  [ -z "$floor" ] || one_start "$floor" >>"$work/floor"
done

col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
ratio() { awk -v k="$1" -v f="$2" 'BEGIN {printf "%.2f", (f > 0 ? k / f : 0)}'; }
k_drawn=$(col komayuki 1) f_drawn=$(col fifteen 1)
k_rss=$(col komayuki 2) f_rss=$(col fifteen 2)
k_cpu=$(col komayuki 3) f_cpu=$(col fifteen 3)
drawn_ratio=$(ratio "$k_drawn" "$f_drawn")

echo
echo "Desktop start-up under Xvfb, median of $runs starts each, taken in turn"
printf '%-34s %12s %12s\n' "" "komayuki" "sgt-fifteen"
printf '%-34s %12s %12s\n' "launch to drawn (ms)" "$k_drawn" "$f_drawn"
printf '%-34s %12s\n' "  komayuki / sgt-fifteen" "$drawn_ratio"
if [ -n "$floor" ]; then
  floor_drawn=$(col floor 1)
  printf '%-34s %12s\n' "a bare Qt window, launch to drawn" "$floor_drawn"
  printf '%-34s %12s\n' "  bare Qt window / sgt-fifteen" "$(ratio "$floor_drawn" "$f_drawn")"
fi
printf '%-34s %12.1f %12.1f\n' "peak RSS (MiB)" "$(awk -v k="$k_rss" 'BEGIN {print k / 1024}')" \
  "$(awk -v k="$f_rss" 'BEGIN {print k / 1024}')"
printf '%-34s %12s %12s\n' "CPU while idle, ${idle_seconds} s (%)" "$k_cpu" "$f_cpu"
echo "every start (drawn ms, RSS KiB, idle CPU %):"
paste -d'|' "$work/komayuki" "$work/fifteen" | sed 's/|/   sgt-fifteen: /; s/^/  komayuki: /'
echo
verdict() { [ "$2" = 1 ] && echo "  met:    $1" || echo "  missed: $1"; }
verdict "launch to drawn at most ${target}x sgt-fifteen's" \
  "$(awk -v r="$drawn_ratio" -v t="$target" 'BEGIN {print (r <= t)}')"
verdict "peak RSS under 30 MiB" "$([ "$k_rss" -lt $((30 * 1024)) ] && echo 1)"
verdict "0 % CPU while idle" "$([ "$k_cpu" = "0.0" ] && echo 1)"
