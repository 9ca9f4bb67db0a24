#!/usr/bin/env bash
# Installs the Debian packages that the named groups need, and only those that
# are missing; a second run with everything present installs nothing.
#
#   scripts/deps.sh GROUP...             install what is missing
#   scripts/deps.sh --dry-run GROUP...   print what would be installed, one a line
#   scripts/deps.sh --list GROUP...      print every package of the groups, one a line
#
# The groups, each for one purpose:
#   game     build the game and play it in its window (./play.sh)
#   web      build the web page and serve it (./play.sh web, scripts/build-web.sh)
#   windows  cross-build the Windows program, zip and installer (scripts/build-windows.sh)
#   deb      build and check the Debian package (scripts/package-deb.sh)
#   tests    everything above, and what the tests and benchmarks run (./test.sh)
set -euo pipefail

usage() {
  echo "usage: scripts/deps.sh [--dry-run | --list] GROUP... (groups: game web windows deb tests)" >&2
  exit 2
}

group_game=(cmake g++ make pkg-config libsdl2-dev libstb-dev)
# emscripten runs its tools with node; the page is assembled, and served
# by ./play.sh web, with python3; zip packs the site for download.
group_web=(emscripten nodejs python3 zip)
# zip packs the Windows game, NSIS makes its installer.
group_windows=(g++-mingw-w64-x86-64 nsis zip)
# dpkg-dev and file are what CPack's Debian generator runs; the rest check
# the package, its desktop entry, metadata and manual page.
group_deb=(dpkg-dev file lintian desktop-file-utils appstream man-db)
# The page's tests run in three engines: Chromium, Firefox and WebKitGTK (its
# WebDriver, under xvfb).
group_tests=(libgtest-dev libbenchmark-dev xvfb xdotool clang valgrind wine chromium firefox-esr
  webkit2gtk-driver)

mode=install
case "${1:-}" in
  --dry-run) mode=dry-run; shift ;;
  --list) mode=list; shift ;;
esac
[ $# -gt 0 ] || usage

packages=()
tests=false
for group in "$@"; do
  case "$group" in
    game) packages+=("${group_game[@]}") ;;
    web) packages+=("${group_game[@]}" "${group_web[@]}") ;;
    windows) packages+=("${group_game[@]}" "${group_windows[@]}") ;;
    deb) packages+=("${group_game[@]}" "${group_deb[@]}") ;;
    tests)
      tests=true
      packages+=("${group_game[@]}" "${group_web[@]}" "${group_windows[@]}" "${group_deb[@]}"
        "${group_tests[@]}")
      ;;
    *) echo "scripts/deps.sh: no group named '$group'" >&2; usage ;;
  esac
done

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

if $tests; then
  # The page's tests install playwright-core with npm. Debian's nodejs comes
  # without it; a nodejs from elsewhere may bring its own, which Debian's npm
  # package would fight over.
  command -v npm >/dev/null || packages+=(npm)
  # The fuzz build links clang's libFuzzer runtime, which the distribution's
  # clang only recommends: ask for the one of the clang that is (or will be)
  # installed.
  if command -v clang >/dev/null; then
    major="$(clang -dumpversion | cut -d. -f1)"
  else
    major="$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9]*\)$/\1/p' | head -1)"
  fi
  [ -z "$major" ] || packages+=("libclang-rt-$major-dev")
fi

# Each package once, in the order first asked for.
declare -A seen=()
wanted=()
for p in "${packages[@]}"; do
  [ -n "${seen[$p]:-}" ] || wanted+=("$p")
  seen[$p]=1
done

if [ "$mode" = list ]; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi

# A player's groups bring what they need and nothing it would merely be
# nice to have; the tests run with Debian's usual choice, recommended
# packages included.
apt_options=(--no-install-recommends)
if $tests; then apt_options=(); fi

install() {
  if [ "$mode" = dry-run ]; then
    printf '%s\n' "$@"
    return
  fi
  echo "Installing: $*"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y "${apt_options[@]}" "$@"; then
    $sudo apt-get update
    $sudo apt-get install -y "${apt_options[@]}" "$@"
  fi
}

missing=()
for p in "${wanted[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then install "${missing[@]}"; fi
