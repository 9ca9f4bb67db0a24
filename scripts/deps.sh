#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those
# that are missing; a second run with everything present installs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libbenchmark-dev
  libsdl2-dev libstb-dev
  xvfb xdotool
  clang valgrind
  dpkg-dev file lintian desktop-file-utils appstream man-db
  emscripten nodejs chromium python3
  g++-mingw-w64-x86-64 wine nsis
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

install() {
  echo "Installing: $*"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  if ! $sudo apt-get install -y "$@"; then
    $sudo apt-get update
    $sudo apt-get install -y "$@"
  fi
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] || install "${missing[@]}"

# The fuzz build links clang's libFuzzer runtime. The distribution's clang
# recommends the runtime package of its own version; where recommended
# packages are not installed, ask for it by the version of the clang at hand.
major="$(clang -dumpversion | cut -d. -f1)"
runtime="libclang-rt-$major-dev"
if apt-cache show "$runtime" >/dev/null 2>&1 && ! installed "$runtime"; then
  install "$runtime"
fi
