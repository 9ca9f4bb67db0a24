#!/usr/bin/env bash
# Builds the game's web page with emscripten: the site in dist/web/
# (index.html, drophaven.js, drophaven.wasm, drophaven.data), which any static
# server serves, and dist/drophaven.html, one file that plays from disk.
#
#   scripts/build-web.sh [NATIVE_BUILD]
#
# The font table and the game's pictures are made by native tools: those of
# NATIVE_BUILD when it is given (./test.sh passes build/), else those of a
# small native build of their own in build-web/host. The page is built in
# build-web/wasm. JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
jobs="${JOBS:-$(nproc)}"

host="${1:-$here/build-web/host}"
if [ $# -eq 0 ]; then
  cmake -S "$here" -B "$host" -DCMAKE_BUILD_TYPE=Release -DDROPHAVEN_SDL=OFF >/dev/null
fi
cmake --build "$host" -j"$jobs" --target drophaven-fontc drophaven-assetgen
tool() {
  local found
  found="$(find "$host" -type f -name "$1" -perm -u+x -print -quit)"
  [ -n "$found" ] || { echo "build-web: no $1 in $host" >&2; exit 1; }
  echo "$found"
}

# Debian's emscripten runs its JavaScript tools with the node on the PATH,
# which must find Debian's acorn. Its system libraries come prebuilt in a
# frozen cache, so the first build compiles nothing but the game.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$here" -B "$here/build-web/wasm" -DCMAKE_BUILD_TYPE=Release \
  -DDROPHAVEN_WERROR=ON -DDROPHAVEN_FONTC="$(tool drophaven-fontc)" \
  -DDROPHAVEN_ASSETGEN="$(tool drophaven-assetgen)" -DDROPHAVEN_WEB_DIST="$here/dist" >/dev/null
cmake --build "$here/build-web/wasm" -j"$jobs"
echo "The page is in $here/dist/web/ and $here/dist/drophaven.html"
