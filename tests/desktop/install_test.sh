#!/usr/bin/env bash
# The game installed like any desktop game: cmake --install into a scratch
# prefix puts every file in its place, and the entries pass their validators;
# the installed program answers --version and --help, and -v and -h alike; a home that cannot hold
# the game directory ends it with a clear line and exit code 1 (and, away from
# a terminal, a message box); played from an unrelated folder with a scratch
# HOME, the player's directory appears, the settings are saved there and the
# prefix stays as it was; moved elsewhere, the install still plays.
# Usage: install_test.sh CMAKE SOURCE_DIR BUILD_DIR VERSION DESKTOP_LOOK WORK_DIR
set -u
cmake=$1
source_dir=$2
build=$3
version=$4
look=$5
work=$6
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/desktop_session.sh"

prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  give_up "cmake --install"
fi

# ---- every file in its place ----------------------------------------------------
expected=$(
  printf '%s\n' bin/drophaven bin/drophaven-analyze bin/drophaven-headless \
    share/applications/drophaven.desktop share/doc/drophaven/CHANGES.md \
    share/doc/drophaven/README.md share/man/man6/drophaven.6 \
    share/man/man6/drophaven-analyze.6 share/man/man6/drophaven-headless.6 \
    share/metainfo/org.drophaven.drophaven.metainfo.xml
  for f in "${game_files[@]}"; do echo "share/drophaven/$f"; done
  for s in 16 32 48 64 128 256; do echo "share/icons/hicolor/${s}x$s/apps/drophaven.png"; done
  (cd "$source_dir/docs" && ls *.png) | sed 's|^|share/doc/drophaven/docs/|'
)
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||')
[ "$(sort <<<"$actual")" = "$(sort <<<"$expected")" ] ||
  fail "installed files differ:$(diff <(sort <<<"$expected") <(sort <<<"$actual") | sed 's/^/ /')"
for program in drophaven drophaven-analyze drophaven-headless; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done
for f in "${game_files[@]}"; do
  cmp -s "$build/game/$f" "$prefix/share/drophaven/$f" || fail "share/drophaven/$f is not the game's $f"
done
for tool in drophaven-analyze drophaven-headless; do
  [ "$(readlink "$prefix/share/man/man6/$tool.6")" = drophaven.6 ] || fail "man6/$tool.6 does not lead to drophaven.6"
done
if command -v man >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$prefix/share/man/man6/drophaven.6" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
fi

# ---- the desktop entry and the AppStream metadata ---------------------------------
desktop=$prefix/share/applications/drophaven.desktop
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -qx 'StartupWMClass=drophaven' "$desktop" || fail "the desktop entry's StartupWMClass is not drophaven"
grep -qx 'Icon=drophaven' "$desktop" || fail "the desktop entry's icon is not drophaven"
metainfo=$prefix/share/metainfo/org.drophaven.drophaven.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream release is not $version"

# ---- the options, from an unrelated folder --------------------------------------------
home=$work/home
elsewhere=$work/elsewhere
mkdir -p "$home" "$elsewhere"
run() { (cd "$elsewhere" && HOME="$home" DROPHAVEN_NO_MESSAGE_BOX=1 "$prefix/bin/drophaven" "$@") </dev/null; }
[ "$(run --version)" = "drophaven $version" ] || fail "--version prints: $(run --version)"
help=$(run --help)
for option in '--record FILE' '-v, --version' '-h, --help'; do
  grep -q -- "^  $option " <<<"$help" || fail "--help does not list $option"
done
for forms in "-v --version" "-h --help"; do
  read -r short long <<<"$forms"
  [ "$(run "$short")" = "$(run "$long")" ] || fail "$short prints $(run "$short"), not what $long prints"
done
run --bogus >"$work/bogus.out" 2>"$work/bogus.err"
rc=$?
[ "$rc" -eq 2 ] || fail "an unknown option ends with $rc, not 2"
grep -q '^drophaven: unknown option --bogus' "$work/bogus.err" || fail "an unknown option says: $(cat "$work/bogus.err")"
[ -z "$(find "$home" "$elsewhere" -mindepth 1)" ] || fail "the options left files behind"

# ---- a home that cannot hold the game directory ----------------------------------------
touch "$work/home-file"
(cd "$elsewhere" && HOME="$work/home-file" DROPHAVEN_NO_MESSAGE_BOX=1 "$prefix/bin/drophaven") \
  </dev/null >"$work/nohome.out" 2>"$work/nohome.err"
rc=$?
[ "$rc" -eq 1 ] || fail "an unusable home ends with $rc, not 1"
[ "$(cat "$work/nohome.err")" = "drophaven: cannot create the game directory $work/home-file/.local/share/drophaven: Not a directory" ] ||
  fail "an unusable home says: $(cat "$work/nohome.err")"

need_programs xdotool
start_display "$work"
# Away from a terminal the same end is also shown in a message box; the
# program ends once the player has closed it.
start_program nohome-box "$elsewhere" env HOME="$work/home-file" "$prefix/bin/drophaven"
wait_for_window 20 nohome-box '^Drophaven: cannot create the game directory '
running "$pid" || fail "the program ended before its message box was closed"
"$look" close "$win"
finish nohome-box 1

# ---- the installed game, played from an unrelated folder -------------------------------
snapshot() { (cd "$prefix" && find . -printf '%p %y %s %m %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(snapshot)
command=$(sed -n 's/^Exec=//p' "$desktop")
player=$home/.local/share/drophaven
play_session installed "$prefix/share/drophaven" "$player" "$elsewhere" \
  "$prefix/share/icons/hicolor/64x64/apps/drophaven.png" \
  env HOME="$home" PATH="$prefix/bin:$PATH" DROPHAVEN_NO_MESSAGE_BOX=1 $command
[ "$(snapshot)" = "$before" ] || fail "the game changed its install: $(diff <(echo "$before") <(snapshot))"
[ "$(ls "$player" | sort)" = "$(printf '%s\n' "${game_files[@]}" data.dph | sort)" ] ||
  fail "the player's directory holds: $(ls "$player")"

# ---- the install moved: the next run follows it -----------------------------------------
mv "$prefix" "$work/moved"
start_program moved "$elsewhere" env HOME="$home" DROPHAVEN_NO_MESSAGE_BOX=1 "$work/moved/bin/drophaven"
wait_for_window 60 moved '^Drophaven$'
wait_for 30 "the moved game's intro" "$look" picture "$win" "$work/moved/share/drophaven/Intro.dph" \
  "$work/moved/share/drophaven/intro.pal"
for f in "${game_files[@]}"; do
  linked "$player" "$work/moved/share/drophaven" "$f" || fail "after the move $f links to $(readlink "$player/$f")"
done
"$look" close "$win"
finish moved 0
[ "$(od -An -tx1 "$player/data.dph" | tr -d ' \n')" = 08000600040001000000 ] || fail "the moved game lost the settings"

checks_done install
