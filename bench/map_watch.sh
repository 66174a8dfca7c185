# Sourced by the start-up benchmarks: when a window maps on the bare root
# of an Xvfb display. Needs $work for its fifo.
now_ns() { date +%s%N; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Starts watching: every top-level window mapped shows up as a MapNotify
# line of xev's, read from file descriptor 3.
map_watch_start() {
  rm -f "$work/events"
  mkfifo "$work/events"
  xev -root -event substructure >"$work/events" &
  map_watch_pid=$!
  exec 3<"$work/events"
  sleep 0.2 # xev has selected its events
}

map_watch_stop() {
  kill "$map_watch_pid" 2>/dev/null || true
  exec 3<&-
  wait "$map_watch_pid" 2>/dev/null || true
}
