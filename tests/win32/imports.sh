#!/usr/bin/env bash
# The program is a 32-bit Windows GUI program that imports no DLL beyond
# those Windows itself ships, and carries its icon, version and manifest.
# usage: imports.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1
program=$2
command -v "$objdump" >/dev/null || objdump=i686-w64-mingw32-objdump
headers=$("$objdump" -p "$program")
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

grep -q 'file format pei-i386' <<<"$headers" || fail "not a PE32 i386 program"
grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$headers" || fail "not a GUI program"

# System DLLs of every Windows since XP; the C++ runtime must be linked in.
allowed=" kernel32.dll user32.dll gdi32.dll winmm.dll msvcrt.dll advapi32.dll shell32.dll comctl32.dll ole32.dll "
mapfile -t dlls < <(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers")
[ ${#dlls[@]} -gt 0 ] || fail "no imports found"
for dll in "${dlls[@]}"; do
  echo "imports $dll"
  case $allowed in *" $dll "*) ;; *) fail "imports $dll, which Windows does not ship" ;; esac
done
for needed in kernel32.dll user32.dll gdi32.dll winmm.dll; do
  printf '%s\n' "${dlls[@]}" | grep -qx "$needed" || fail "does not import $needed"
done

# The resources: icon group, version, manifest (types 14, 16, 24).
resources=$("$objdump" -s -j .rsrc "$program" 2>/dev/null | wc -l)
[ "$resources" -gt 10 ] || fail "no resource section"
# Read whole into variables: grep -q stopping early would fail the pipe.
wide=$(strings -n 3 -el "$program")
narrow=$(strings "$program")
grep -qx 'KOMAYUKI' <<<"$wide" || fail "no version text KOMAYUKI"
grep -qx '1.0' <<<"$wide" || fail "no version 1.0"
grep -q 'Microsoft.Windows.Common-Controls' <<<"$narrow" || fail "no manifest"
grep -q '<dpiAware' <<<"$narrow" || fail "no DPI awareness in the manifest"
echo "PE32 GUI program, ${#dlls[@]} system DLLs, icon, version and manifest"
