#!/usr/bin/env bash
# Retakes the README's screenshots with the headless runner, from a built game
# folder (default: build/game), into this folder.
set -euo pipefail
docs="$(cd "$(dirname "$0")" && pwd)"
game="${1:-$docs/../build/game}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
game="$(cd "$game" && pwd)"
cp "$game"/*.dph "$game"/*.pal "$game"/help.txt "$work"/
cd "$work"

# Main menu with Settings lit, the settings view, and the help viewer one page down.
cat > menus.txt <<SCRIPT
key space
reads 1
mouse 60 150
reads 1
screen $docs/main-menu.png
down
reads 1
up
reads 1
mouse 12 24
reads 1
screen $docs/settings.png
mouse 290 10
down
reads 1
up
reads 1
key pgdn
screen $docs/help.png
key esc
mouse 310 10
down
reads 1
up
reads 1
SCRIPT
"$game/drophaven-headless" menus.txt >/dev/null

# A won game on 6 x 5 with runs of 3: the human's columns 2 3 5 2 2 win at level 1.
printf '\x06\x00\x05\x00\x03\x00\x01\x00\x00\x00' > data.dph
{
  printf 'key space\nreads 1\nmouse 280 180\ndown\nreads 1\nup\nreads 1\n'
  for c in 2 3 5 2 2; do
    printf 'mouse %d 30\ndown\nreads 1\nup\nreads 1\n' $((110 + 20 * (c - 1)))
  done
  printf 'mouse 200 40\nreads 1\nscreen %s/won-game.png\n' "$docs"
  printf 'mouse 270 180\ndown\nreads 1\nup\nreads 1\nreads 1\n'
  printf 'mouse 310 10\ndown\nreads 1\nup\nreads 1\n'
} > game.txt
"$game/drophaven-headless" game.txt >/dev/null
