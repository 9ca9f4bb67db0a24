#!/usr/bin/env bash
# Makes every download of a release from one commit (default HEAD), built
# from that commit's own source archive, never from the working tree:
#
#   dist/release-VERSION/drophaven-VERSION.tar.gz         the source (git archive)
#   dist/release-VERSION/drophaven_VERSION_amd64.deb      scripts/package-deb.sh
#   dist/release-VERSION/drophaven-VERSION-windows.zip    scripts/build-windows.sh
#   dist/release-VERSION/drophaven-VERSION-setup.exe      scripts/build-windows.sh
#   dist/release-VERSION/drophaven-VERSION-web.zip        scripts/build-web.sh's site
#   dist/release-VERSION/drophaven-VERSION.html           scripts/build-web.sh's single file
#   dist/release-VERSION/RELEASE.md                       CHANGES.md's entry for VERSION
#   dist/release-VERSION/SHA256SUMS                       over all of the above
#
#   scripts/release.sh [--check] [--out DIR] [--work DIR] [COMMIT]
#
# --out DIR puts the release in DIR instead; --work DIR unpacks and builds in
# DIR (default build-release/), which is emptied first. The same commit gives
# the same bytes, wherever and whenever it is built: --check then builds it a
# second time, later, in WORK/check/ under another umask, time zone and
# locale, and compares the two releases file by file (scripts/release_compare.py);
# its exit code is 1 when any file differs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  echo "usage: scripts/release.sh [--check] [--out DIR] [--work DIR] [COMMIT]" >&2
  exit 2
}
check=false out="" work="" rev=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --check) check=true; shift ;;
    --out) [ $# -ge 2 ] || usage; out="$2"; shift 2 ;;
    --work) [ $# -ge 2 ] || usage; work="$2"; shift 2 ;;
    -*) usage ;;
    *) rev="$1"; shift ;;
  esac
done

commit="$(git -C "$here" rev-parse --verify --quiet "$rev^{commit}")" ||
  { echo "release.sh: no commit '$rev' in $here" >&2; exit 2; }
if [ "$rev" = HEAD ] && [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the working tree's changes are not in HEAD, and not in this release" >&2
fi
version="$(git -C "$here" show "$commit:CMakeLists.txt" |
  sed -n 's/^project(Drophaven VERSION \([0-9][0-9.]*\).*/\1/p')"
[ -n "$version" ] || { echo "release.sh: no version in $commit's CMakeLists.txt" >&2; exit 1; }

out="${out:-$here/dist/release-$version}"
work="${work:-$here/build-release}"
name="drophaven-$version"
# Every archive and every build takes its times from the commit.
SOURCE_DATE_EPOCH="$(git -C "$here" log -1 --format=%ct "$commit")"
export SOURCE_DATE_EPOCH

rm -rf "$work" "$out"
mkdir -p "$work" "$out"
work="$(cd "$work" && pwd)" out="$(cd "$out" && pwd)"

stage() { echo "== $1 == (${SECONDS} s in)"; }

stage "the source of $commit"
git -C "$here" archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$out/$name.tar.gz"
# With the modes it was committed with, whatever the umask.
tar -xpzf "$out/$name.tar.gz" -C "$work"
src="$work/$name"

# Each download is made by its own script, run as the README shows it.
stage "the Debian package"
"$src/scripts/package-deb.sh"
cp "$src"/dist/drophaven_"$version"_*.deb "$out/"
stage "the Windows zip and installer"
"$src/scripts/build-windows.sh"
cp "$src/dist/$name-windows.zip" "$src/dist/$name-setup.exe" "$out/"
stage "the web page"
"$src/scripts/build-web.sh"
cp "$src/dist/drophaven.html" "$out/$name.html"
"$src/packaging/zip_folder.sh" "$out/$name-web.zip" "$src/dist/web"

stage "the notes and the sums"
# CHANGES.md's section for this version, from its heading to the next one.
# Its heading, "## VERSION (DATE)", must give the date CMakeLists.txt gives.
date="$(sed -n 's/^set(DROPHAVEN_RELEASE_DATE \([0-9-]*\))$/\1/p' "$src/CMakeLists.txt")"
grep -qxF "## $version ($date)" "$src/CHANGES.md" ||
  { echo "release.sh: CHANGES.md has no heading '## $version ($date)'" >&2; exit 1; }
awk -v heading="## $version ($date)" '
  $0 == heading { on = 1; print "# Drophaven " substr($0, 4); next }
  on && /^## / { exit }
  on && /^###/ { sub(/^#/, "") }
  on { print }' "$src/CHANGES.md" >"$out/RELEASE.md"
sums="$(cd "$out" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort | xargs sha256sum)"
printf '%s\n' "$sums" >"$out/SHA256SUMS"
echo "The release of $commit is in $out (${SECONDS} s):"
cat "$out/SHA256SUMS"

if $check; then
  # The second build shares nothing with the first but the commit: another
  # folder, umask, time zone and locale, and a later time.
  again="$work/check"
  if [ "$(umask)" = 0077 ]; then mask=022; else mask=077; fi
  if [ "${TZ:-}" = Pacific/Kiritimati ]; then zone=America/Adak; else zone=Pacific/Kiritimati; fi
  if [ "${LC_ALL:-}" = C.UTF-8 ]; then locale=POSIX; else locale=C.UTF-8; fi
  stage "the same again, under umask $mask, TZ=$zone and LC_ALL=$locale"
  (umask "$mask" && TZ="$zone" LC_ALL="$locale" "$here/scripts/release.sh" --out "$again/release" \
    --work "$again/elsewhere/tree" "$commit")
  stage "the two releases compared"
  python3 "$here/scripts/release_compare.py" "$out" "$again/release"
fi
