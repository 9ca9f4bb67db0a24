#!/usr/bin/env bash
# Builds Drophaven for Windows on Debian: dist/drophaven-VERSION-windows.zip
# (the game, its data files and the README, to unzip anywhere) and
# dist/drophaven-VERSION-setup.exe (an installer for the player who runs it).
# The Windows program is cross-compiled with mingw-w64; the pictures are
# drawn by a native build of the generator, made first.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" game windows
jobs="${JOBS:-$(nproc)}"   # JOBS sets the parallel jobs, as for the page (default: all cores)
host="$here/build-windows/host"
win32="$here/build-windows/win32"

echo "== the build machine's tools =="
cmake -S "$here" --preset windows-host >/dev/null
cmake --build "$host" -j"$jobs" --target host-tools

echo "== the Windows game =="
cmake -S "$here" --preset windows-release >/dev/null
cmake --build "$win32" -j"$jobs" --target windows_packages

mkdir -p "$here/dist"
cp "$win32"/packaging/windows/drophaven-*-windows.zip "$win32"/packaging/windows/drophaven-*-setup.exe \
  "$here/dist/"
ls -l "$here"/dist/drophaven-*-windows.zip "$here"/dist/drophaven-*-setup.exe
