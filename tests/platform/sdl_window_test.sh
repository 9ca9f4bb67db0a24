#!/usr/bin/env bash
# The window backend under a virtual X server: the picture and its colours,
# the letterbox after a resize, a palette change without a frame, the text
# screen, key codes, mouse readings and quick clicks, closing the window, the
# break key from the window and from the terminal, and a missing display.
# Usage: sdl_window_test.sh PROBE X11_TOOL WORK_DIR
set -u
probe=$1
tool=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../lib/harness.sh"
# Under AddressSanitizer the display libraries (D-Bus, X11, OpenGL drivers)
# leave allocations behind at exit; the backend itself allocates nothing.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A failing end (no display) would otherwise wait for its message box to be
# closed; the box has tests of its own (tests/desktop).
export DROPHAVEN_NO_MESSAGE_BOX=1

# ---- no display: one clear line and exit code 1 ------------------------------
DISPLAY=:4095 SDL_VIDEODRIVER=x11 "$probe" picture >"$work/nodisplay.out" 2>"$work/nodisplay.err"
rc=$?
[ "$rc" -eq 1 ] || fail "without a display the exit code is $rc, not 1"
grep -q '^drophaven: cannot open a window: .' "$work/nodisplay.err" ||
  fail "without a display stderr says: $(cat "$work/nodisplay.err")"
[ "$(wc -l <"$work/nodisplay.err")" -eq 1 ] || fail "without a display stderr has more than one line"
[ -s "$work/nodisplay.out" ] && fail "without a display something went to stdout"

# ---- the virtual X server -----------------------------------------------------
need_programs xdotool
start_display "$work"
echo "virtual display $DISPLAY"

# ---- helpers -------------------------------------------------------------------
# start NAME MODE: runs the probe, waits for its window and first frame.
start() {
  name=$1
  xdotool mousemove 1270 1010   # the pointer starts outside the window
  start_program "$name" "$work" "$probe" "$2"
  wait_for_window 30 "$name" '^Drophaven$'
  wait_for_line 10 "$name" "$work/$name.out" ready
  sed -n 's/^first frame/  first frame/p' "$work/$name.err"
}

# wait_line NAME LINE [COUNT]: waits until the probe has written the line
# (COUNT times, by default once).
wait_line() { wait_for_line 10 "$1" "$work/$1.out" "$2" "${3:-1}"; }

# shot NAME CHECK...: waits until the window shows what the checks say, and
# fails with the last screenshot when it never does.
shot() { wait_for 10 "the window showing $1 (kept in $work/$1.ppm)" "$tool" check "$win" "$work/$1.ppm" "${@:2}"; }

focus() {
  xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
  xdotool mousemove --window "$win" 480 360
}

# ---- the picture ---------------------------------------------------------------
start picture picture
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 960x720 ] || fail "window is $geometry, not 960x720"
# Register 4 is (32, 16, 8): 8-bit (129, 64, 32). The leftmost picture column
# is white and three window pixels wide at 3x.
shot picture pic:0.25,0.25=FF0000 pic:0.75,0.25=00FF00 pic:0.25,0.75=0000FF \
  pic:0.75,0.75=814020 pic:0.499,0.499=FF0000 pic:0.501,0.501=814020 \
  count:0,0.1,0.0032,0.9,FFFFFF\>=1728 count:0.0032,0.1,0.0063,0.9,FFFFFF\<=0

# A wider window: the picture keeps its 4:3 shape between black bars.
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 1200 600
shot letterbox abs:0.05,0.5=000000 abs:0.95,0.5=000000 abs:0.45,0.01=FF0000 abs:0.55,0.99=814020 \
  pic:0.25,0.25=FF0000 pic:0.75,0.25=00FF00 pic:0.25,0.75=0000FF pic:0.75,0.75=814020 \
  count:0,0,0.0025,1,FFFFFF\>=1200

# A colour register changes and no frame follows: the key read shows it.
focus
xdotool key p
wait_line picture palette
shot palette pic:0.25,0.25=FFFF00 pic:0.75,0.25=00FF00 pic:0.75,0.75=814020

# The text screen: row 1 holds twenty yellow letters on blue, row 10 is blank.
xdotool key t
wait_line picture text
shot text count:0,0,0.25,0.04,FFFF55\>=200 count:0,0,0.25,0.04,0000AA\>=200 \
  count:0.25,0,1,0.04,FFFF55\<=0 count:0,0.36,1,0.4,FFFF55\<=0 \
  count:0,0.36,1,0.4,0000AA\>=15000 abs:0.05,0.5=000000

# Closing the window runs the program's own end.
"$tool" close "$win"
finish picture 0
[ "$(tail -n 1 "$work/picture.out")" = closed ] || fail "closing did not run the close handler"

# ---- a finished frame shows while the program works without polling ----------
start busy busy
wait_line busy busy
shot busy pic:0.25,0.25=00FF00 pic:0.75,0.75=00FF00 pic:0.001,0.5=00FF00
finish busy 0

# ---- key codes -------------------------------------------------------------------
start keys keys
focus
xdotool type --delay 30 'A'
xdotool key --delay 30 Escape
xdotool type --delay 30 'z ~'
xdotool key --delay 30 Up F1 ctrl+a Return BackSpace Tab Delete Next KP_Enter F10 ctrl+z
# Alt+Enter switches full screen and back and types nothing. (Without a
# window manager the switch itself cannot be seen here.)
xdotool key --delay 30 alt+Return
xdotool type --delay 30 '1'
xdotool key --delay 30 alt+Return
xdotool type --delay 30 '2'
wait_line keys "key 50"
focus
xdotool key ctrl+c
finish keys 255
expected="ready
key 65
key 27
key 122
key 32
key 126
key 0
key 72
key 0
key 59
key 1
key 13
key 8
key 9
key 0
key 83
key 0
key 81
key 13
key 0
key 68
key 26
key 49
key 50
^C"
[ "$(cat "$work/keys.out")" = "$expected" ] ||
  fail "key codes differ:$(diff <(echo "$expected") "$work/keys.out" | sed 's/^/ /')"

# ---- Ctrl+C from the terminal ------------------------------------------------------
start interrupt keys
kill -INT "$pid"
finish interrupt 255
[ "$(tail -n 1 "$work/interrupt.out")" = "^C" ] || fail "SIGINT did not end with ^C"

# ---- mouse readings ----------------------------------------------------------------
start mouse mouse
wait_line mouse "mouse 100 50 0"
xdotool mousemove --window "$win" 480 360
wait_line mouse "mouse 160 100 0"
xdotool mousemove --window "$win" 150 5   # above the range 10..189 the probe set
wait_line mouse "mouse 50 10 0"
presses=1
for button in 1 3 2; do
  xdotool click "$button"
  presses=$((presses + 1))
  wait_line mouse "mouse 50 10 0" "$presses"
done
xdotool mousemove --window "$win" 959 719
wait_line mouse "mouse 319 189 0"
"$tool" close "$win"
finish mouse 0
expected="ready
mouse 100 50 0
mouse 160 100 0
mouse 50 10 0
mouse 50 10 1
mouse 50 10 0
mouse 50 10 2
mouse 50 10 0
mouse 50 10 4
mouse 50 10 0
mouse 319 189 0
closed"
[ "$(cat "$work/mouse.out")" = "$expected" ] ||
  fail "mouse readings differ:$(diff <(echo "$expected") "$work/mouse.out" | sed 's/^/ /')"

# ---- a wait loop without frames ends at a key ----------------------------------------
start intro intro
focus
xdotool key space
finish intro 0
[ "$(tail -n 1 "$work/intro.out")" = "intro ended" ] || fail "the intro loop did not see the key"

checks_done window
