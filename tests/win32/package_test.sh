#!/usr/bin/env bash
# What a Windows player downloads, under Wine: the zip unzipped into a folder
# of their own plays with its settings beside it; the installer, clicked
# through as a player does (welcome and finish beside the game's picture, the
# licence, the folder), starts the game from its last page, leaves an entry in
# the list of apps with version, publisher and size, and the installed game
# starts from its Start menu folder's program; the uninstaller removes it all.
# Then the same installed silently (/S), as the README tells.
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
source "$here/../lib/harness.sh"
use_display "$state/display" "the wine_fixture test"
wine_run() { "$here/wine_run.sh" "$state" "$@"; }
# A Windows folder as this system sees it.
unix_path() { WINEPREFIX="$state/prefix" WINEDEBUG=-all winepath -u "$1" 2>/dev/null; }
package_files=(drophaven.exe "${game_files[@]}" README.txt LICENSE.txt)
shows_art() { "$look" colours "$1" "$art"; }
lacks_art() { ! "$look" colours "$1" "$art"; }
gone() { ! window_named "$1"; }

# play NAME PROGRAM: starts the game from another folder, ends the intro with
# a key and the menu with Esc; the exit code must be 0.
play() {
  start_program "$1" "$work/elsewhere" "$here/wine_run.sh" "$state" "$2"
  wait_for_window 60 "$1" '^Drophaven$'
  xdotool windowfocus "$win" 2>/dev/null
  xdotool key --window "$win" space
  xdotool key --window "$win" Escape
  finish "$1" 0
  grep -q '^Thanks for playing Drophaven.$' "$work/$1.out" || fail "$1: no sign-off: $(cat "$work/$1.out")"
}

# ---- the zip --------------------------------------------------------------------
mkdir -p "$work/Meine Spiele"
(cd "$work/Meine Spiele" && cmake -E tar xf "$zip") || fail "the zip does not unzip"
unzipped=$(find "$work/Meine Spiele" -name drophaven.exe -printf '%h\n' | head -n 1)
if [ -z "$unzipped" ]; then
  fail "the zip holds no drophaven.exe"
else
  for f in "${package_files[@]}"; do [ -f "$unzipped/$f" ] || fail "the zip lacks $f"; done
  grep -q $'\r$' "$unzipped/README.txt" || fail "README.txt has no Windows line ends"
  play unzipped "$unzipped/drophaven.exe"
  [ -s "$unzipped/data.dph" ] || fail "the unzipped game kept no settings beside itself"
fi

# ---- the installer ----------------------------------------------------------------
# Return takes each page's default button: Next on the welcome and the licence
# pages, Install on the folder's; the last page's Finish, with "Start
# Drophaven" ticked, starts the game.
start_program setup "$work" "$here/wine_run.sh" "$state" "$setup"
setup_pid=$pid
# Ended at the end, not left to answer the next test's keys.
at_exit 'running "$setup_pid" && wine_run taskkill /f /im "$(basename "$setup")" >/dev/null 2>&1'
wait_for_window 60 setup '^Drophaven .* Setup$'
setup_win=$win
wait_for 20 "the welcome page with the game's picture" shows_art "$setup_win"
xdotool key --window "$setup_win" Return
wait_for 20 "the licence page after the welcome page" lacks_art "$setup_win"
xdotool key --window "$setup_win" Return Return
wait_for 20 "the finish page with the game's picture" shows_art "$setup_win"
xdotool key --window "$setup_win" Return
wait_for 20 "the game started by the finish page" window_named '^Drophaven$'
xdotool key --window "$(window_named '^Drophaven$')" space Escape
wait_for 20 "the end of the game the installer started" gone '^Drophaven$'
finish setup 0

local_appdata=$(wine_run cmd.exe /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
appdata=$(wine_run cmd.exe /c echo %APPDATA% 2>/dev/null | tr -d '\r')
installed=$(unix_path "$local_appdata\\Programs\\Drophaven")
shortcut=$(unix_path "$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Drophaven.lnk")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Drophaven'

# check_installed HOW: the game installed (HOW: clicked, silently) has its
# files, its Start menu entry and its entry in the list of apps, and plays
# with its settings beside it.
check_installed() {
  local f value size
  for f in "${package_files[@]}" uninstall.exe; do [ -f "$installed/$f" ] || fail "$1: not installed: $installed/$f"; done
  [ -f "$shortcut" ] || fail "$1: no Start menu entry at $shortcut"
  wine_run reg query "$key" >"$work/reg.out" 2>&1 || fail "$1: no uninstall entry: $(cat "$work/reg.out")"
  for value in "DisplayName REG_SZ Drophaven" "DisplayVersion REG_SZ $version" \
    "Publisher REG_SZ The Drophaven developers"; do
    tr -d '\r' <"$work/reg.out" | grep -qE "^ +${value// / +}\$" || fail "$1: the apps entry lacks $value: $(cat "$work/reg.out")"
  done
  size=$(tr -d '\r' <"$work/reg.out" | sed -n 's/^ *EstimatedSize *REG_DWORD *//p')
  [ -n "$size" ] && [ $((size)) -ge 1000 ] || fail "$1: the apps entry gives the size as '$size' KiB"
  play "installed_$1" "$installed/drophaven.exe"
  [ -s "$installed/data.dph" ] || fail "$1: the installed game kept no settings beside itself"
}

# missing PATH: PATH is no more; else what it still holds.
missing() { [ ! -e "$1" ] || { ls "$1"; false; }; }
# check_removed HOW: the silent uninstaller leaves nothing of the game installed
# HOW. It runs again from a copy of its own, so that it can remove itself:
# its work is done when the folder is gone.
check_removed() {
  wine_run "$installed/uninstall.exe" /S >"$work/uninstall_$1.out" 2>&1
  wait_for 30 "the uninstaller removing $installed ($1)" missing "$installed"
  [ -e "$shortcut" ] && fail "$1: the uninstaller left the Start menu entry"
  wine_run reg query "$key" >/dev/null 2>&1 && fail "$1: the uninstaller left the uninstall entry"
}

check_installed clicked
check_removed clicked

# ---- silently ----------------------------------------------------------------------
start_program silent_setup "$work" "$here/wine_run.sh" "$state" "$setup" /S
finish silent_setup 0 60
check_installed silently
check_removed silently

checks_done "Windows package"
