#!/usr/bin/env bash
# scripts/deps.sh by purpose: each group lists what its purpose needs and the
# groups build on the game's; the game alone, followed through apt's
# dependencies on a bare Debian, brings none of the tools of the page, the
# Windows build, the package checks or the tests; --dry-run asks for exactly
# the packages that are missing, so a second run installs nothing.
# A build without tests and benchmarks, as ./play.sh and the packaging
# scripts make it, asks for neither GoogleTest nor Google Benchmark, natively
# or for Windows.
# Usage: deps_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
deps=$source_dir/scripts/deps.sh
source "$(dirname "$0")/../lib/harness.sh"

list() { "$deps" --list "$@" | tr '\n' ' '; }
has() { [[ " $1 " == *" $2 "* ]]; }

# group | packages it must hold
while IFS='|' read -r group needed; do
  got=$(list $group)
  for p in $needed; do has "$got" "$p" || fail "'$group' lacks $p (it lists: $got)"; done
done <<'TABLE'
game|cmake g++ make pkg-config libsdl2-dev libstb-dev
web|cmake libsdl2-dev emscripten nodejs python3
windows|cmake libsdl2-dev g++-mingw-w64-x86-64 nsis
deb|cmake libsdl2-dev dpkg-dev lintian desktop-file-utils appstream
tests|cmake emscripten g++-mingw-w64-x86-64 nsis lintian libgtest-dev libbenchmark-dev xvfb xdotool clang valgrind wine chromium
TABLE

# What playing needs must not grow into the toolchains of the other purposes:
# neither in the game's list nor in what apt installs with it.
others='emscripten chromium nodejs wine mingw-w64 nsis clang valgrind lintian libgtest libbenchmark xvfb xdotool'
forbidden() {  # names from stdin that are (or belong to) one of the others
  local pattern
  pattern="^($(echo $others | sed 's/ /|/g'))([-0-9.:]|$)|mingw|^wine|^clang|^llvm"
  grep -E "$pattern" || true
}
found=$("$deps" --list game | forbidden)
[ -z "$found" ] || fail "the game's group lists $found"
if command -v apt-get >/dev/null && command -v python3 >/dev/null && [ -r /var/lib/dpkg/status ]; then
  if closure=$("$source_dir/scripts/deps_closure.py" --packages game 2>&1); then
    found=$(echo "$closure" | forbidden | tr '\n' ' ')
    [ -z "$found" ] || fail "installing the game's group on a bare Debian brings $found"
    for p in libsdl2-dev cmake; do
      echo "$closure" | grep -qx "$p" || fail "the bare Debian closure of 'game' lacks $p"
    done
  else
    fail "apt cannot work out the game's group on a bare Debian: $closure"
  fi
else
  echo "apt-get or python3 missing: the closure on a bare Debian is not checked"
fi

# --dry-run asks for the missing packages and nothing else.
for group in game "game web" tests; do
  asked=" $("$deps" --dry-run $group | tr '\n' ' ') "
  for p in $(list $group); do
    if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      has "$asked" "$p" && fail "--dry-run $group asks for $p, which is installed"
    else
      has "$asked" "$p" || fail "--dry-run $group does not ask for the missing $p"
    fi
  done
done

# A command line it cannot read installs nothing and says why.
for args in "" "--dry-run" "bogus" "game bogus"; do
  out=$("$deps" $args 2>&1)
  code=$?
  [ "$code" -eq 2 ] || fail "deps.sh $args: exit code $code, not 2"
  [[ "$out" == *usage:* ]] || fail "deps.sh $args: no usage line: $out"
done

# A game-only configure with the test tools hidden from it.
game_only=(-DCMAKE_BUILD_TYPE=Release -DDROPHAVEN_TESTS=OFF -DDROPHAVEN_BENCH=OFF)
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
if ! cmake -S "$source_dir" -B "$work/native" "${game_only[@]}" "${hidden[@]}" >"$work/native.log" 2>&1; then
  fail "a game-only configure needs the test tools: $(grep -A3 'CMake Error' "$work/native.log")"
elif command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  # The Windows build makes its GoogleTest from Debian's sources: never
  # without tests. The native build stands in for the build machine's tools.
  cmake --build "$work/native" --target host-tools -j4 >>"$work/native.log" 2>&1 ||
    fail "the game-only native build: $(tail -5 "$work/native.log")"
  if ! cmake -S "$source_dir" -B "$work/windows" "${game_only[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
    -DDROPHAVEN_HOST_BUILD="$work/native" >"$work/windows.log" 2>&1; then
    fail "a game-only Windows configure: $(grep -A3 'CMake Error' "$work/windows.log")"
  elif grep -qi '^gtest\|googletest' "$work/windows/CMakeCache.txt"; then
    fail "a game-only Windows configure takes in GoogleTest"
  fi
fi

checks_done deps.sh
