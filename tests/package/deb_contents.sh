#!/usr/bin/env bash
# What lintian does not check in the package: every file a player needs in
# its place, the programs executable and stripped, nothing left in /usr/bin,
# the manual pages readable, and the fonts among the dependencies.
# usage: deb_contents.sh PACKAGE.deb
set -euo pipefail
deb=$1
fail() {
  echo "FAIL: $*" >&2
  status=1
}
status=0
listing=$(dpkg-deb -c "$deb" | awk '{print $1, $6}')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"

# mode, path
expected=(
  "-rwxr-xr-x ./usr/games/komayuki"
  "-rwxr-xr-x ./usr/games/komayuki-solve"
  "-rw-r--r-- ./usr/share/applications/komayuki.desktop"
  "-rw-r--r-- ./usr/share/metainfo/io.github.komayuki.metainfo.xml"
  "-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/komayuki.png"
  "-rw-r--r-- ./usr/share/icons/hicolor/64x64/apps/komayuki.png"
  "-rw-r--r-- ./usr/share/man/man6/komayuki.6.gz"
  "-rw-r--r-- ./usr/share/man/man6/komayuki-solve.6.gz"
  "-rw-r--r-- ./usr/share/doc/komayuki/copyright"
  "-rw-r--r-- ./usr/share/doc/komayuki/changelog.gz"
)
for sound in 駒打音 その他 禁止 オオォ 残念 ポーズ; do
  expected+=("-rw-r--r-- ./usr/share/komayuki/sounds/$sound.wav")
done
for line in "${expected[@]}"; do
  grep -qxF -- "$line" <<<"$listing" || fail "missing: $line"
done
grep -q ' \./usr/bin/' <<<"$listing" && fail "something is still in /usr/bin"

# The icons at the sizes their folders name.
for size in 32 64; do
  file "$work/usr/share/icons/hicolor/${size}x$size/apps/komayuki.png" |
    grep -q "PNG image data, $size x $size" || fail "the ${size}x$size icon is not $size x $size"
done
for program in komayuki komayuki-solve; do
  file "$work/usr/games/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
# The solver from the package runs and solves.
"$work/usr/games/komayuki-solve" 1 | grep -q '^Round 1: 11 moves' ||
  fail "the packaged komayuki-solve does not solve round 1"
for page in komayuki komayuki-solve; do
  text=$(man -l "$work/usr/share/man/man6/$page.6.gz" 2>&1 | head -5) || true
  grep -q "^NAME" <<<"$text" || fail "man -l does not render $page.6.gz: $text"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-ipafont-mincho fonts-ipafont-gothic libqt6widgets6 libsdl2-2.0-0; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Description | sed 1d)" ] || fail "no extended description"
[ $status -eq 0 ] && echo "the package holds everything in its place"
exit $status
