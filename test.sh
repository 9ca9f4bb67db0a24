#!/usr/bin/env bash
# Sets everything up and runs every test: makes every download of a release
# from a clean tree (scripts/release.sh, into build-release/), then runs the
# tests once in a normal build, then the web page (in Chromium, Firefox and
# WebKitGTK), once in the Windows build under Wine (build-win32,
# cross-compiled with mingw-w64), once under AddressSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes the file readers and the script
# parser for a bounded time (build-fuzz, clang and libFuzzer).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh" tests
jobs="$(nproc)"

stage() { echo "== $1 == (${SECONDS} s in)"; }

# run_suite PRESET DIR [CMAKE_ARGUMENTS...]: configures DIR by the preset
# (CMakePresets.json) and the arguments, builds it and runs its tests.
run_suite() {
  cmake -S "$here" --preset "$1" "${@:3}" >/dev/null
  cmake --build "$2" -j"$jobs"
  (cd "$2" && ctest -j"$jobs" --output-on-failure --timeout 900)
}

# The commit under test, with the working tree's changes to tracked files (a
# commit of its own, made without touching the tree or the stash); none
# outside a git checkout.
commit_under_test() {
  git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 1
  local changes
  changes="$(git -C "$here" stash create)" || return 1
  echo "${changes:-HEAD}"
}

stage "release"
# Every download, each made by its own script as the README shows it, in a
# clean tree of the commit under test: a step that needs a file git does not
# hold fails here as on a fresh clone. Made twice, the two must agree byte for
# byte. The package tests take the downloads from there.
packages=()
if commit="$(commit_under_test)"; then
  "$here/scripts/release.sh" --check --out "$here/build-release/out" --work "$here/build-release/tree" \
    "$commit"
  packages=(-DDROPHAVEN_PACKAGES_DIR="$here/build-release/out")
else
  echo "not a git checkout: no release; the package tests make their own packages"
fi
stage "normal build"
run_suite normal "$here/build" "${packages[@]}"
stage "web page"
"$here/scripts/build-web.sh" "$here/build" "$here/build/page"
"$here/tests/web/run.sh" "$here/build" "$here/build/page/dist"
stage "Windows build"
# The normal build's generator draws its pictures; its tests hold it to the
# native programs.
run_suite win32 "$here/build-win32" "${packages[@]}"
stage "sanitizer build"
run_suite asan "$here/build-asan"
stage "fuzz build"
# A fuzz folder first configured from tests/fuzz alone cannot be configured
# from the top; it starts afresh.
if [ -f "$here/build-fuzz/CMakeCache.txt" ] &&
  ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$here" "$here/build-fuzz/CMakeCache.txt"; then
  rm -rf "$here/build-fuzz"
fi
cmake -S "$here" --preset fuzz >/dev/null
cmake --build "$here/build-fuzz" -j"$jobs"
rm -f "$here"/build-fuzz/findings/*/summary.txt
(cd "$here/build-fuzz" && ctest -j"$jobs" --output-on-failure --timeout 300)
cat "$here"/build-fuzz/findings/*/summary.txt
echo "== all passed == (${SECONDS} s)"
