#!/usr/bin/env bash
# run_fuzz.sh TARGET SEEDS FINDINGS SECONDS: fuzzes TARGET for SECONDS on a
# scratch corpus that starts from the seeds, so the repository's seed folder
# never grows. An input that fails is kept in FINDINGS (to go into
# regressions/ with its fix); the log's last lines are shown on a failure.
set -euo pipefail
target="$1" seeds="$2" findings="$3" seconds="$4"
name="$(basename "$target")"
work="$(mktemp -d /tmp/drophaven-fuzzrun-XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$findings"

case "$name" in
  fuzz_picture) max_len=66000 ;;   # a whole picture is 64000 bytes
  fuzz_help) max_len=40000 ;;      # across the reader's 16384-byte chunks
  *) max_len=4096 ;;
esac

status=0
"$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$work/corpus" "$seeds" \
  >"$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  echo "$name: failed with status $status; the input is in $findings"
  exit 1
fi
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")"
echo "$name: ${runs:-?} inputs in ${seconds} s, no finding" | tee "$findings/summary.txt"
