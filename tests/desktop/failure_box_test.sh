#!/usr/bin/env bash
# The message box that shows a failure to a player who has no terminal to
# read it in. A game directory without its palette ends the game with a
# run-time error: started as a desktop menu starts it (no terminal), the
# window program shows the report in a message box whose title names the
# failure, and ends with the error's exit code once the box is closed. With
# DROPHAVEN_NO_MESSAGE_BOX set, or from a terminal, it ends at once without a
# box and prints as always; the break key (exit code 255) is the player's own
# doing and shows none.
# Usage: failure_box_test.sh DROPHAVEN GAME_DIR DESKTOP_LOOK WORK_DIR
set -u
drophaven=$1
game_dir=$2
look=$3
work=$4
rm -rf "$work"
mkdir -p "$work/game" "$work/nopalette"
source "$(dirname "$0")/desktop_session.sh"
unset DROPHAVEN_NO_MESSAGE_BOX

for f in "${game_files[@]}"; do
  cp "$game_dir/$f" "$work/game/"
  [ "$f" = palette.dph ] || cp "$game_dir/$f" "$work/nopalette/"
done
report='^Runtime error 103 at [0-9A-F]{4}:[0-9A-F]{4}\.$'
need_programs xdotool
start_display "$work"

# ---- no terminal: the box, and the exit code once it is closed -------------------------
start_program box "$work/nopalette" "$drophaven"
title='^Drophaven: Runtime error 103 at [0-9A-F]{4}:[0-9A-F]{4}\.$'
wait_for_window 30 box "$title"
[ "$win" != "$(window_named '^Drophaven$')" ] || fail "the box is the game's own window"
running "$pid" || fail "the program ended before its box was closed"
grep -Eq "$report" "$work/box.out" || fail "standard output holds: $(cat "$work/box.out")"
grep -qx 'palette.dph: No such file or directory' "$work/box.out" ||
  fail "the report's second line is missing: $(cat "$work/box.out")"
"$look" close "$win"
finish box 103

# ---- switched off: no box, the same end ----------------------------------------------------
start_program off "$work/nopalette" env DROPHAVEN_NO_MESSAGE_BOX=1 "$drophaven"
finish off 103
grep -Eq "$report" "$work/off.out" || fail "switched off, standard output holds: $(cat "$work/off.out")"

# ---- from a terminal: no box, the report on the terminal -------------------------------------
(cd "$work/nopalette" && exec setsid script -qec "exec '$drophaven'" /dev/null) </dev/null \
  >"$work/terminal.out" 2>&1 &
pid=$!
started+=("$pid")
finish terminal 103
tr -d '\r' <"$work/terminal.out" | grep -Eq "$report" ||
  fail "from a terminal, the terminal shows: $(cat "$work/terminal.out")"

# ---- the break key is no failure: no box -------------------------------------------------------
start_program break "$work/game" "$drophaven"
wait_for_window 60 break '^Drophaven$'
wait_for 30 "the intro" "$look" picture "$win" "$work/game/Intro.dph" "$work/game/intro.pal"
kill -INT "$pid"
finish break 255
[ "$(tail -n 1 "$work/break.out")" = "^C" ] || fail "the break key wrote: $(cat "$work/break.out")"

checks_done "failure box"
