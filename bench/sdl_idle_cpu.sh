#!/usr/bin/env bash
# Measures how much of one core the window backend uses while a program sits
# idle in it, under a virtual X server: the window test probe in a menu-like
# loop (a frame per loop, then a mouse reading and a key test), the same loop
# with a page that changes every frame, and a wait loop without frames (as
# the intro and the credits wait). Prints the figures; it is not a test.
# Usage: bench/sdl_idle_cpu.sh [PROBE] [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
probe="${1:-$here/build/tests/platform/sdl_window_probe}"
seconds="${2:-20}"
[ -x "$probe" ] || { echo "no probe at $probe (build the target sdl_window_probe)"; exit 1; }
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '\n' <"$work/display")"
ticks="$(getconf CLK_TCK)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for mode in menu menu-moving intro; do
  "$probe" "$mode" >"$work/out" 2>"$work/err" &
  pid=$!
  for _ in $(seq 100); do grep -q '^ready$' "$work/out" && break; sleep 0.1; done
  sleep 1
  before="$(cpu_ticks "$pid")"
  sleep "$seconds"
  after="$(cpu_ticks "$pid")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" -v m="$mode" \
    'BEGIN { printf "%-12s %5.2f %% of one core over %d s\n", m, 100 * t / hz / s, s }'
  sed -n 's/^/  /p' "$work/err"
done
