#!/usr/bin/env bash
# Sets up what the game needs, builds it and starts it in its window. The
# game builds in a folder of its own, build-play/, as a release build without
# tests or benchmarks, in which a new compiler's new warning stays a warning;
# ./test.sh's folders are never touched, so neither command rebuilds the
# other's work. Where no window can be shown it says so before it installs or
# builds anything.
#
#   ./play.sh             the game in its window
#   ./play.sh web [PORT]  the web page, served on this machine (port 8000, or
#                         the next free one)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = web ]; then
  [ $# -le 2 ] || { echo "usage: ./play.sh [web [PORT]]" >&2; exit 2; }
  "$here/scripts/deps.sh" game web
  "$here/scripts/build-web.sh"
  if [ $# -eq 2 ]; then
    exec python3 "$here/scripts/serve_web.py" "$here/dist/web" "$2"
  fi
  exec python3 "$here/scripts/serve_web.py" "$here/dist/web" 8000 --or-next
fi
[ $# -eq 0 ] || { echo "usage: ./play.sh [web [PORT]]" >&2; exit 2; }
if ! "$here/scripts/display_check.sh"; then
  echo "To play in a web browser instead: ./play.sh web" >&2
  exit 1
fi
"$here/scripts/deps.sh" game
cmake -S "$here" --preset play >/dev/null
cmake --build "$here/build-play" -j"$(nproc)" --target drophaven assets
cd "$here/build-play/game"
exec ./drophaven
