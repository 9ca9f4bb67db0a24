#!/usr/bin/env bash
# The native window tests, played by the Windows program under Wine on the
# display Wine's desktop is on.
# Usage: window_game_test.sh STATE_DIR E2E_WINDOW_TESTS WINDOW_PROGRAM
set -u
state=$1
tests=$2
program=$3
source "$(dirname "$0")/../lib/harness.sh"
use_display "$state/display" "the wine_fixture test"
# Another program cannot destroy a window of a Windows program (the native
# test of that case destroys the X window, which is Wine's, not the game's);
# closing it is tested in window_test.sh.
DROPHAVEN_WINDOW_DISPLAY="$DISPLAY" DROPHAVEN_WINDOW_PROGRAM="$program" \
  exec "$tests" --gtest_brief=1 --gtest_filter=-RealWindow.AWindowDestroyedFromOutsideEndsLikeAClose
