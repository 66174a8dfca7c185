#!/usr/bin/env bash
# The program loads on Windows XP SP3: every function it imports is in the
# table of what XP provides (xp_functions.txt), its PE header asks for no
# Windows newer than XP (OS and subsystem version 5.1), and its manifest
# declares DPI awareness in the form XP ignores. Prints the newest
# import, by the client its documentation names.
# usage: xp_imports.sh OBJDUMP PROGRAM.exe xp_functions.txt
set -euo pipefail
objdump=$1
program=$2
table=$3
command -v "$objdump" >/dev/null || objdump=i686-w64-mingw32-objdump
headers=$("$objdump" -p "$program")
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

for field in OSystem Subsystem; do
  version=$(awk -v f="Major${field}Version" '$1 == f {print $2}' <<<"$headers").$(
    awk -v f="Minor${field}Version" '$1 == f {print $2}' <<<"$headers")
  [ "$version" = 5.1 ] || fail "the header's ${field} version is $version, not 5.1 (Windows XP)"
done

# DPI awareness in the form Windows XP ignores and Vista to 11 read: the
# dpiAware element of 2005 inside the asm.v3 application's windowsSettings.
manifest=$(strings "$program" | tr -d '\n' | grep -o '<assembly.*</assembly>' || true)
[ -n "$manifest" ] || fail "no manifest in $program"
grep -Eq '<application xmlns="urn:schemas-microsoft-com:asm.v3">[[:space:]]*<windowsSettings>[[:space:]]*<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
  <<<"$manifest" || fail "the manifest lacks the asm.v3 windowsSettings' dpiAware"

# "dll function" for every import by name; objdump lists them under each
# "DLL Name:" as hint, ordinal and name.
mapfile -t imports < <(awk '/DLL Name:/ {dll = tolower($3); next}
  dll != "" && /^\t[0-9a-f]+[ \t]+[0-9]+[ \t]+[A-Za-z_]/ {print dll, $NF}
  /^$/ {dll = ""}' <<<"$headers" | sort -u)
[ ${#imports[@]} -gt 20 ] || fail "only ${#imports[@]} imports read from $program"
# By ordinal only: no name to look up.
grep -Eq '^\s+[0-9a-f]+\s+<none>' <<<"$headers" && fail "an import by ordinal"

newest="" newest_rank=0
for entry in "${imports[@]}"; do
  row=$(awk -v d="${entry% *}" -v f="${entry#* }" '$1 == d && $2 == f {print $3}' "$table")
  case $row in
    2000) rank=1 ;;
    XP) rank=2 ;;
    *)
      fail "imports ${entry/ /!}, which the table of Windows XP's functions lacks"
      continue
      ;;
  esac
  if [ "$rank" -gt "$newest_rank" ]; then
    newest="${entry/ /!} (Windows $row)" newest_rank=$rank
  fi
done
[ $status -eq 0 ] && echo "${#imports[@]} imports, all in Windows XP SP3; the newest: $newest"
exit $status
