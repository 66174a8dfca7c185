#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need,
# and only those that are missing. Uses sudo when not run as root.
set -euo pipefail

# usage: install-deps.sh [GROUP...]
# With no group: what building and playing the desktop program need.
#   --windows  the cross compiler, NSIS and Wine for the Windows program
#   --web      Emscripten, the font cutter and the browser for the page
#   --package  the .deb's tools and validators
#   --test     everything make test uses: the three above and the X tools
#   --bench    the test tools and what the benchmarks compare against
packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev libsdl2-dev
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-urw-base35 fonts-dejavu-core
)
x_tools=(xvfb xauth xdotool x11-utils imagemagick openbox wmctrl)
windows=(g++-mingw-w64-i686 binutils-mingw-w64-i686 nsis python3
  wine wine32:i386 fonts-ipafont locales)
# Node.js and npm only where there is none (a newer Node may be installed
# from elsewhere, which Debian's npm would conflict with).
web=(emscripten binaryen fonttools python3-brotli chromium python3 node-terser lame)
command -v node >/dev/null || web+=(nodejs)
command -v npm >/dev/null || web+=(npm)
package=(dpkg-dev file lintian desktop-file-utils appstream groff-base man-db)
bench=(sgt-puzzles time procps hyperfine)

for group in "$@"; do
  case "$group" in
    --windows) packages+=("${windows[@]}") ;;
    --web) packages+=("${web[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    --test) packages+=("${x_tools[@]}" "${windows[@]}" "${web[@]}" "${package[@]}") ;;
    --bench) packages+=("${x_tools[@]}" "${windows[@]}" "${web[@]}" "${package[@]}" "${bench[@]}") ;;
    *)
      echo "install-deps.sh: unknown group $group" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Wine's 32-bit half comes from the i386 architecture.
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
$sudo apt-get -o DPkg::Lock::Timeout=900 update -q
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
