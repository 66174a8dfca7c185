#!/usr/bin/env bash
# komayuki-solve as a whole process, all seven rounds: start, the two large
# rounds on threads of their own, output, exit. hyperfine times it on all
# cores and pinned to two (taskset); the target is under 150 ms for both.
# usage: bash process.sh SOLVER
set -euo pipefail
solver=$1
for tool in hyperfine taskset; do
  command -v $tool >/dev/null || {
    echo "solver process benchmark: $tool is missing (tools/install-deps.sh --bench)" >&2
    exit 1
  }
done
json="${TMPDIR:-/tmp}/komayuki-solve-$$.json"
trap 'rm -f "$json"' EXIT
echo "komayuki-solve, all seven rounds, as a whole process"
hyperfine -N --warmup 5 --runs 50 --export-json "$json" -n "all cores" "$solver" \
  -n "2 cores" "taskset -c 0,1 $solver" | grep -E 'Benchmark|Time|Range'
# The mean of each command, in milliseconds, in the order run.
for mean_ms in $(awk -F': ' '/"mean"/ {gsub(",", "", $2); printf "%.1f\n", $2 * 1000}' "$json"); do
  if awk -v m="$mean_ms" 'BEGIN {exit !(m < 150)}'; then
    echo "  met:    under 150 ms (mean $mean_ms ms)"
  else
    echo "  missed: under 150 ms (mean $mean_ms ms)"
  fi
done
