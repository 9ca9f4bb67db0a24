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
mkdir -p "$work/game"
source "$(dirname "$0")/../lib/harness.sh"
use_display "$state/display" "the wine_fixture test"
dir=$work/game
for f in "${game_files[@]}"; do cp "$game/$f" "$dir/"; done
printf 'screen bild-ü.png\ndump дамп.raw\ntext 文字.txt\nkey esc\nreads 10\n' >"$dir/скрипт.txt"

start_program run "$dir" "$runner" скрипт.txt
finish run 0 60
[ "$(head -c 4 "$dir/bild-ü.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e47 ] ||
  fail "bild-ü.png is no picture"
[ "$(stat -c %s "$dir/дамп.raw" 2>/dev/null)" = 64768 ] || fail "дамп.raw is not the page and its colours"
[ "$(wc -l <"$dir/文字.txt" 2>/dev/null)" = 50 ] || fail "文字.txt is not the text screen"
written=$(cd "$dir" && ls | grep -Ev '\.(dph|pal)$|^help\.txt$|^скрипт\.txt$' | sort | tr '\n' ' ')
[ "$written" = "bild-ü.png дамп.raw 文字.txt " ] || fail "the files written are: $written"

# A script that cannot be read is named as it is.
start_program missing "$dir" "$runner" нет.txt
finish missing 2 60
grep -qx 'headless: cannot read script нет.txt' "$work/missing.err" ||
  fail "a missing script says: $(cat "$work/missing.err")"

checks_done "names outside ASCII"
