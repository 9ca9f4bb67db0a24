#!/usr/bin/env bash
# The Windows tests' surroundings, made once per test run: a virtual X
# display and a fresh Wine prefix inside the build folder, with a wineserver
# that stays up between the tests so that each Wine start is quick. (No
# Mono or Gecko is offered, and Wine writes no menu entries for the player's
# desktop.)
# Usage: wine_fixture.sh STATE_DIR start|stop
set -u
state=$1
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

stop() {
  if [ -s "$state/keeper.pid" ]; then
    kill "$(cat "$state/keeper.pid")" 2>/dev/null
    rm -f "$state/keeper.pid"
  fi
  if [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1; fi
  if [ -s "$state/xvfb.pid" ]; then
    kill "$(cat "$state/xvfb.pid")" 2>/dev/null
    rm -f "$state/xvfb.pid"
  fi
  rm -f "$state/display"
}

if [ "$2" = stop ]; then
  stop
  exit 0
fi

stop
mkdir -p "$state"
work=$state
source "$(dirname "$0")/../lib/harness.sh"
command -v wine >/dev/null || give_up "wine is not installed"
command -v Xvfb >/dev/null || give_up "Xvfb is not installed"
began=$(date +%s%N)

# The display outlives this script (until "stop"), detached from it, so that
# no stream of CTest's stays open in it.
start_display "$state" 1600x1200x24
echo "$xvfb" >"$state/xvfb.pid"
xvfb=""

# Up until a minute after the last Wine program of the run has ended, from
# the start: the prefix is made by programs of this script, so Wine's own
# services, which live as long as the server, hold none of a test's streams
# open (CTest would wait for them).
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p60 >/dev/null 2>&1 </dev/null
if ! wineboot -i >"$state/wineboot.log" 2>&1 </dev/null; then
  cat "$state/wineboot.log"
  give_up "wineboot -i"
fi
# Wine's desktop process goes some seconds after its last program and takes
# some ten seconds to come back, every time a test opens a window after a
# pause. A program that only waits keeps it up for the whole run.
setsid wine cmd /c "ping -n 100000 127.0.0.1 >nul" >/dev/null 2>&1 </dev/null &
echo $! >"$state/keeper.pid"

echo "Wine prefix and display :$(cat "$state/display") ready after" \
  "$((($(date +%s%N) - began) / 1000000)) ms"
