#!/usr/bin/env bash
# Runs a Windows program under Wine in the prefix of the build tree it was
# built in (WINEPREFIX, or wineprefix/ in the current folder), quietly, in
# a Japanese locale whatever the caller's: Wine turns the file names of
# the calls it passes on into the ANSI code page of its locale, and only
# code page 932 names the Japanese WAVs.
# usage: wine-run.sh PROGRAM.exe [ARGS...]
#   KOMAYUKI_WINE_LOCALE=keep   Wine runs in the caller's locale instead
set -euo pipefail
export WINEPREFIX=${WINEPREFIX:-$PWD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
[ -d "$WINEPREFIX" ] || {
  echo "no Wine prefix at $WINEPREFIX: run tools/wine-prefix.sh first" >&2
  exit 1
}
[ "${KOMAYUKI_WINE_LOCALE:-}" = keep ] && exec wine "$@"
exec bash "$(dirname "$0")/in-locale.sh" "${KOMAYUKI_WINE_LOCALE:-ja_JP.UTF-8}" wine "$@"
