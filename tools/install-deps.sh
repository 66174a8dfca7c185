#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need,
# and only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxcb1-dev libsdl2-dev
  fonts-ipafont-mincho fonts-ipafont-gothic fonts-urw-base35 fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick
  # The Windows program: the cross compiler, and Wine to run it and its tests.
  g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386 fonts-ipafont locales
  nsis python3
  # The .deb and its validators.
  dpkg-dev file lintian desktop-file-utils appstream groff-base man-db
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(sgt-puzzles time procps)
fi
# The web page: its compiler, the font cutter, the browser its tests drive.
# Node.js and npm only where there is none (a newer Node may be installed
# from elsewhere, which Debian's npm would conflict with).
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten fonttools python3-brotli chromium python3)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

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
