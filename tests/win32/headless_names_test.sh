#!/usr/bin/env bash
# The Windows runner under Wine with names outside any ANSI code page: a
# script named in Cyrillic, and pictures, dumps and text screens whose names
# the script spells in UTF-8, each written under exactly that name.
# Usage: headless_names_test.sh STATE_DIR GAME_DIR RUNNER WORK_DIR
set -u
state=$1
game=$2
runner=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
[ -s "$state/display" ] || { echo "no Wine display in $state (the wine_fixture test makes it)"; exit 1; }
for f in pictures.dph Intro.dph back1.dph credits.dph palette.dph intro.pal credits.pal help.txt; do
  cp "$game/$f" "$work/"
done
printf 'screen bild-ü.png\ndump дамп.raw\ntext 文字.txt\nkey esc\nreads 10\n' >"$work/скрипт.txt"

(cd "$work" && "$runner" скрипт.txt >stdout.txt 2>stderr.txt)
rc=$?
[ "$rc" -eq 0 ] || fail "the run ended with $rc: $(cat "$work/stderr.txt")"
[ "$(head -c 4 "$work/bild-ü.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e47 ] ||
  fail "bild-ü.png is no picture"
[ "$(stat -c %s "$work/дамп.raw" 2>/dev/null)" = 64768 ] || fail "дамп.raw is not the page and its colours"
[ "$(wc -l <"$work/文字.txt" 2>/dev/null)" = 50 ] || fail "文字.txt is not the text screen"
written=$(cd "$work" && ls | grep -Ev '\.(dph|pal)$|^(help|stdout|stderr)\.txt$|^скрипт\.txt$' | sort | tr '\n' ' ')
[ "$written" = "bild-ü.png дамп.raw 文字.txt " ] || fail "the files written are: $written"

# A script that cannot be read is named as it is.
(cd "$work" && "$runner" нет.txt >/dev/null 2>missing.txt)
rc=$?
[ "$rc" -eq 2 ] || fail "a missing script: exit code $rc, not 2"
grep -qx 'headless: cannot read script нет.txt' "$work/missing.txt" ||
  fail "a missing script says: $(cat "$work/missing.txt")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of names outside ASCII failed"
  exit 1
fi
echo "all checks of names outside ASCII passed"
