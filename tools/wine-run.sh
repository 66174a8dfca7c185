#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix of the build tree it was
# built in (WINEPREFIX, or wineprefix/ in the current folder), quietly.
# usage: wine-run.sh PROGRAM.exe [ARGS...]
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-$PWD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
[ -d "$WINEPREFIX" ] || {
  echo "no Wine prefix at $WINEPREFIX: run tools/wine-prefix.sh first" >&2
  exit 1
}
exec wine "$@"
