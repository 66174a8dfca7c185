#!/usr/bin/env bash
# Packs the built Windows program for players: a zip of one folder (the
# program, its six sounds, a read-me) and an installer made with NSIS.
# usage: make-dist.sh WIN32_BUILD_DIR OUT_DIR
#   KOMAYUKI_DIST_STAGE  the folder it stages the files in (the build
#                        tree's dist-stage unless set), for runs side by side
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)

exe=$build/KOMAYUKI.exe
[ -f "$exe" ] || {
  echo "make-dist: no $exe: build the Windows program first" >&2
  exit 1
}
stage_root=${KOMAYUKI_DIST_STAGE:-$build/dist-stage}
stage=$stage_root/KOMAYUKI
rm -rf "$stage_root"
mkdir -p "$stage"
cp "$exe" "$stage/"
# The sounds the build put beside the program.
cp "$build"/*.wav "$stage/"
# Notepad reads the read-me right with a byte-order mark and CRLF lines.
{
  printf '\xef\xbb\xbf'
  sed 's/$/\r/' "$here/readme.txt"
} >"$stage/readme.txt"
[ -f "$root/LICENSE" ] && sed 's/$/\r/' "$root/LICENSE" >"$stage/LICENSE.txt"

# The zip keeps its names in UTF-8 and flags them so (Explorer shows the
# Japanese sound names), with fixed times so that it is the same each build.
python3 - "$stage" "$out/KOMAYUKI-win32.zip" <<'PY'
import os, sys, zipfile
stage, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(target + ".part", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name in sorted(os.listdir(stage)):
        info = zipfile.ZipInfo("KOMAYUKI/" + name, date_time=(2026, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        with open(os.path.join(stage, name), "rb") as f:
            z.writestr(info, f.read())
os.replace(target + ".part", target)
PY

# The installer writes the staged files and its uninstaller deletes them,
# each by its name: nothing else in the folder is touched. The macro runs
# one step of the script's on each name.
{
  printf '\xef\xbb\xbf!macro KOMAYUKI_FILES step\n'
  for f in "$stage"/*; do printf '  !insertmacro ${step} "%s"\n' "$(basename "$f")"; done
  printf '!macroend\n'
} >"$stage_root/files.nsh"
pictures=$root/assets/setup
makensis -V2 -INPUTCHARSET UTF8 "-DSTAGE=$stage" "-DFILES=$stage_root/files.nsh" \
  "-DICON=$pictures/setup.ico" "-DWIZARD=$pictures/wizard.bmp" "-DHEADER=$pictures/header.bmp" \
  "-DOUT=$out/KOMAYUKI-setup.exe" "$here/KOMAYUKI.nsi"
echo "made $out/KOMAYUKI-win32.zip and $out/KOMAYUKI-setup.exe"
