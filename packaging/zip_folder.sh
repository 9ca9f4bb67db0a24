#!/usr/bin/env bash
# Zips the files below DIR into ZIP, under NAME/ when it is given, else at the
# zip's root, so that the same files make the same bytes whoever zips them,
# where and when: the names in byte order, no entries for folders, every
# file 644 (755 if it runs), no owner and no Unix times (zip -X), and the
# time SOURCE_DATE_EPOCH gives (when it is set), written as UTC.
#
#   packaging/zip_folder.sh ZIP DIR [NAME]
set -euo pipefail
[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: zip_folder.sh ZIP DIR [NAME]" >&2; exit 2; }
zip_dir="$(cd "$(dirname "$1")" && pwd)"
zip="$zip_dir/$(basename "$1")"
dir=$2
name=${3:-}

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/root/$name"
cp -R "$dir/." "$stage/root/$name/"
chmod -R u+rw,go-w,go+rX "$stage/root"
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  find "$stage/root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
fi
rm -f "$zip"
cd "$stage/root"
find . -type f -printf '%P\n' | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$zip"
