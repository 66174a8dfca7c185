#!/usr/bin/env bash
# The installer as a player runs it, silently, under Wine, through the Wine
# runner. Each mode is a test of its own, in a prefix of its own:
#   basic    default: into Program Files: the program, its sounds, the
#            Start-menu entry and the uninstall entry; the installed program
#            opens its window; the player's own files in the folder outlive
#            a re-install and the uninstall
#            shared: into a folder holding another program's files: set-up
#            makes a KOMAYUKI folder inside it; the other files stay
#            japanese: into C:\My Games\ゲーム 駒\KOMAYUKI, none of it there
#            before: nothing is left once uninstalled
#            taken: a folder and its KOMAYUKI folder both hold other files:
#            set-up refuses and writes nothing
#   running  with the installed KOMAYUKI running, set-up over it and the
#            uninstaller stop with status 5 and change nothing; once it has
#            ended, set-up replaces every file and the uninstaller removes all
#   destination  /D= naming a file, a folder whose KOMAYUKI folder cannot be
#            made and a folder that cannot be made: status 4, nothing written,
#            no entry, no shortcut
#   twice    a second set-up while one is open stops with status 3 and writes
#            nothing; two started at once: one installs, no nested folder
#   folders  with an install in one folder (named again with a backslash
#            after it: an update), set-up into another is refused
#            (status 4) and the entry and shortcut stay the first one's; once
#            that is uninstalled, the other folder installs
# usage: tools/with-prefix-copy.sh PREFIX tools/with-xvfb.sh --wm bash installer_test.sh MODE WIN32_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
mode=$1
build=$(cd "$2" && pwd)
: "${WINEPREFIX:?WINEPREFIX must name the prefix}"
unset QT_QPA_PLATFORM
wine_run=$root/tools/wine-run.sh
game_pid="" setup_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$setup_pid" ] && kill "$setup_pid" 2>/dev/null || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
. "$root/tests/support/wait_for.sh"

out=$(mktemp -d "$build/dist-test.XXXXXX")
trap 'cleanup; rm -rf "$out"' EXIT
KOMAYUKI_DIST_STAGE=$out/stage bash "$here/make-dist.sh" "$build" "$out" >/dev/null
staged=$out/stage/KOMAYUKI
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
# folder's words one by one and joins them with single spaces. The status
# is in $status.
setup_into() {
  local words
  read -ra words <<<"/D=$1"
  status=0
  wine_ "$setup" /S "${words[@]}" || status=$?
}
install() {
  setup_into "$1"
  [ "$status" -eq 0 ] || fail "set-up into $1 exited with status $status"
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
# The uninstaller as its own copy runs it, waited for, with its status in
# $status: a copy outside the folder, told the folder by _?= (the last
# word, unquoted, like /D=).
uninstall_waiting() {
  local words copy=$out/uninstaller
  mkdir -p "$copy"
  cp "$(unix "$1")/uninstall.exe" "$copy/uninstall.exe"
  read -ra words <<<"_?=$1"
  status=0
  wine_ "$copy/uninstall.exe" /S "${words[@]}" || status=$?
}
installed_in() {
  local dir=$1 f
  for f in "${ours[@]}"; do
    [ -f "$(unix "$dir")/$f" ] || fail "not installed in $dir: $f"
  done
  [ "$(entry InstallLocation)" = "$dir" ] || fail "the entry's folder is $(entry InstallLocation), not $dir"
  [ -f "$link" ] || fail "no Start-menu entry at $link"
}
# What a case may not change: the files under C:\, the entry, the shortcut.
state() {
  listing "$drive_c" | grep -v -e '^\./windows/' -e '^\./users/' -e '^\./ProgramData/Microsoft/Windows/Start Menu/Programs/[^K]'
  echo "entry: $(entry InstallLocation)"
  [ -e "$link" ] && echo "shortcut: $(md5sum <"$link" | cut -c1-8)"
  return 0
}
unchanged_since() {
  [ "$(state)" = "$1" ] || fail "$2 changed: $(diff <(echo "$1") <(state) | grep '^[<>]' | head -5 | tr '\n' ' ')"
}
# The run just made ($3) refused with status $1 and left the state $2 as it was.
refused_with() {
  [ "$status" -eq "$1" ] || fail "$3 exited with status $status, not $1"
  unchanged_since "$2" "$3"
}
# The ids of this prefix's Windows processes of program $1.
windows_pids() {
  local p
  for p in $(pgrep -f "$1" || true); do
    [[ "$(tr '\0' '\n' 2>/dev/null <"/proc/$p/cmdline" | head -n 1)" == *"$1" ]] &&
      tr '\0' '\n' 2>/dev/null <"/proc/$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$p"
  done
  return 0
}
window_shown() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null)" ]; }
# The installed program, started as the Start-menu entry would.
start_installed() {
  bash "$wine_run" "$1\\KOMAYUKI.exe" >/dev/null 2>&1 &
  game_pid=$!
  wait_for 60 window_shown KOMAYUKI || fail "the installed program showed no window named KOMAYUKI"
}
stop_installed() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

case $mode in
basic)
  # --- default: Program Files, the player's files kept --------------------------
  dir='C:\Program Files\KOMAYUKI'
  wine_ "$setup" /S || fail "the installer exited with status $?"
  installed_in "$dir"
  cmp -s "$(unix "$dir")/KOMAYUKI.exe" "$build/KOMAYUKI.exe" || fail "the installed program is not the built one"
  [ "$(entry DisplayVersion)" = 1.0.0 ] || fail "DisplayVersion is $(entry DisplayVersion)"
  [ "$(entry Publisher)" = "KOMAYUKI developers" ] || fail "Publisher is $(entry Publisher)"
  # The estimated size in KiB: the installed files', rounded up per file.
  size=$(($(entry EstimatedSize)))
  bytes=$(cat "$staged"/* | wc -c)
  [ "$size" -ge $((bytes / 1024)) ] && [ "$size" -le $((bytes / 1024 + 20)) ] ||
    fail "EstimatedSize is $size KiB for $bytes bytes"
  echo "installed: $(ls "$(unix "$dir")" | tr '\n' ' '); EstimatedSize $size KiB"

  start_installed "$dir"
  echo "the installed program's window is open"
  stop_installed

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
  cmp -s "$folder/readme.txt" "$staged/readme.txt" || fail "the re-install kept the old read-me"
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
  ;;

running)
  dir='C:\Program Files\KOMAYUKI'
  install "$dir"
  start_installed "$dir"
  before=$(state)
  setup_into "$dir"
  refused_with 5 "$before" "set-up over the running program"
  echo "set-up over the running program: status $status, nothing changed"
  uninstall_waiting "$dir"
  refused_with 5 "$before" "the uninstaller beside the running program"
  echo "the uninstaller beside the running program: status $status, nothing changed"
  stop_installed
  # The old install marked: every file must be the new one afterwards.
  folder=$(unix "$dir")
  for f in "${ours[@]}"; do [ "$f" = uninstall.dat ] || echo stale >"$folder/$f"; done
  install "$dir"
  for f in "${ours[@]}"; do
    case $f in uninstall.exe) ! grep -qx stale "$folder/$f" || fail "set-up kept the old $f" ;;
      uninstall.dat) ;;
      *) cmp -s "$folder/$f" "$staged/$f" || fail "set-up did not replace $f" ;;
    esac
  done
  [ -z "$(ls -A "$folder" | grep '^~')" ] || fail "set-up left its own folders: $(ls -A "$folder")"
  echo "once the program had ended, set-up replaced every file"
  uninstall_waiting "$dir"
  [ "$status" -eq 0 ] || fail "the uninstaller exited with status $status"
  [ ! -e "$folder" ] && [ ! -e "$link" ] && ! registered || fail "the uninstall left $(ls -A "$folder" 2>/dev/null)"
  echo "the uninstaller removed it all: status 0"
  ;;
destination)
  echo "a file" >"$drive_c/afile"
  before=$(state)
  for dir in 'C:\afile' 'Z:\proc' 'Z:\proc\komayuki-test'; do
    setup_into "$dir"
    [ "$status" -eq 4 ] || fail "set-up into $dir exited with status $status, not 4"
    unchanged_since "$before" "set-up into $dir"
    echo "set-up into $dir: status $status, nothing written, no entry, no shortcut"
  done
  ;;
twice)
  # The first one open on its welcome page.
  wine_ "$setup" >/dev/null 2>&1 &
  setup_pid=$!
  wait_for 60 window_shown "KOMAYUKI セットアップ" || fail "the first set-up showed no window"
  before=$(state)
  setup_into 'C:\Program Files\KOMAYUKI'
  [ "$status" -eq 3 ] || fail "the second set-up exited with status $status, not 3"
  unchanged_since "$before" "the second set-up"
  echo "a second set-up while one is open: status $status, nothing written"
  # The open set-up's Windows process ends (its runner may not be it).
  kill $(windows_pids KOMAYUKI-setup.exe) "$setup_pid" 2>/dev/null || true
  wait "$setup_pid" 2>/dev/null || true
  setup_pid=""
  setup_gone() { [ -z "$(windows_pids KOMAYUKI-setup.exe)" ]; }
  wait_for 20 setup_gone || fail "the first set-up did not end"
  # Two at once, as a double click starts them: one installs; the other
  # stops, or updates it in place when it came too late to meet the first.
  wine_ "$setup" /S & a=$!
  wine_ "$setup" /S & b=$!
  sa=0 sb=0
  wait "$a" || sa=$?
  wait "$b" || sb=$?
  echo "two set-ups at once: statuses $sa and $sb"
  [ "$sa" -eq 0 ] || [ "$sb" -eq 0 ] || fail "neither set-up installed: $sa, $sb"
  # 3: it met the first one. 2, NSIS's own abort, was seen once in about ten
  # runs, from a second set-up that came as the first ended; it is a
  # refusal too, and the install it met must stay whole (below).
  for s in "$sa" "$sb"; do
    [ "$s" -eq 0 ] || [ "$s" -eq 3 ] || [ "$s" -eq 2 ] || fail "a set-up exited with status $s"
  done
  dir='C:\Program Files\KOMAYUKI'
  installed_in "$dir"
  [ ! -e "$(unix "$dir")/KOMAYUKI" ] || fail "a nested $dir\\KOMAYUKI"
  uninstall "$dir"
  [ ! -e "$(unix "$dir")" ] || fail "left after the uninstall: $(ls -A "$(unix "$dir")")"
  echo "installed once, no nested folder; the uninstall removed it all"
  ;;
folders)
  one='C:\Games\One' two='C:\Games\Two'
  install "$one"
  installed_in "$one"
  # The same folder with a backslash after it is the same install.
  install "$one\\"
  installed_in "$one"
  before=$(state)
  setup_into "$two"
  refused_with 4 "$before" "set-up into a second folder"
  echo "set-up into $two beside the install in $one: status $status, nothing written; the entry stays $one"
  uninstall "$one"
  install "$two"
  installed_in "$two"
  uninstall "$two"
  [ ! -e "$drive_c/Games" ] || fail "left: $(cd "$drive_c" && find Games | tr '\n' ' ')"
  echo "once $one was uninstalled, $two installed and uninstalled; nothing left"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
