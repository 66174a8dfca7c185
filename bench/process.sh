#!/usr/bin/env bash
# komayuki-solve as a whole process, all seven rounds: start, seven threads,
# output, exit. hyperfine times it; the target is under 50 ms.
# usage: bash process.sh SOLVER
set -euo pipefail
solver=$1
command -v hyperfine >/dev/null || {
  echo "solver process benchmark: hyperfine is missing (tools/install-deps.sh --bench)" >&2
  exit 1
}
echo "komayuki-solve, all seven rounds, as a whole process"
hyperfine -N --warmup 5 --runs 50 --export-json "${TMPDIR:-/tmp}/komayuki-solve-$$.json" "$solver" |
  grep -E 'Time|Range'
mean_ms=$(awk -F': ' '/"mean"/ {gsub(",", "", $2); printf "%.1f", $2 * 1000; exit}' \
  "${TMPDIR:-/tmp}/komayuki-solve-$$.json")
rm -f "${TMPDIR:-/tmp}/komayuki-solve-$$.json"
if awk -v m="$mean_ms" 'BEGIN {exit !(m < 50)}'; then
  echo "  met:    under 50 ms (mean $mean_ms ms)"
else
  echo "  missed: under 50 ms (mean $mean_ms ms)"
fi
