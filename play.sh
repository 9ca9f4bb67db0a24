#!/usr/bin/env bash
# Sets everything up, builds the game and starts it in its window. The game
# builds in a folder of its own, build-play/, as a release build in which a
# new compiler's new warning stays a warning; ./test.sh's folders are never
# touched, so neither command rebuilds the other's work.
# ./play.sh web builds the web page instead and serves it on this machine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
if [ "${1:-}" = web ]; then
  "$here/scripts/build-web.sh"
  echo "Drophaven is on http://127.0.0.1:8000/ (Ctrl+C stops the server)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$here/dist/web"
fi
cmake -S "$here" -B "$here/build-play" -DCMAKE_BUILD_TYPE=Release -DDROPHAVEN_WERROR=OFF \
  -DDROPHAVEN_BENCH=OFF >/dev/null
cmake --build "$here/build-play" -j"$(nproc)" --target drophaven assets
cd "$here/build-play/game"
exec ./drophaven
