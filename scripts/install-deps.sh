#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing Kestrune need,
# and for the tests ESLint from the npm registry, as package-lock.json pins it.
# Usage: install-deps.sh play|test|fuzz|web|windows   (runs apt-get through sudo when not root)
# While another package manager is at work (an unattended upgrade, a second
# install), it waits for that one to finish, up to KESTRUNE_APT_LOCK_TIMEOUT
# seconds (600).
set -euo pipefail

play_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  # cmark's library: the help window renders the help's Markdown with it.
  libcmark-dev
  # SDL's game controller API reads the game pads.
  libsdl2-dev
  # libxkbcommon names the keys as the player's layout prints them.
  libxkbcommon-dev libxkbcommon-x11-dev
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
# cmark to render the help to Rich Text at build time, Xvfb and xdotool for
# the windows under Wine, unzip to look into the ZIP.
windows_packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  googletest
  wine wine64 nsis cmark
  python3 python3-pil fonttools python3-fonttools fonts-ipafont-gothic
  xvfb xauth xdotool x11-utils unzip
)
test_packages=(
  "${play_packages[@]}"
  "${web_packages[@]}"
  "${windows_packages[@]}"
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  # setxkbmap: a French layout on the window tests' own X server.
  x11-xkb-utils
  # The Wayland test: a headless Weston and Qt's Wayland plugin.
  weston qt6-wayland
  # The install tests: the package's menu entry, metadata, manual page and lintian's verdict.
  desktop-file-utils appstream lintian man-db
  # The C++ files' layout, checked before anything is built.
  clang-format
  # The other languages' checkers (scripts/check-languages.sh); npm installs
  # ESLint (Node comes with the web set), as Debian's cannot read the page's syntax.
  shellcheck flake8
)
# NodeSource's nodejs package carries its own npm and conflicts with Debian's.
command -v npm >/dev/null || test_packages+=(npm)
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

set_name=$1
tree=$(cd "$(dirname "$0")/.." && pwd)

# ESLint into the tree's node_modules/, at the versions and hashes of
# package-lock.json, as the user who runs this (not root through sudo). A copy
# of the lock file marks what is installed, so it runs again only when the lock
# file changes.
install_eslint() {
  local mark=node_modules/.installed-package-lock.json
  [ "$set_name" = test ] || return 0
  cd "$tree"
  if cmp -s package-lock.json "$mark"; then
    echo "install-deps.sh: ESLint is installed as package-lock.json pins it"
    return 0
  fi
  echo "install-deps.sh: installing ESLint from package-lock.json into $tree/node_modules"
  # Node trusts only the authorities it carries; where the network goes through
  # one the system trusts (a company's proxy), npm needs the system's list too.
  local system_authorities=/etc/ssl/certs/ca-certificates.crt
  if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -r "$system_authorities" ]; then
    export NODE_EXTRA_CA_CERTS=$system_authorities
  fi
  if ! npm ci --ignore-scripts --no-audit --no-fund; then
    echo "install-deps.sh: npm could not install ESLint from package-lock.json (see above)" >&2
    exit 1
  fi
  cp package-lock.json "$mark"
}

# The sets share packages (test holds play's and web's): each once.
declare -A listed=()
missing=()
for p in "${wanted[@]}"; do
  [ -z "${listed[$p]:-}" ] || continue
  listed[$p]=1
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps.sh: the $set_name packages are all installed"
  install_eslint
  exit 0
fi

lock_timeout=${KESTRUNE_APT_LOCK_TIMEOUT:-600}
case "$lock_timeout" in
  '' | *[!0-9]*) echo "install-deps.sh: KESTRUNE_APT_LOCK_TIMEOUT must be a number of seconds, not '$lock_timeout'" >&2; exit 2 ;;
esac
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "install-deps.sh: installing needs root, and there is no sudo: run it as root" >&2; exit 1; }
  sudo=(sudo)
fi
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

# apt-get update takes the package lists' lock, for which Debian 12's apt-get
# does not wait (DPkg::Lock::Timeout covers only dpkg's): try again while
# another holds it.
update_package_lists() {
  local deadline=$((SECONDS + lock_timeout)) errors held waiting=""
  errors=$(mktemp)
  until "${apt_get[@]}" -qq update 2>"$errors"; do
    if ! held=$(grep -m 1 -o 'Could not get lock .*' "$errors"); then
      cat "$errors" >&2
      rm -f "$errors"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps.sh: gave up after $lock_timeout s waiting for the package lists' lock: $held" >&2
      rm -f "$errors"
      return 1
    fi
    [ -n "$waiting" ] || echo "install-deps.sh: waiting up to $lock_timeout s for the package lists' lock: $held"
    waiting=1
    sleep 5
  done
  cat "$errors" >&2  # apt-get's warnings, if any
  rm -f "$errors"
}

# For dpkg's lock apt-get waits itself (DPkg::Lock::Timeout) and, with -q,
# says "Waiting for cache lock: <the lock, the process that holds it>" every
# second; say it once, with the time limit.
say_lock_wait_once() {
  local line waiting=""
  while IFS= read -r line; do
    if [[ "$line" == "Waiting for cache lock: "* ]]; then
      line=${line#Waiting for cache lock: }
      [ -n "$waiting" ] || echo "install-deps.sh: waiting up to $lock_timeout s for the package manager's lock: ${line%...}"
      waiting=1
    else
      printf '%s\n' "$line"
    fi
  done
}

echo "install-deps.sh: installing ${#missing[@]} of the ${#listed[@]} $set_name packages: ${missing[*]}"
update_package_lists || { echo "install-deps.sh: apt-get update failed (see above); nothing was installed" >&2; exit 1; }
if ! "${apt_get[@]}" -q -y --no-install-recommends -o "DPkg::Lock::Timeout=$lock_timeout" \
     install "${missing[@]}" | say_lock_wait_once; then
  echo "install-deps.sh: apt-get could not install the $set_name packages (see above)" >&2
  exit 1
fi
install_eslint
