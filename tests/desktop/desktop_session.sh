# Shared by the desktop tests (sourced): the shell tests' harness, clicks at
# picture points, and one short session of the game as a player plays it.
# The caller sets: work (a scratch folder), look (the desktop_look tool).

source "$(dirname "${BASH_SOURCE[0]}")/../lib/harness.sh"
# Under AddressSanitizer the display libraries keep allocations to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset XDG_DATA_HOME

# window_named REGEX: the first shown window whose title matches, read in
# UTF-8 (SDL's message boxes are named so, which xdotool cannot read).
window_named() { "$look" find "$1"; }

# click WINDOW X Y: a press and release at picture point (X, Y).
click() {
  local geometry width height w h
  geometry=$(xdotool getwindowgeometry --shell "$1")
  width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
  w=$width h=$height
  if [ $((w * 3)) -gt $((h * 4)) ]; then w=$((h * 4 / 3)); else h=$((w * 3 / 4)); fi
  xdotool mousemove --window "$1" $(((width - w) / 2 + (2 * $2 + 1) * w / 640)) \
    $(((height - h) / 2 + (2 * $3 + 1) * h / 400)) mousedown 1 mouseup 1
}

# The link NAME in DIR points at FILES/NAME.
linked() { [ -L "$1/$3" ] && [ "$(readlink "$1/$3")" = "$2/$3" ]; }

# play_session NAME FILES PLAYER_DIR PLACE ICON COMMAND...: starts COMMAND in
# the folder PLACE, where there is no game directory, and plays as a player
# does: the intro, Settings, one more column, Back, Quit. FILES holds the
# installed game files the window should show and PLAYER_DIR should link;
# ICON is the installed 64 x 64 icon. The settings end up in
# PLAYER_DIR/data.dph.
play_session() {
  local name=$1 files=$2 player=$3 place=$4 icon=$5
  shift 5
  local sheet=$files/pictures.dph palette=$files/palette.dph
  start_program "$name" "$place" "$@"
  wait_for_window 60 "$name" '^Drophaven$'
  local file
  for file in "${game_files[@]}"; do
    linked "$player" "$files" "$file" || fail "$name: $player/$file is no link to $files/$file"
  done
  [ "$("$look" class "$win")" = "drophaven,drophaven" ] ||
    fail "$name: the window's class is $("$look" class "$win")"
  "$look" icon "$win" "$icon" >/dev/null || fail "$name: the window's icon: $("$look" icon "$win" "$icon")"

  wait_for 30 "$name: the intro" "$look" picture "$win" "$files/Intro.dph" "$files/intro.pal"
  click "$win" 160 100
  wait_for 20 "$name: the main menu" "$look" sprite "$win" "$sheet" "$palette" 16 10 140
  click "$win" 50 150   # Settings
  wait_for 20 "$name: the settings, 7 columns" "$look" sprite "$win" "$sheet" "$palette" 107 110 20
  click "$win" 15 27    # one more column
  wait_for 20 "$name: 8 columns" "$look" sprite "$win" "$sheet" "$palette" 108 110 20
  click "$win" 270 180  # Back
  wait_for 20 "$name: the main menu again" "$look" sprite "$win" "$sheet" "$palette" 16 10 140
  click "$win" 310 10   # Quit
  finish "$name" 0
  [ "$(cat "$work/$name.out")" = "Thanks for playing Drophaven.
Drophaven is made by the Drophaven developers." ] || fail "$name: the sign-off is $(cat "$work/$name.out")"
  [ "$(od -An -tx1 "$player/data.dph" 2>/dev/null | tr -d ' \n')" = 08000600040001000000 ] ||
    fail "$name: $player/data.dph holds $(od -An -tx1 "$player/data.dph" 2>&1)"
  [ -z "$(ls -A "$place")" ] || fail "$name: the game left files where it was started: $(ls -A "$place")"
}
