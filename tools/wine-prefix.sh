#!/usr/bin/env bash
# Makes a fresh 32-bit Wine prefix for one test run, in the build tree:
# Japanese faces replaced by the IPA fonts so that Japanese text shows.
# usage: wine-prefix.sh PREFIX
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wineserver -k 2>/dev/null || true
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
wineboot -i >/dev/null 2>&1
reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
# The window font and the faces Wine's menus and message boxes ask for.
{
  printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in "ＭＳ Ｐ明朝" "ＭＳ 明朝" "MS PMincho" "MS Mincho"; do
    printf '"%s"="IPAPMincho"\r\n' "$face"
  done
  for face in "ＭＳ Ｐゴシック" "ＭＳ ゴシック" "MS PGothic" "MS Gothic" "MS UI Gothic" \
    "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma" "Segoe UI" "Meiryo" "Meiryo UI" "Yu Gothic UI"; do
    printf '"%s"="IPAPGothic"\r\n' "$face"
  done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$reg"
wine regedit /S "$reg" >/dev/null 2>&1
wineserver -w
[ -f "$prefix/system.reg" ] || {
  echo "FAIL: wineboot made no prefix at $prefix" >&2
  exit 1
}
