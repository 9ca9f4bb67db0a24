# Shared by the desktop tests (sourced): a virtual X server, bounded waits for
# what the game prints or shows, clicks at picture points, and one short
# session of the game as a player plays it.
# The caller sets: work (a scratch folder), look (the desktop_look tool).

failures=0
# Under AddressSanitizer the display libraries keep allocations to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_DATA_HOME

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds; after
# SECONDS it fails, showing COMMAND's last answer.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local until=$((SECONDS + seconds))
  while ! "$@" >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$until" ]; then
      fail "$what: not within $seconds s"
      "$@"
      return 1
    fi
    sleep 0.1
  done
}

# start_xvfb: a virtual X server of our own for the rest of the script.
start_xvfb() {
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
    echo "Xvfb or xdotool is not installed: skipped"
    exit 77
  }
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb=$!
  trap 'stop_all' EXIT
  wait_for 10 "the virtual X server" test -s "$work/display" || exit 1
  export DISPLAY=":$(tr -d '\n' <"$work/display")"
}

# Programs started with start_program, each in a session of its own, ended
# at exit with everything they started (SDL shows its message box from a
# child process).
started=()
stop_all() {
  local pid
  for pid in "${started[@]}"; do kill -- "-$pid" 2>/dev/null; done
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}

# start_program NAME DIR COMMAND...: runs COMMAND in DIR as a desktop menu
# does (no terminal: standard input from /dev/null, output to NAME.out and
# NAME.err in the scratch folder); its process id is left in pid.
start_program() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && exec setsid "$@") </dev/null >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  started+=("$pid")
}

running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! kill -0 "$1" 2>/dev/null; }

# finish NAME EXPECTED_CODE: waits for the program to end and checks its code.
finish() {
  wait_for 30 "$1 ends" not_running "$pid" || kill -- "-$pid" 2>/dev/null
  local rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq "$2" ] || { fail "$1: exit code $rc, expected $2"; cat "$work/$1.err"; }
}

# window_named REGEX: the first shown window whose title matches.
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
  wait_for 30 "$name: the game's window" window_named '^Drophaven$' || return 1
  local win
  win=$(window_named '^Drophaven$')
  local file
  for file in pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt; do
    linked "$player" "$files" "$file" || fail "$name: $player/$file is no link to $files/$file"
  done
  [ "$("$look" class "$win")" = "drophaven,drophaven" ] ||
    fail "$name: the window's class is $("$look" class "$win")"
  "$look" icon "$win" "$icon" >/dev/null || fail "$name: the window's icon: $("$look" icon "$win" "$icon")"

  wait_for 30 "$name: the intro" "$look" picture "$win" "$files/Intro.dph" "$files/intro.pal" || return 1
  click "$win" 160 100
  wait_for 20 "$name: the main menu" "$look" sprite "$win" "$sheet" "$palette" 16 10 140 || return 1
  click "$win" 50 150   # Settings
  wait_for 20 "$name: the settings, 7 columns" "$look" sprite "$win" "$sheet" "$palette" 107 110 20 ||
    return 1
  click "$win" 15 27    # one more column
  wait_for 20 "$name: 8 columns" "$look" sprite "$win" "$sheet" "$palette" 108 110 20 || return 1
  click "$win" 270 180  # Back
  wait_for 20 "$name: the main menu again" "$look" sprite "$win" "$sheet" "$palette" 16 10 140 ||
    return 1
  click "$win" 310 10   # Quit
  finish "$name" 0
  [ "$(cat "$work/$name.out")" = "Thanks for playing Drophaven.
Drophaven is made by the Drophaven developers." ] || fail "$name: the sign-off is $(cat "$work/$name.out")"
  [ "$(od -An -tx1 "$player/data.dph" 2>/dev/null | tr -d ' \n')" = 08000600040001000000 ] ||
    fail "$name: $player/data.dph holds $(od -An -tx1 "$player/data.dph" 2>&1)"
  [ -z "$(ls -A "$place")" ] || fail "$name: the game left files where it was started: $(ls -A "$place")"
}
