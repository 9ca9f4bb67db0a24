#!/usr/bin/env bash
# Runs a Windows program under Wine in the test run's prefix and on its
# virtual display (both made by wine_fixture.sh), passing the program's exit
# code through. Usage: wine_run.sh STATE_DIR PROGRAM [ARGUMENTS...]
state=$1
shift
if [ ! -s "$state/display" ] || [ ! -d "$state/prefix/drive_c" ]; then
  echo "wine_run.sh: no Wine prefix in $state (the wine_fixture test makes it)" >&2
  exit 1
fi
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
DISPLAY=":$(cat "$state/display")"
export DISPLAY
unset WAYLAND_DISPLAY
exec wine "$@"
