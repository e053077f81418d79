#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing Kestrune need.
# Usage: install-deps.sh play|test|fuzz|web|windows   (runs apt-get through sudo when not root)
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  fonts-ipafont-gothic
)
# The web build and its tests: emscripten (its system libraries come prebuilt
# in the package, so nothing is downloaded), Node to run the tests, and for
# the page's tests headless Chromium driven by Selenium, cmark for the help
# page, fontTools to subset the font.
web_packages=(
  build-essential cmake ninja-build pkg-config
  googletest
  emscripten nodejs
  chromium chromium-driver python3-selenium
  cmark fonttools python3-fonttools python3-brotli python3-pil fonts-ipafont-gothic
)
# The Windows build and its tests: Debian's MinGW-w64 cross compiler (with
# POSIX threads), Wine to run the programs (Debian's is 64-bit only: wine64),
# NSIS for the installer, Pillow and fontTools for the icon and the font,
# Xvfb and xdotool for the windows under Wine, unzip to look into the ZIP.
windows_packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  googletest
  wine wine64 nsis
  python3 python3-pil fonttools python3-fonttools fonts-ipafont-gothic
  xvfb xauth xdotool x11-utils unzip
)
test_packages=(
  "${play_packages[@]}"
  "${web_packages[@]}"
  "${windows_packages[@]}"
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  # The Wayland test: a headless Weston and Qt's Wayland plugin.
  weston qt6-wayland
  # The install tests: the package's menu entry, metadata, manual page and lintian's verdict.
  desktop-file-utils appstream lintian man-db
)
# The fuzzers: clang's libFuzzer and sanitizer run-times; no Qt.
fuzz_packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
)

case "${1:-}" in
  play) wanted=("${play_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  fuzz) wanted=("${fuzz_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  *) echo "usage: $0 play|test|fuzz|web|windows" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
