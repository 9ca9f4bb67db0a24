#!/usr/bin/env bash
# What a Windows player downloads, under Wine: the zip unzipped into a folder
# of their own plays with its settings beside it; the installer, clicked
# through as a player does (welcome and finish beside the game's picture, the
# licence, the folder), starts the game from its last page, leaves an entry in
# the list of apps with version, publisher and size, and the installed game
# starts from its Start menu folder's program; the uninstaller removes it all.
# LOOK is desktop_look (it reads the installer's window), ART the installer's
# picture.
# Usage: package_test.sh STATE_DIR ZIP SETUP WORK_DIR LOOK ART
set -u
here=$(cd "$(dirname "$0")" && pwd)
state=$1
zip=$2
setup=$3
work=$4
look=$5
art=$6
[ -f "$zip" ] && [ -f "$setup" ] || { echo "FAIL: no $zip or no $setup"; exit 1; }
version=$(basename "$setup" | sed -n 's/^drophaven-\(.*\)-setup\.exe$/\1/p')
rm -rf "$work"
mkdir -p "$work/elsewhere"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ -s "$state/display" ] || { echo "no Wine display in $state (the wine_fixture test makes it)"; exit 1; }
export DISPLAY=":$(cat "$state/display")"
wine_run() { "$here/wine_run.sh" "$state" "$@"; }
# A Windows folder as this system sees it.
unix_path() { WINEPREFIX="$state/prefix" WINEDEBUG=-all winepath -u "$1" 2>/dev/null; }
game_files="drophaven.exe pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt README.txt LICENSE.txt"

# wait_for WHAT COMMAND...: runs the command until it succeeds, for at most 20 s.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "$what"
  return 1
}
# The first visible window so named; fails when there is none.
visible() {
  local win
  win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
  [ -n "$win" ] && echo "$win"
}
shows_art() { "$look" colours "$1" "$art"; }
lacks_art() { ! "$look" colours "$1" "$art"; }
gone() { [ -z "$(visible "$1")" ]; }

# play NAME PROGRAM: starts the game from another folder, ends the intro with
# a key and the menu with Esc; the exit code must be 0.
play() {
  (cd "$work/elsewhere" && exec "$here/wine_run.sh" "$state" "$2" >"$work/$1.out" 2>"$work/$1.err") &
  local pid=$! win=""
  for _ in $(seq 200); do
    win=$(xdotool search --onlyvisible --name '^Drophaven$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$win" ]; then
    fail "$1: no window appeared"
    cat "$work/$1.err"
    wait "$pid"
    return
  fi
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key --window "$win" space
  xdotool key --window "$win" Escape
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && { fail "$1: still running"; kill "$pid"; }
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc ($(cat "$work/$1.err"))"
  grep -q '^Thanks for playing Drophaven.$' "$work/$1.out" || fail "$1: no sign-off: $(cat "$work/$1.out")"
}

# ---- the zip --------------------------------------------------------------------
mkdir -p "$work/Meine Spiele"
(cd "$work/Meine Spiele" && cmake -E tar xf "$zip") || fail "the zip does not unzip"
unzipped=$(find "$work/Meine Spiele" -name drophaven.exe -printf '%h\n' | head -n 1)
if [ -z "$unzipped" ]; then
  fail "the zip holds no drophaven.exe"
else
  for f in $game_files; do [ -f "$unzipped/$f" ] || fail "the zip lacks $f"; done
  grep -q $'\r$' "$unzipped/README.txt" || fail "README.txt has no Windows line ends"
  play unzipped "$unzipped/drophaven.exe"
  [ -s "$unzipped/data.dph" ] || fail "the unzipped game kept no settings beside itself"
fi

# ---- the installer ----------------------------------------------------------------
# Return takes each page's default button: Next on the welcome and the licence
# pages, Install on the folder's; the last page's Finish, with "Start
# Drophaven" ticked, starts the game.
wine_run "$setup" >"$work/setup.out" 2>&1 &
setup_pid=$!
wait_for "the installer showed no window" visible '^Drophaven .* Setup$'
setup_win=$(visible '^Drophaven .* Setup$')
if [ -n "$setup_win" ] && wait_for "the welcome page lacks the game's picture" shows_art "$setup_win"; then
  xdotool key --window "$setup_win" Return
  wait_for "the licence page did not follow the welcome page" lacks_art "$setup_win"
  xdotool key --window "$setup_win" Return Return
  if wait_for "the finish page did not show with the game's picture" shows_art "$setup_win"; then
    xdotool key --window "$setup_win" Return
    if wait_for "the finish page started no game" visible '^Drophaven$'; then
      game_win=$(visible '^Drophaven$')
      xdotool key --window "$game_win" space Escape
      wait_for "the game started by the installer did not end" gone '^Drophaven$'
    fi
  fi
fi
if ! wait_for "the installer did not end" eval '! kill -0 "$setup_pid"'; then
  # Ended here, not left to answer the next test's keys.
  wine_run taskkill /f /im "$(basename "$setup")" >/dev/null 2>&1
fi
wait "$setup_pid"
rc=$?
[ "$rc" -eq 0 ] || fail "the installer ended with $rc: $(cat "$work/setup.out")"
local_appdata=$(wine_run cmd.exe /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
appdata=$(wine_run cmd.exe /c echo %APPDATA% 2>/dev/null | tr -d '\r')
installed=$(unix_path "$local_appdata\\Programs\\Drophaven")
shortcut=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Drophaven.lnk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Drophaven'
for f in $game_files uninstall.exe; do [ -f "$installed/$f" ] || fail "not installed: $installed/$f"; done
[ -f "$shortcut" ] || fail "no Start menu entry at $shortcut"
wine_run reg query "$key" >"$work/reg.out" 2>&1 || fail "no uninstall entry: $(cat "$work/reg.out")"
for value in "DisplayName REG_SZ Drophaven" "DisplayVersion REG_SZ $version" \
  "Publisher REG_SZ The Drophaven developers"; do
  tr -d '\r' <"$work/reg.out" | grep -qE "^ +${value// / +}\$" || fail "the apps entry lacks $value: $(cat "$work/reg.out")"
done
size=$(tr -d '\r' <"$work/reg.out" | sed -n 's/^ *EstimatedSize *REG_DWORD *//p')
[ -n "$size" ] && [ $((size)) -ge 1000 ] || fail "the apps entry gives the size as '$size' KiB"
play installed "$installed/drophaven.exe"
[ -s "$installed/data.dph" ] || fail "the installed game kept no settings beside itself"

# ---- the uninstaller ----------------------------------------------------------------
# It runs again from a copy of its own, so that it can remove itself: its
# work is done when the folder is gone.
wine_run "$installed/uninstall.exe" /S >"$work/uninstall.out" 2>&1
for _ in $(seq 300); do
  [ -e "$installed" ] || break
  sleep 0.1
done
[ -e "$installed" ] && fail "the uninstaller left $installed: $(ls "$installed")"
[ -e "$shortcut" ] && fail "the uninstaller left the Start menu entry"
wine_run reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left the uninstall entry"

if [ "$failures" -ne 0 ]; then
  echo "$failures package check(s) failed"
  exit 1
fi
echo "all Windows package checks passed"
