#!/usr/bin/env bash
# Where no window can be shown (no display named, or one that nobody
# answers: a closed session, a stale variable), the game ends at once with
# a line that says so and exit code 1, also when started from a menu, where
# it would show its failure box; ./play.sh says the same before it installs
# or builds anything, and points to ./play.sh web. One table, run against
# both.
# Usage: no_display_test.sh GAME GAME_DIR SOURCE_DIR WORK_DIR
set -u
game=$1
game_dir=$2
source_dir=$3
work=$4
rm -rf "$work"
mkdir -p "$work/play/scripts"
source "$(dirname "$0")/desktop_session.sh"
unset DISPLAY DROPHAVEN_NO_MESSAGE_BOX

# A copy of play.sh whose installer would leave a mark.
cp "$source_dir/play.sh" "$work/play/"
cp "$source_dir/scripts/display_check.sh" "$work/play/scripts/"
printf '#!/bin/sh\ntouch "%s/installed"\nexit 1\n' "$work" >"$work/play/scripts/deps.sh"
chmod +x "$work/play/scripts/deps.sh"
# A Wayland socket nobody listens on any more, as a closed session leaves it.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/stale-wayland"
dead=":$((50000 + RANDOM % 10000))"
remote="127.0.0.1:${dead#:}"

# case | environment | the reason after "drophaven: cannot open a window: "
cases="no display named||no display (DISPLAY and WAYLAND_DISPLAY are not set)
a display nobody answers|DISPLAY=$dead|no display server answers at DISPLAY=$dead
a display over the network nobody answers|DISPLAY=$remote|no display server answers at DISPLAY=$remote
a stale Wayland socket|WAYLAND_DISPLAY=$work/stale-wayland|no display server answers at WAYLAND_DISPLAY=$work/stale-wayland
both, neither answering|WAYLAND_DISPLAY=$work/stale-wayland DISPLAY=$dead|no display server answers at WAYLAND_DISPLAY=$work/stale-wayland or DISPLAY=$dead"

n=0
while IFS='|' read -r name environment reason; do
  n=$((n + 1))
  line="drophaven: cannot open a window: $reason"
  # The game, as a menu starts it: no terminal, the box wanted.
  echo "game$n: the game, $name"
  start_program "game$n" "$game_dir" env -u SDL_VIDEODRIVER $environment "$game"
  finish "game$n" 1 10
  grep -qxF "$line" "$work/game$n.err" ||
    fail "the game ($name): no line '$line'; it said: $(cat "$work/game$n.err" "$work/game$n.out")"
  rm -f "$work/installed"
  echo "play$n: ./play.sh, $name"
  start_program "play$n" "$work" env -u SDL_VIDEODRIVER $environment "$work/play/play.sh"
  finish "play$n" 1 10
  grep -qxF "$line" "$work/play$n.err" ||
    fail "./play.sh ($name): no line '$line'; it said: $(cat "$work/play$n.err")"
  grep -qF "./play.sh web" "$work/play$n.err" || fail "./play.sh ($name): does not point to ./play.sh web"
  [ ! -e "$work/installed" ] || fail "./play.sh ($name): went on to install and build"
done <<<"$cases"

checks_done "no display"
