#!/usr/bin/env bash
# The page's figures (docs/performance.md): builds the page, the native and
# the page's build of the computer's move benchmark, and measures them in
# Debian's Chromium with everything pinned to two cores.
#
#   bench/web/web_figures.sh   (RUNS, SEARCH_RUNS, IDLE_SECONDS, COMPARE and JOBS may be set)
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
"$here/scripts/deps.sh" tests
"$here/scripts/build-web.sh"
jobs="${JOBS:-$(nproc)}"
# build-web.sh leaves the benchmarks out of its native build; this one needs
# the native move benchmark.
cmake -S "$here" -B "$here/build-web/host" -DDROPHAVEN_BENCH=ON >/dev/null
cmake --build "$here/build-web/host" -j"$jobs" --target drophaven-move-bench
cmake --build "$here/build-web/wasm" -j"$jobs" --target drophaven-move-bench
(cd "$here/tests/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
native="$(find "$here/build-web/host" -type f -name drophaven-move-bench -perm -u+x |
  awk '{ print length, $0 }' | sort -n | head -1 | cut -d' ' -f2-)"
exec taskset -c 0,1 node "$here/bench/web/web_figures.mjs" "$native" "$here/build-web/wasm"
