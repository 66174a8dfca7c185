#!/usr/bin/env bash
# Runs a command in a private copy of a Wine prefix, so that runs side by
# side neither share a wineserver (whose desktop lives on the display of
# its first program) nor see each other's files and registry. The copy
# stands beside the prefix, its files linked and its registry and .ini
# files copied; it goes, with its wineserver, when the command ends.
# usage: with-prefix-copy.sh PREFIX COMMAND [ARGS...]
set -euo pipefail
source=$(cd "$1" && pwd)
shift
[ -f "$source/system.reg" ] || {
  echo "FAIL: no Wine prefix at $source: run tools/wine-prefix.sh first" >&2
  exit 1
}
copy=$(mktemp -d "$source.copy.XXXXXX")
cleanup() {
  WINEPREFIX=$copy wineserver -k 2>/dev/null || true
  rm -rf "$copy"
}
trap cleanup EXIT
cp -al "$source/." "$copy/"
# What Wine writes in place: the registry and the Windows folder's .ini files.
while IFS= read -r -d '' file; do
  rm "$file"
  cp -p "$source/${file#"$copy/"}" "$file"
done < <(find "$copy" -maxdepth 1 -name '*.reg' -print0; find "$copy/drive_c/windows" -maxdepth 1 -name '*.ini' -print0)
export WINEPREFIX=$copy
status=0
"$@" || status=$?
exit $status
