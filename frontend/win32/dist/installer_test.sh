#!/usr/bin/env bash
# The installer as a player runs it, silently, under Wine, through the Wine
# runner:
#   default  into Program Files: the program, its sounds, the Start-menu
#            entry and the uninstall entry; the installed program opens its
#            window; the player's own files in the folder outlive a
#            re-install and the uninstall
#   shared   into a folder holding another program's files: set-up makes a
#            KOMAYUKI folder inside it; the other files stay as they were
#   japanese into C:\My Games\ゲーム 駒\KOMAYUKI, none of it there before:
#            nothing is left once uninstalled
#   taken    a folder and its KOMAYUKI folder both hold other files: set-up
#            refuses and writes nothing
# usage: tools/with-prefix-copy.sh PREFIX tools/with-xvfb.sh --wm bash installer_test.sh WIN32_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
unset QT_QPA_PLATFORM
wine_run=$root/tools/wine-run.sh
game_pid=""
cleanup() { [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true; }
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
. "$root/tests/support/wait_for.sh"

out=$(mktemp -d "$build/dist-test.XXXXXX")
trap 'cleanup; rm -rf "$out"' EXIT
bash "$here/make-dist.sh" "$build" "$out" >/dev/null
setup=$out/KOMAYUKI-setup.exe
drive_c=$WINEPREFIX/drive_c
link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/KOMAYUKI.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KOMAYUKI'
ours=(KOMAYUKI.exe readme.txt LICENSE.txt 駒打音.wav その他.wav 禁止.wav オオォ.wav 残念.wav ポーズ.wav
  uninstall.exe uninstall.dat)

wine_() { bash "$wine_run" "$@"; }
# The value $1 of the uninstall entry, as reg prints it (in code page 932).
entry() { wine_ reg query "$key" /v "$1" 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' | awk -v v="$1" '$1 == v { $1 = $2 = ""; sub(/^ +/, ""); print }'; }
registered() { [ -n "$(entry UninstallString)" ]; }
# C:\a\b → the folder in the prefix.
unix() { echo "$drive_c/$(sed 's/^C:\\//; s/\\/\//g' <<<"$1")"; }
# Every file and folder below $1 with a checksum of each file: what a
# comparison before and after sees.
listing() { (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | while IFS= read -r f; do
  if [ -f "$f" ]; then echo "$f $(md5sum <"$f" | cut -c1-8)"; else echo "$f/"; fi
done); }
# Set-up takes the rest of its command line after /D= as the folder, spaces
# and all, unquoted; Wine would quote a word with spaces, so it gets the
# folder's words one by one and joins them with single spaces.
install() {
  local words
  read -ra words <<<"/D=$1"
  wine_ "$setup" /S "${words[@]}" || fail "set-up into $1 exited with status $?"
}
# Uninstalls through the entry's own command; the uninstaller copies itself
# away and returns at once, so the end is waited for.
uninstall() {
  local dir=$1 command
  command=$(entry QuietUninstallString)
  [ "$command" = "\"$dir\\uninstall.exe\" /S" ] || fail "the quiet uninstall command is $command"
  wine_ "$dir\\uninstall.exe" /S || fail "the uninstaller exited with status $?"
  uninstalled() { [ ! -e "$(unix "$dir")/uninstall.exe" ] && [ ! -e "$link" ] && ! registered; }
  wait_for 60 uninstalled || fail "after uninstalling $dir: $(ls -A "$(unix "$dir")" 2>/dev/null | tr '\n' ' ')"
}
installed_in() {
  local dir=$1 f
  for f in "${ours[@]}"; do
    [ -f "$(unix "$dir")/$f" ] || fail "not installed in $dir: $f"
  done
  [ "$(entry InstallLocation)" = "$dir" ] || fail "the entry's folder is $(entry InstallLocation), not $dir"
  [ -f "$link" ] || fail "no Start-menu entry at $link"
}

# --- default: Program Files, the player's files kept --------------------------
dir='C:\Program Files\KOMAYUKI'
wine_ "$setup" /S || fail "the installer exited with status $?"
installed_in "$dir"
cmp -s "$(unix "$dir")/KOMAYUKI.exe" "$build/KOMAYUKI.exe" || fail "the installed program is not the built one"
[ "$(entry DisplayVersion)" = 1.0.0 ] || fail "DisplayVersion is $(entry DisplayVersion)"
[ "$(entry Publisher)" = "KOMAYUKI developers" ] || fail "Publisher is $(entry Publisher)"
# The estimated size in KiB: the installed files', rounded up per file.
size=$(($(entry EstimatedSize)))
bytes=$(cat "$build"/dist-stage/KOMAYUKI/* | wc -c)
[ "$size" -ge $((bytes / 1024)) ] && [ "$size" -le $((bytes / 1024 + 20)) ] ||
  fail "EstimatedSize is $size KiB for $bytes bytes"
echo "installed: $(ls "$(unix "$dir")" | tr '\n' ' '); EstimatedSize $size KiB"

bash "$wine_run" "$dir\\KOMAYUKI.exe" >/dev/null 2>&1 &
game_pid=$!
window_shown() { [ -n "$(xdotool search --onlyvisible --name '^KOMAYUKI$' 2>/dev/null)" ]; }
wait_for 60 window_shown || fail "the installed program showed no window named KOMAYUKI"
echo "the installed program's window is open"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

# The player's own files, one of them a WAV, and a folder of saves.
folder=$(unix "$dir")
echo mine >"$folder/mine.wav"
echo notes >"$folder/notes.txt"
mkdir "$folder/saves" && echo 1 >"$folder/saves/round.txt"
players=$(cd "$folder" && listing . | grep -e mine.wav -e notes.txt -e saves)
# Set-up again over its earlier install: its own files replaced, in place.
echo stale >"$folder/readme.txt"
install "$dir"
[ ! -e "$folder/KOMAYUKI" ] || fail "the re-install went into a folder of its own"
cmp -s "$folder/readme.txt" "$build/dist-stage/KOMAYUKI/readme.txt" || fail "the re-install kept the old read-me"
[ "$(cd "$folder" && listing . | grep -e mine.wav -e notes.txt -e saves)" = "$players" ] ||
  fail "the re-install changed the player's files"
uninstall "$dir"
[ "$(cd "$folder" && listing .)" = "$players" ] ||
  fail "after uninstalling, $dir holds: $(cd "$folder" && listing . | tr '\n' ' ')"
echo "uninstalled: the player's files are all that is left: $(echo $players)"
rm -rf "$folder"

# --- shared: another program's folder -----------------------------------------
dir='C:\Games\Shared'
folder=$(unix "$dir")
mkdir -p "$folder"
echo "the other program's read-me" >"$folder/readme.txt"
printf 'RIFF\0\0\0\0WAVE' >"$folder/a.wav"
# Names set-up writes itself, belonging to the other program here.
echo "the other program's uninstaller" >"$folder/uninstall.exe"
echo "the other program's record" >"$folder/uninstall.dat"
before=$(listing "$folder")
echo "before installing into $dir:" $before
install "$dir"
installed_in "$dir\\KOMAYUKI"
echo "after installing:" $(listing "$folder" | sed 's/ [0-9a-f]*$//')
[ "$(listing "$folder" | grep -v '^\./KOMAYUKI')" = "$before" ] || fail "set-up changed the other program's files"
uninstall "$dir\\KOMAYUKI"
echo "after uninstalling:" $(listing "$folder")
[ "$(listing "$folder")" = "$before" ] || fail "after uninstalling, $dir holds: $(listing "$folder" | tr '\n' ' ')"

# --- japanese: a path with spaces, every folder of it made by set-up ----------
dir='C:\My Games\ゲーム 駒\KOMAYUKI'
[ ! -e "$drive_c/My Games" ] || fail "C:\\My Games is there before the test"
install "$dir"
installed_in "$dir"
echo "installed into $dir"
uninstall "$dir"
[ ! -e "$drive_c/My Games" ] || fail "left behind: $(cd "$drive_c" && find "My Games" | tr '\n' ' ')"
echo "uninstalled from $dir: C:\\My Games is gone"

# --- taken: nowhere to go -----------------------------------------------------
folder=$drive_c/Taken
mkdir -p "$folder/KOMAYUKI"
echo other >"$folder/other.txt"
echo other >"$folder/KOMAYUKI/other.txt"
before=$(listing "$folder")
status=0
wine_ "$setup" /S '/D=C:\Taken' || status=$?
[ "$status" -ne 0 ] || fail "set-up into a taken folder reported success"
[ "$(listing "$folder")" = "$before" ] || fail "the refused set-up wrote: $(listing "$folder" | tr '\n' ' ')"
! registered || fail "the refused set-up registered an uninstall entry"
echo "refused C:\\Taken (status $status), nothing written"
