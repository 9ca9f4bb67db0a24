#!/bin/sh
# Runs drophaven-bench and prints, for every position and depth, the nodes per
# second of the game's search and of the literal search, and their ratio.
# Usage: bench/literal_ratio.sh path/to/drophaven-bench [benchmark options]
set -e
bench=${1:?usage: literal_ratio.sh path/to/drophaven-bench [options]}
shift
"$bench" --benchmark_format=csv "$@" 2>/dev/null | awk -F, '
  function rate(text) {  # a plain number in the csv output
    return text + 0
  }
  /^"(Search|Literal)\// {
    name = $1; gsub(/"/, "", name)
    kind = substr(name, 1, index(name, "/") - 1)
    key = substr(name, index(name, "/") + 1)
    # the "nodes/s" counter is the last field that is set
    for (i = NF; i > 0 && $i == ""; --i) {}
    value[kind, key] = rate($i)
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
  }
  END {
    printf "%-22s %14s %14s %8s\n", "position/depth", "search nodes/s", "literal nodes/s", "ratio"
    for (k = 1; k <= count; ++k) {
      key = order[k]; s = value["Search", key]; l = value["Literal", key]
      printf "%-22s %13.1fM %14.2fM %7.1fx\n", key, s / 1e6, l / 1e6, (l > 0 ? s / l : 0)
    }
  }'
