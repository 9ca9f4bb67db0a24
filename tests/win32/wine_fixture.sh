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
command -v wine >/dev/null || { echo "wine is not installed"; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 1; }
started=$(date +%s%N)

# The display, detached from this script so that it outlives it; no stream
# of CTest's stays open in it. A number no other server holds, neither by
# its lock nor by its socket (a server whose lock was removed still holds
# its socket).
display=""
for try in $(seq 20); do
  n=$((20 + (RANDOM + try) % 480))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  setsid Xvfb ":$n" -screen 0 1600x1200x24 -nolisten tcp -noreset \
    >"$state/xvfb.log" 2>&1 </dev/null &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || { echo "Xvfb did not start"; cat "$state/xvfb.log"; exit 1; }
echo "$display" >"$state/display"
export DISPLAY=":$display"

# Up until a minute after the last Wine program of the run has ended, from
# the start: the prefix is made by programs of this script, so Wine's own
# services, which live as long as the server, hold none of a test's streams
# open (CTest would wait for them).
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p60 >/dev/null 2>&1 </dev/null
if ! wineboot -i >"$state/wineboot.log" 2>&1 </dev/null; then
  echo "wineboot failed"
  cat "$state/wineboot.log"
  exit 1
fi
# Wine's desktop process goes some seconds after its last program and takes
# some ten seconds to come back, every time a test opens a window after a
# pause. A program that only waits keeps it up for the whole run.
setsid wine cmd /c "ping -n 100000 127.0.0.1 >nul" >/dev/null 2>&1 </dev/null &
echo $! >"$state/keeper.pid"

echo "Wine prefix and display :$(cat "$state/display") ready after" \
  "$((($(date +%s%N) - started) / 1000000)) ms"
