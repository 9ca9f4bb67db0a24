# What the shell tests share (sourced): failures with a message, bounded
# waits for what a program prints or shows, a virtual X server of the test's
# own, programs started and ended, and everything cleaned up at exit.
#
#   fail MESSAGE                  a failed check; the test goes on
#   give_up MESSAGE               a failed wait: the test ends here (exit 1)
#   skip MESSAGE                  the test cannot run here (exit code 77)
#   checks_done WHAT              the end: "all WHAT checks passed", or exit 1
#   need_programs NAME...         skips the test unless each is installed
#   at_exit COMMAND               runs COMMAND at exit, before the cleanup
#   start_display DIR [SCREEN]    a virtual X server; DISPLAY names it
#   use_display FILE MAKER        the display whose number FILE holds
#   start_program NAME DIR COMMAND...
#                                 COMMAND in DIR in a session of its own, as
#                                 a desktop menu starts it (no terminal);
#                                 streams in $work/NAME.out and .err, id in pid
#   wait_for SECONDS WHAT COMMAND...
#                                 until COMMAND succeeds
#   wait_for_window SECONDS NAME REGEX
#                                 until the program NAME (pid) shows a window
#                                 whose title matches; its id in win
#   wait_for_line SECONDS NAME FILE LINE [COUNT]
#                                 until FILE holds LINE (COUNT times)
#   wait_for_file SECONDS NAME FILE
#                                 until FILE is there and not empty
#   finish NAME CODE [SECONDS]    until the program ends; checks its code
#
# Every wait has its deadline and names what it waited for when it gives up;
# a wait that gives up ends the test at once, and with it everything it
# started. The waits for a program (pid) also give up as soon as it has
# ended without what they wait for.
# The caller sets work, a scratch folder of its own. The game's data files
# are in game_files, as the build names them to every shell test.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

give_up() {
  fail "$*"
  echo "$failures check(s) failed; the test stops here"
  exit 1
}

skip() {
  echo "$*: skipped"
  exit 77
}

checks_done() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures $1 check(s) failed"
    exit 1
  fi
  echo "all $1 checks passed"
}

need_programs() {
  local name
  for name in "$@"; do
    command -v "$name" >/dev/null || skip "$name is not installed"
  done
}

# drophaven_shell_test (tests/CMakeLists.txt) passes the list of
# cmake/game_files.cmake.
read -r -a game_files <<<"${DROPHAVEN_GAME_FILES:-}"
[ ${#game_files[@]} -gt 0 ] || give_up "DROPHAVEN_GAME_FILES names no game files: run the test with ctest"

# ---- the end: hooks, then the programs and the display ------------------------
exit_hooks=()
started=()
xvfb=""
at_exit() { exit_hooks+=("$*"); }
clean_up() {
  local hook pid
  for hook in "${exit_hooks[@]}"; do eval "$hook"; done
  # Each program with what it started (SDL shows a message box from a child);
  # killed, since one left running may be stuck where no signal is heard.
  for pid in "${started[@]}"; do kill -KILL -- "-$pid" 2>/dev/null; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  # Only these: what a test leaves running on purpose outlives it.
  for pid in "${started[@]}" $xvfb; do wait "$pid" 2>/dev/null; done
}
trap clean_up EXIT

# ---- waiting ------------------------------------------------------------------
# poll SECONDS PID COMMAND...: 0 once COMMAND succeeds, 1 after SECONDS, 2
# when the program PID (if not empty) has ended and COMMAND still fails.
poll() {
  local until=$((SECONDS + $1)) watched=$2
  shift 2
  while ! "$@" >/dev/null 2>&1; do
    if [ -n "$watched" ] && ! kill -0 "$watched" 2>/dev/null; then
      "$@" >/dev/null 2>&1 && return 0
      return 2
    fi
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.1
  done
}

# gave_up_on NAME WHAT SECONDS HOW: the message of a wait for the program NAME.
gave_up_on() {
  [ -s "$work/$1.err" ] && sed 's/^/  stderr: /' "$work/$1.err" | tail -n 20
  if [ "$4" -eq 2 ]; then
    give_up "$1 ended without $2"
  else
    give_up "$1: $2: not within $3 s"
  fi
}

wait_for() {
  local seconds=$1 what=$2
  shift 2
  poll "$seconds" "" "$@" && return 0
  echo "  the last answer: $("$@" 2>&1 | tail -n 5)"
  give_up "$what: not within $seconds s"
}

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }

wait_for_window() {
  local how=0
  poll "$1" "$pid" window_named "$3" || how=$?
  [ "$how" -eq 0 ] || gave_up_on "$2" "a window named '$3'" "$1" "$how"
  win=$(window_named "$3")
}

# has_line FILE LINE COUNT: FILE holds COUNT lines that LINE (an extended
# regular expression) matches whole.
has_line() { [ "$(grep -cxE -- "$2" "$1" 2>/dev/null)" -ge "$3" ]; }

wait_for_line() {
  local how=0 count=${5:-1}
  poll "$1" "$pid" has_line "$3" "$4" "$count" || how=$?
  [ "$how" -eq 0 ] && return 0
  echo "  $3 holds:"
  tail -n 20 "$3" 2>/dev/null | sed 's/^/    /'
  gave_up_on "$2" "the line '$4' ($count times) in $(basename "$3")" "$1" "$how"
}

wait_for_file() {
  local how=0
  poll "$1" "$pid" test -s "$3" || how=$?
  [ "$how" -eq 0 ] || gave_up_on "$2" "the file $3" "$1" "$how"
}

# ---- the display ------------------------------------------------------------------
# Xvfb picks a free display itself and tells its number (-displayfd). Its
# log is DIR/xvfb.log, its number DIR/display.
start_display() {
  local dir=$1 screen=${2:-1280x1024x24}
  need_programs Xvfb
  rm -f "$dir/display"
  setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" \
    </dev/null >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  if ! poll 10 "$xvfb" test -s "$dir/display"; then
    sed 's/^/  xvfb: /' "$dir/xvfb.log"
    give_up "a virtual X server: no display within 10 s"
  fi
  export DISPLAY=":$(tr -d '\n' <"$dir/display")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

use_display() {
  [ -s "$1" ] || give_up "no display in $1 ($2 makes it)"
  export DISPLAY=":$(tr -d '\n' <"$1")"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}

# ---- programs ------------------------------------------------------------------------
start_program() {
  local name=$1 dir=$2
  shift 2
  (cd "$dir" && exec setsid "$@") </dev/null >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  started+=("$pid")
}

finish() {
  local seconds=${3:-30} rc=0
  if ! poll "$seconds" "" not_running "$pid"; then
    kill -- "-$pid" 2>/dev/null
    gave_up_on "$1" "its end" "$seconds" 1
  fi
  wait "$pid" || rc=$?
  [ "$rc" -eq "$2" ] || { fail "$1: exit code $rc, expected $2"; sed 's/^/  stderr: /' "$work/$1.err"; }
}

running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! kill -0 "$1" 2>/dev/null; }
