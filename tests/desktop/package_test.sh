#!/usr/bin/env bash
# The Debian package: scripts/package-deb.sh builds it (or it is taken from
# PACKAGES_DIR, where scripts/release.sh put it), dpkg-deb lists it with
# the fields it must have and the licence named where Debian and AppStream
# look, and lintian finds no error or warning in it (its notes are printed). As root (the test command runs as root in CI) it is
# installed with dpkg -i, the game is started from its desktop entry in an
# unrelated folder with a scratch HOME and played as in the install test, the
# package is removed with dpkg -r, and nothing of it is left outside the
# player's own directory. Without root those steps are skipped (exit code 77).
# Usage: package_test.sh SOURCE_DIR VERSION DESKTOP_LOOK WORK_DIR [PACKAGES_DIR]
set -u
source_dir=$1
version=$2
look=$3
work=$4
packages=${5:-}
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/desktop_session.sh"

# ---- the package -------------------------------------------------------------------
if [ -z "$packages" ]; then
  packages=$work/dist
  if ! "$source_dir/scripts/package-deb.sh" --build "$work/build" --out "$packages" \
    >"$work/package.log" 2>&1; then
    cat "$work/package.log"
    give_up "scripts/package-deb.sh"
  fi
fi
deb=$packages/drophaven_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || give_up "no $deb; $packages holds: $(ls "$packages")"
echo "the package: $deb"

# ---- what it holds ----------------------------------------------------------------
dpkg-deb -c "$deb" >"$work/listing" || fail "dpkg-deb -c"
paths=$(awk '$1 !~ /^d/ {print $6}' "$work/listing" | sed 's|^\./|/|' | sort)
expected=$(
  printf '%s\n' /usr/games/drophaven /usr/bin/drophaven-analyze /usr/bin/drophaven-headless \
    /usr/share/applications/drophaven.desktop /usr/share/metainfo/org.drophaven.drophaven.metainfo.xml \
    /usr/share/man/man6/drophaven.6.gz /usr/share/man/man6/drophaven-analyze.6.gz \
    /usr/share/man/man6/drophaven-headless.6.gz /usr/share/doc/drophaven/README.md \
    /usr/share/doc/drophaven/CHANGES.md /usr/share/doc/drophaven/copyright \
    /usr/share/doc/drophaven/changelog.gz /usr/share/lintian/overrides/drophaven
  for f in "${game_files[@]}"; do echo "/usr/share/games/drophaven/$f"; done
  for s in 16 32 48 64 128 256; do echo "/usr/share/icons/hicolor/${s}x$s/apps/drophaven.png"; done
  (cd "$source_dir/docs" && ls *.png) | sed 's|^|/usr/share/doc/drophaven/docs/|'
)
[ "$paths" = "$(sort <<<"$expected")" ] ||
  fail "the package holds other files:$(diff <(sort <<<"$expected") <(echo "$paths") | sed 's/^/ /')"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = drophaven ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
grep -q '^Drophaven developers <' <<<"$(field Maintainer)" || fail "Maintainer: $(field Maintainer)"
grep -q 'libsdl2-2.0-0' <<<"$(field Depends)" || fail "Depends, found from the binaries: $(field Depends)"
[ "$(field Description | wc -l)" -ge 3 ] || fail "Description: $(field Description)"

# ---- the licence ---------------------------------------------------------------------
mkdir -p "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked" || fail "dpkg-deb -x"
copyright=$work/unpacked/usr/share/doc/drophaven/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable: $(head -n 1 "$copyright")"
grep -A2 -x 'Files: \*' "$copyright" | grep -qx 'License: Expat' || fail "the copyright file gives Drophaven no licence"
grep -q '<project_license>MIT</project_license>' \
  "$work/unpacked/usr/share/metainfo/org.drophaven.drophaven.metainfo.xml" || fail "the AppStream data names no licence"

# ---- lintian -------------------------------------------------------------------------
lintian -I --pedantic "$deb" >"$work/lintian.log" 2>&1
echo "lintian:"
sed 's/^/  /' "$work/lintian.log"
grep -q '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: installing the package with dpkg -i and removing it skipped"
  [ "$failures" -eq 0 ] && exit 77
  exit 1
fi
if dpkg-query -W -f='${db:Status-Status}' drophaven 2>/dev/null | grep -q '^installed$'; then
  echo "Drophaven is already installed on this machine: dpkg -i and -r skipped, to leave it there"
  [ "$failures" -eq 0 ] && exit 77
  exit 1
fi

# ---- installed, played and removed -------------------------------------------------------
# Other copies of this test on the machine take their turn.
exec 9>/tmp/drophaven-package-test.lock
flock -w 600 9 || give_up "another package test holds the lock"
installed=""
remove_package() { [ -n "$installed" ] && dpkg -r drophaven >>"$work/dpkg.log" 2>&1; installed=""; }
at_exit remove_package
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  cat "$work/dpkg.log"
  dpkg -r drophaven >/dev/null 2>&1
  give_up "dpkg -i"
fi
installed=yes
[ "$(/usr/games/drophaven --version </dev/null)" = "drophaven $version" ] ||
  fail "the installed --version prints $(/usr/games/drophaven --version </dev/null)"

home=$work/home
elsewhere=$work/elsewhere
mkdir -p "$home" "$elsewhere"
need_programs xdotool
start_display "$work"
command=$(sed -n 's/^Exec=//p' /usr/share/applications/drophaven.desktop)
play_session package /usr/share/games/drophaven "$home/.local/share/drophaven" "$elsewhere" \
  /usr/share/icons/hicolor/64x64/apps/drophaven.png \
  env HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games DROPHAVEN_NO_MESSAGE_BOX=1 $command

if ! dpkg -r drophaven >>"$work/dpkg.log" 2>&1; then
  fail "dpkg -r: $(cat "$work/dpkg.log")"
fi
installed=""
status=$(dpkg-query -W -f='${db:Status-Status}' drophaven 2>/dev/null)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after dpkg -r the package is $status"
for path in $paths /usr/share/games/drophaven /usr/share/doc/drophaven; do
  { [ -e "$path" ] || [ -L "$path" ]; } && fail "$path is left after dpkg -r"
done
compgen -G '/var/lib/dpkg/info/drophaven.*' >/dev/null && fail "dpkg keeps $(ls /var/lib/dpkg/info/drophaven.*)"
[ -f "$home/.local/share/drophaven/data.dph" ] || fail "the player's own settings went with the package"

checks_done package
