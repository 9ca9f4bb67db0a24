#!/usr/bin/env bash
# Sets everything up, builds the game and starts it in its window.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target drophaven assets
cd "$here/build/game"
exec ./drophaven
