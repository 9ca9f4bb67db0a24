#!/usr/bin/env bash
# The Windows program's own checks in its real window under Wine: its
# options, key codes as the session record writes them, closing the window,
# the break key, a failure with its lines seen (no message box waits), and a
# game folder and a record file with names outside ASCII.
# Usage: window_test.sh STATE_DIR GAME_DIR WINDOW_PROGRAM X11_TOOL WORK_DIR
set -u
state=$1
game=$2
program=$3
tool=$4
work=$5
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../lib/harness.sh"
use_display "$state/display" "the wine_fixture test"
signoff="Thanks for playing Drophaven.
Drophaven is made by the Drophaven developers."

# fresh NAME: a copy of the game folder, without the Windows programs.
fresh() {
  mkdir -p "$work/$1"
  for f in "${game_files[@]}"; do cp "$game/$f" "$work/$1/"; done
}

# start NAME [ARGUMENTS...]: the game in folder NAME, its streams in NAME.out
# and NAME.err beside it; waits for its window.
start() {
  name=$1
  shift
  xdotool mousemove 1020 760   # the pointer starts outside the window
  start_program "$name" "$work/$name" "$program" "$@"
  wait_for_window 60 "$name" '^Drophaven$'
  xdotool windowfocus "$win" 2>/dev/null
}

# taken NAME WORD COUNT: waits until the session record holds COUNT lines
# starting with WORD (the game has taken that input).
taken() { wait_for_line 20 "$1" "$work/$1/session.txt" "$2( .*)?" "$3"; }

# ---- options ---------------------------------------------------------------------
mkdir -p "$work/options"
(cd "$work/options" && "$program" --version >version.txt 2>&1)
rc=$?
[ "$rc" -eq 0 ] || fail "--version: exit code $rc"
grep -Eq '^drophaven [0-9]+\.[0-9]+\.[0-9]+$' "$work/options/version.txt" ||
  fail "--version says: $(cat "$work/options/version.txt")"
(cd "$work/options" && "$program" --colour >out.txt 2>err.txt)
rc=$?
[ "$rc" -eq 2 ] || fail "an unknown option: exit code $rc, not 2"
grep -q 'unknown option --colour' "$work/options/err.txt" || fail "an unknown option: $(cat "$work/options/err.txt")"

# ---- a record never goes onto the game's own files, nor into anything but a file --
fresh refused
mkdir "$work/refused/Ordner"
printf '\010\000\010\000\005\000\003\000\001\000' >"$work/refused/data.dph"
for name in data.dph DATA.DPH Help.Txt ../refused/pictures.dph Ordner NUL; do
  (cd "$work/refused" && timeout 60 "$program" --record "$name" >out.txt 2>err.txt)
  rc=$?
  [ "$rc" -eq 2 ] || fail "--record $name: exit code $rc, not 2"
  grep -q -- 'drophaven: --record ' "$work/refused/err.txt" ||
    fail "--record $name says: $(cat "$work/refused/err.txt")"
done
[ "$(od -An -tx1 "$work/refused/data.dph" | tr -d ' \n')" = 08000800050003000100 ] ||
  fail "a refused record changed data.dph"
for f in pictures.dph help.txt; do
  cmp -s "$game/$f" "$work/refused/$f" || fail "a refused record changed $f"
done

# ---- key codes, as the record writes them ---------------------------------------
fresh keys
start keys --record session.txt
xdotool type --delay 30 'A'
xdotool type --delay 30 'z ~'
xdotool key --delay 30 Up F1 ctrl+a Return BackSpace Tab Delete Next KP_Enter F10 ctrl+z
# Alt+Enter switches full screen and back, and types nothing.
xdotool key --delay 30 alt+Return
xdotool type --delay 30 '1'
xdotool key --delay 30 alt+Return
xdotool type --delay 30 '2'
taken keys "key" 17
xdotool key Escape
finish keys 0
expected='key "A"
key "z"
key space
key "~"
key up
key 0 59
key 1
key enter
key backspace
key tab
key 0 83
key pgdn
key enter
key 0 68
key 26
key "1"
key "2"
key esc'
got=$(grep '^key' "$work/keys/session.txt")
[ "$got" = "$expected" ] || fail "key codes differ:$(diff <(echo "$expected") <(echo "$got") | sed 's/^/ /')"
[ "$(cat "$work/keys.out")" = "$signoff" ] || fail "keys: the sign-off is $(cat "$work/keys.out")"

# ---- closing the window: the normal end, settings saved ---------------------------
fresh close
start close --record session.txt
xdotool mousemove --window "$win" 480 360 click 1
taken close "up" 1
"$tool" close "$win"
finish close 0
[ "$(cat "$work/close.out")" = "$signoff" ] || fail "close: the sign-off is $(cat "$work/close.out")"
[ "$(od -An -tx1 "$work/close/data.dph" 2>/dev/null | tr -d ' \n')" = 07000600040001000000 ] ||
  fail "close: data.dph is not the default settings"
tail -n 1 "$work/close/session.txt" | grep -qx close || fail "close: the record does not end with close"

# ---- Ctrl+C in the window: the break key, nothing saved ---------------------------
fresh break
start break --record session.txt
xdotool mousemove --window "$win" 480 360 click 1
taken break "up" 1
xdotool key ctrl+c
finish break 255
[ "$(tail -n 1 "$work/break.out")" = "^C" ] || fail "break: stdout is $(cat "$work/break.out")"
[ -e "$work/break/data.dph" ] && fail "break: data.dph was written"

# ---- a failure whose lines are seen ends at once, with no box to close ------------
fresh failure
rm "$work/failure/palette.dph"
start_program failure "$work/failure" "$program"
finish failure 103
grep -q '^Runtime error 103 at ' "$work/failure.out" || fail "failure: stdout is $(cat "$work/failure.out")"
grep -qx 'palette.dph: No such file or directory' "$work/failure.out" ||
  fail "failure: the second line is missing: $(cat "$work/failure.out")"

# ---- a folder and a record file named outside ASCII --------------------------------
fresh "Spiele für Anna"
start "Spiele für Anna" --record "Aufnahme für Anna.txt"
xdotool mousemove --window "$win" 480 360 click 1
wait_for_line 20 "Spiele für Anna" "$work/Spiele für Anna/Aufnahme für Anna.txt" up 1
xdotool key Escape
finish "Spiele für Anna" 0
[ -s "$work/Spiele für Anna/data.dph" ] || fail "Spiele für Anna: no data.dph"
grep -qx 'key esc' "$work/Spiele für Anna/Aufnahme für Anna.txt" || fail "Spiele für Anna: the record lacks the Esc"

checks_done "Windows window"
