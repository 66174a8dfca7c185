#!/usr/bin/env bash
# Start-up, memory and idle CPU of the desktop program against Debian's
# sgt-fifteen, both under Xvfb: five starts each, the median time from
# starting the process to its window being mapped, the median peak RSS and
# the median CPU use over a few idle seconds after the window appeared.
#
# usage: tools/with-xvfb.sh bash desktop.sh PROGRAM [RUNS]
set -euo pipefail

program=$1
runs=${2:-5}
other=/usr/games/sgt-fifteen
idle_seconds=3
work=$(mktemp -d)
cleanup() {
  rm -rf "$work"
}
trap cleanup EXIT

for tool in Xvfb xev xdpyinfo /usr/bin/time "$other"; do
  command -v "$tool" >/dev/null || {
    echo "desktop benchmark: $tool is missing (tools/install-deps.sh --bench)" >&2
    exit 1
  }
done

[ -n "${DISPLAY:-}" ] || {
  echo "desktop benchmark: no display: run under tools/with-xvfb.sh" >&2
  exit 1
}
export XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

. "$(dirname "$0")/map_watch.sh"
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One start: prints "milliseconds-to-map peak-RSS-KiB idle-CPU-percent".
one_start() {
  map_watch_start
  local start
  start=$(now_ns)
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 &
  local time_pid=$!
  local mapped="" line
  while IFS= read -r -t 20 line <&3; do
    case $line in MapNotify*)
      mapped=$(now_ns)
      break
      ;;
    esac
  done
  map_watch_stop
  local pid
  # The program itself is the child of time.
  # (Processes come and go while /proc is read, so no failure counts here.)
  pid=$(pgrep -P "$time_pid" 2>/dev/null | awk 'NR == 1' || true)
  local idle="?"
  if [ -n "$mapped" ] && [ -n "$pid" ]; then
    sleep 1
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$idle_seconds"
    after=$(cpu_ticks "$pid")
    idle=$(awk -v d=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" \
      'BEGIN {printf "%.1f", 100 * d / hz / s}')
  fi
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  wait "$time_pid" 2>/dev/null || true
  local rss
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  if [ -z "$mapped" ]; then
    echo "desktop benchmark: no window from $*" >&2
    return 1
  fi
  echo "$(((mapped - start) / 1000000)) $rss $idle"
}

measure() {
  local name=$1
  shift
  : >"$work/$name"
  for _ in $(seq "$runs"); do one_start "$@" >>"$work/$name"; done
}

measure komayuki "$program"
measure fifteen "$other"

col() { awk -v c="$2" '{print $c}' "$work/$1" | median; }
k_ms=$(col komayuki 1) f_ms=$(col fifteen 1)
k_rss=$(col komayuki 2) f_rss=$(col fifteen 2)
k_cpu=$(col komayuki 3) f_cpu=$(col fifteen 3)

echo
echo "Desktop start-up under Xvfb, median of $runs starts each"
printf '%-34s %12s %12s\n' "" "komayuki" "sgt-fifteen"
printf '%-34s %12s %12s\n' "start to mapped window (ms)" "$k_ms" "$f_ms"
printf '%-34s %12s\n' "start, komayuki / sgt-fifteen" "$(awk -v k="$k_ms" -v f="$f_ms" 'BEGIN {printf "%.2f", (f > 0 ? k / f : 0)}')"
printf '%-34s %12.1f %12.1f\n' "peak RSS (MiB)" "$(awk -v k="$k_rss" 'BEGIN {print k / 1024}')" \
  "$(awk -v k="$f_rss" 'BEGIN {print k / 1024}')"
printf '%-34s %12s %12s\n' "CPU while idle, ${idle_seconds} s (%)" "$k_cpu" "$f_cpu"
echo "every start (ms, RSS KiB, idle CPU %):"
paste -d'|' "$work/komayuki" "$work/fifteen" | sed 's/|/   sgt-fifteen: /; s/^/  komayuki: /'
echo
verdict() { [ "$2" = 1 ] && echo "  met:    $1" || echo "  missed: $1"; }
verdict "start-up no slower than sgt-fifteen" "$([ "$k_ms" -le "$f_ms" ] && echo 1)"
verdict "peak RSS under 30 MiB" "$([ "$k_rss" -lt $((30 * 1024)) ] && echo 1)"
verdict "0 % CPU while idle" "$([ "$k_cpu" = "0.0" ] && echo 1)"
