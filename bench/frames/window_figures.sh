#!/usr/bin/env bash
# Figures of the real windowed game under a virtual X server, run from a
# temporary copy of the game folder (so no data.dph is left behind and the
# defaults are in force):
#   1. start-up: from the process start to the first frame of the intro on
#      the screen, repeated, median and worst; then the same with SDL told
#      to use at once the renderer the window settles on, for comparison;
#   2. the menu sitting idle: the game's CPU time over a stretch, as a share
#      of one core, and how many frames reached the screen meanwhile;
#   3. the same for a game screen sitting idle after one move.
# The times of the presented frames come from a tracing library preloaded
# into the game (drophaven-present-trace), which passes every call on to SDL.
# It is a measurement, not a test: it prints figures and judges nothing.
# Usage: bench/frames/window_figures.sh [BUILD_DIR] [IDLE_SECONDS] [STARTS]
set -euo pipefail
export LC_ALL=C
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
idle="${2:-60}"
starts="${3:-10}"
game_dir="$build/game"
trace="$build/bench/frames/libdrophaven-present-trace.so"
[ -x "$game_dir/drophaven" ] || { echo "no game at $game_dir/drophaven (build the target drophaven)"; exit 1; }
[ -f "$trace" ] || { echo "no tracer at $trace (build the target drophaven-present-trace)"; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }
done

work="$(mktemp -d)"
pid=""
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(tr -d '\n' <"$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

mkdir "$work/game"
cp -R "$game_dir/." "$work/game/"
rm -f "$work/game/data.dph"
ticks_per_second="$(getconf CLK_TCK)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
lit_count() { grep -c ' lit ' "$1" 2>/dev/null || true; }
present_count() { grep -c '^present ' "$1" 2>/dev/null || true; }

# start_game LOG [VARIABLE=VALUE ...]: starts the game with the tracer; sets
# pid and started (the wall-clock time just before the process was created).
start_game() {
  local log=$1
  shift
  : >"$log"
  xdotool mousemove 1270 1010   # the pointer starts outside the window
  cd "$work/game"
  started=$EPOCHREALTIME
  if [ $# -eq 0 ]; then
    LD_PRELOAD="$trace" DROPHAVEN_PRESENT_LOG="$log" ./drophaven >"$work/out" 2>"$work/err" &
  else
    env "$@" LD_PRELOAD="$trace" DROPHAVEN_PRESENT_LOG="$log" ./drophaven >"$work/out" 2>"$work/err" &
  fi
  pid=$!
  cd - >/dev/null
}

# wait_lit LOG COUNT: waits until COUNT lit frames have been presented.
wait_lit() {
  for _ in $(seq 500); do
    [ "$(lit_count "$1")" -ge "$2" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  echo "the game did not present lit frame $2; its stderr:"
  cat "$work/err"
  exit 1
}

stop_game() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

find_window() {
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --name '^Drophaven$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && return 0
    sleep 0.05
  done
  echo "no window appeared"
  exit 1
}

# Milliseconds from the start to the first present of a kind in the log.
since_start() { awk -v t0="$started" -v kind="$2" \
  '$1 == "present" && (kind == "any" || $3 == kind) { printf "%.1f\n", ($2 - t0) * 1000; exit }' "$1"; }

# idle_share NAME: the game's and the X server's CPU over the idle stretch.
idle_share() {
  local log="$work/idle.log" before after xbefore xafter shown_before
  sleep 2
  shown_before="$(present_count "$log")"
  before="$(cpu_ticks "$pid")"
  xbefore="$(cpu_ticks "$xvfb")"
  sleep "$idle"
  after="$(cpu_ticks "$pid")"
  xafter="$(cpu_ticks "$xvfb")"
  awk -v t="$((after - before))" -v x="$((xafter - xbefore))" -v hz="$ticks_per_second" \
    -v s="$idle" -v name="$1" -v shown="$(($(present_count "$log") - shown_before))" 'BEGIN {
      share = 100 * t / hz / s
      printf "%-28s %5.2f %% of one core over %d s (%.0f us per 1/60 s), %d frames shown; X server %.2f %%\n",
             name, share, s, share / 100 / 60 * 1e6, shown, 100 * x / hz / s }'
}

echo "virtual display $DISPLAY; $(nproc) processors, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)"

# ---- 1. start-up to the intro's first frame ------------------------------------
# start_series LABEL [VARIABLE=VALUE ...]: the starts, with the environment given.
start_series() {
  local label=$1 run window_ms intro_ms renderer
  shift
  : >"$work/starts"
  for run in $(seq "$starts"); do
    start_game "$work/start$run.log" "$@"
    wait_lit "$work/start$run.log" 1
    stop_game
    window_ms="$(since_start "$work/start$run.log" any)"
    intro_ms="$(since_start "$work/start$run.log" lit)"
    echo "$intro_ms $window_ms" >>"$work/starts"
  done
  renderer="$(awk '{print $4; exit}' "$work/start1.log")"
  sort -n "$work/starts" | awk -v n="$starts" -v r="$renderer" -v label="$label" '
    { intro[NR] = $1; window[NR] = $2 }
    END {
      mid = int((n + 1) / 2)
      printf "start-up to the first frame of the intro%s over %d starts (renderer %s):\n", label, n, r
      printf "  median %.1f ms, worst %.1f ms, best %.1f ms\n", intro[mid], intro[n], intro[1]
      m = window[1]; for (i = 2; i <= n; i++) if (window[i] > m) m = window[i]
      printf "  (the first, still blank, frame of the window: at most %.1f ms)\n", m
    }'
}
start_series ""
# For comparison: SDL told through its own variables to take the renderer the
# window settles on here at once, which shows what trying OpenGL first costs
# on a machine that only rasterises it on the processor.
start_series ", SDL software renderer at once" SDL_RENDER_DRIVER=software \
  SDL_FRAMEBUFFER_ACCELERATION=0

# ---- 2. the menu sitting idle --------------------------------------------------
start_game "$work/idle.log"
wait_lit "$work/idle.log" 1
find_window
xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
# The pointer rests on the picture at (160, 100), over no button of the menu.
xdotool mousemove --window "$win" 480 360
sleep 0.2
xdotool key space   # ends the intro; the menu reads the key and ignores it
wait_lit "$work/idle.log" 2
idle_share "menu, idle"

# ---- 3. a game screen sitting idle after one move ------------------------------
# The picture is 960 x 720 in the window: x times 3, y times 3.6.
xdotool mousemove --window "$win" 840 648 click 1   # Play at (280, 180)
sleep 1
lit_before="$(lit_count "$work/idle.log")"
xdotool mousemove --window "$win" 510 360 click 1   # a piece into column 4 (x 170)
sleep 1
xdotool mousemove --window "$win" 480 90            # off the board, at (160, 25)
wait_lit "$work/idle.log" "$((lit_before + 1))"
idle_share "game screen, idle after a move"
stop_game
