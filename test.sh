#!/usr/bin/env bash
# Sets everything up and runs every test: once in a normal build, then the
# web page in Chromium, once in the Windows build under Wine (build-win32,
# cross-compiled with mingw-w64), once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the file readers and the script
# parser for a bounded time (build-fuzz, clang and libFuzzer).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh" tests
jobs="$(nproc)"

stage() { echo "== $1 == (${SECONDS} s in)"; }

run_suite() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -DDROPHAVEN_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 900)
}

stage "normal build"
run_suite "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
stage "web page"
"$here/scripts/build-web.sh" "$here/build" "$here/build/page"
"$here/tests/web/run.sh" "$here/build" "$here/build/page/dist"
stage "Windows build"
# The normal build's generator draws its pictures; its tests hold it to the
# native programs.
run_suite "$here/build-win32" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DDROPHAVEN_HOST_BUILD="$here/build"
stage "sanitizer build"
run_suite "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DDROPHAVEN_SANITIZE=ON -DDROPHAVEN_BENCH=OFF
stage "fuzz build"
# A fuzz folder first configured from tests/fuzz alone cannot be configured
# from the top; it starts afresh.
if [ -f "$here/build-fuzz/CMakeCache.txt" ] &&
  ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$here/build-fuzz/CMakeCache.txt"; then
  rm -rf "$here/build-fuzz"
fi
cmake -S "$here" -B "$here/build-fuzz" -DDROPHAVEN_FUZZ=ON -DDROPHAVEN_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$here/build-fuzz" -j"$jobs"
rm -f "$here"/build-fuzz/findings/*/summary.txt
(cd "$here/build-fuzz" && ctest -j"$jobs" --output-on-failure --timeout 300)
cat "$here"/build-fuzz/findings/*/summary.txt
echo "== all passed == (${SECONDS} s)"
