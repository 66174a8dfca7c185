#!/usr/bin/env bash
# The package as a player gets it: unpacked into a scratch folder, its
# program plays round 1 under Xvfb (window, menu, moves, clear, end), and the
# sounds it plays come from the unpacked tree. SDL's disk driver writes what
# would have been heard to a file: only silence there means no sound was found.
# usage: unpacked_round.sh PACKAGE.deb SCRATCH with-xvfb.sh xvfb_round.sh [BUILT-IN-SOUND-DIR]
set -euo pipefail
deb=$1
scratch=$2
with_xvfb=$3
round=$4
built_in=${5:-}

rm -rf "$scratch"
mkdir -p "$scratch"
dpkg -x "$deb" "$scratch/root"
games=$scratch/root/usr/games
[ -x "$games/komayuki" ] || {
  echo "FAIL: no usr/games/komayuki in the package" >&2
  exit 1
}

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$scratch/heard.raw
bash "$with_xvfb" bash "$round" "$games/komayuki" "$games/komayuki-solve"

[ -s "$scratch/heard.raw" ] || {
  echo "FAIL: the program opened no audio device" >&2
  exit 1
}
if [ "$(tr -d '\0' <"$scratch/heard.raw" | head -c 64 | wc -c)" -eq 0 ]; then
  echo "FAIL: only silence was played: no sound found from $games" >&2
  exit 1
fi
# The program's last resort is the folder fixed when it was built; sounds
# there would hide a failed lookup beside the program.
if [ -n "$built_in" ] && [ -d "$built_in" ]; then
  echo "note: $built_in exists, so the sounds may have come from there" >&2
fi
echo "sounds were played from the unpacked package"
