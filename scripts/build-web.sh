#!/usr/bin/env bash
# Builds the game's web page with emscripten: the site (index.html,
# drophaven.js, drophaven.wasm, drophaven.data), which any static server
# serves, and drophaven.html, one file that plays from disk.
#
#   scripts/build-web.sh [NATIVE_BUILD [OUT]]
#
# The font table, the game's pictures and the page's icons are made by
# native tools: those of NATIVE_BUILD when it is given (./test.sh passes
# build/), else those of a small native build of their own in
# build-web/host. The page is built in OUT/wasm and put in OUT/dist/web and
# OUT/dist/drophaven.html; without OUT, in build-web/wasm, dist/web and
# dist/drophaven.html. JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" game web
jobs="${JOBS:-$(nproc)}"

host="${1:-$here/build-web/host}"
if [ $# -eq 0 ]; then
  cmake -S "$here" --preset web-host >/dev/null
fi
cmake --build "$host" -j"$jobs" --target host-tools
host="$(cd "$host" && pwd)"
if [ $# -ge 2 ]; then
  mkdir -p "$2"
  out="$(cd "$2" && pwd)"
  wasm="$out/wasm" dist="$out/dist"
else
  wasm="$here/build-web/wasm" dist="$here/dist"
fi

# Debian's emscripten runs its JavaScript tools with the node on the PATH,
# which must find Debian's acorn. Its system libraries come prebuilt in a
# frozen cache, so the first build compiles nothing but the game.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S "$here" --preset web -B "$wasm" -DDROPHAVEN_HOST_BUILD="$host" \
  -DDROPHAVEN_WEB_DIST="$dist" >/dev/null
cmake --build "$wasm" -j"$jobs"
echo "The page is in $dist/web/ and $dist/drophaven.html"
