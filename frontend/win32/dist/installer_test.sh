#!/usr/bin/env bash
# The installer as a player runs it, silently, under Wine: the program, its
# sounds, the Start-menu entry and the uninstall entry in place; the
# installed program opens its window; the uninstaller takes it all away.
# usage: tools/with-xvfb.sh bash installer_test.sh WIN32_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM
game_pid=""
cleanup() { [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
. "$here/../../../tests/support/wait_for.sh"

bash "$here/make-dist.sh" "$build" "$build/dist-test" >/dev/null
setup=$build/dist-test/KOMAYUKI-setup.exe
dir="$WINEPREFIX/drive_c/Program Files/KOMAYUKI"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/KOMAYUKI.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KOMAYUKI'
registered() { wine reg query "$key" /v UninstallString >/dev/null 2>&1; }

# --- install ------------------------------------------------------------------
wine "$setup" /S || fail "the installer exited with status $?"
wait_for 30 test -f "$dir/uninstall.exe" || fail "nothing installed in $dir"
for f in KOMAYUKI.exe readme.txt LICENSE.txt 駒打音.wav その他.wav 禁止.wav オオォ.wav 残念.wav ポーズ.wav; do
  [ -f "$dir/$f" ] || fail "not installed: $f"
done
cmp -s "$dir/KOMAYUKI.exe" "$build/KOMAYUKI.exe" || fail "the installed program is not the built one"
[ -f "$link" ] || fail "no Start-menu entry at $link"
registered || fail "no uninstall entry under $key"
echo "installed: $(ls "$dir" | tr '\n' ' ')"

# --- the installed program opens its window -----------------------------------
wine "C:\\Program Files\\KOMAYUKI\\KOMAYUKI.exe" >/dev/null 2>&1 &
game_pid=$!
window_shown() { [ -n "$(xdotool search --onlyvisible --name '^KOMAYUKI$' 2>/dev/null)" ]; }
wait_for 60 window_shown || fail "the installed program showed no window named KOMAYUKI"
echo "the installed program's window is open"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

# --- uninstall: the uninstaller copies itself away and returns at once --------
wine "$dir/uninstall.exe" /S || fail "the uninstaller exited with status $?"
gone() { [ ! -e "$dir" ] && [ ! -e "$link" ] && ! registered; }
wait_for 60 gone || fail "left behind after uninstalling: $(ls -A "$dir" 2>/dev/null | tr '\n' ' ')"
echo "uninstalled: program folder, Start-menu entry and uninstall entry gone"
