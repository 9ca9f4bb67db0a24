#!/usr/bin/env bash
# Builds the Debian package dist/drophaven_VERSION_ARCH.deb: a release build
# of the game and its tools (no tests, no benchmarks) with Debian's hardening
# flags and places, packed by CPack, which finds the dependencies from the
# binaries.
# Usage: scripts/package-deb.sh [--build DIR] [--out DIR]
#   --build DIR   the build folder (default build-deb/)
#   --out DIR     where the package goes (default dist/)
# Prints the package's path as its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-deb"
out="$here/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "usage: scripts/package-deb.sh [--build DIR] [--out DIR]" >&2; exit 2 ;;
  esac
done
"$here/scripts/deps.sh" game deb

# The package's folders and members take the modes Debian expects whatever
# the builder's umask: CPack makes them as this process makes files.
umask 022
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
cflags="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
# Debian keeps games in /usr/games and their data in /usr/share/games (the
# preset); the runner and the analyser are no games and go to /usr/bin.
cmake -S "$here" --preset deb -B "$build" \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
mkdir -p "$out"
package=$(find "$build/package" -maxdepth 1 -name 'drophaven_*.deb' -print -quit)
[ -n "$package" ] || { echo "package-deb: CPack made no package" >&2; exit 1; }
mv -f "$package" "$out/"
echo "$out/$(basename "$package")"
