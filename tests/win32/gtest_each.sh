#!/usr/bin/env bash
# Runs every case of a GoogleTest program through the emulator (Wine), each
# case in a process of its own, as the native build runs them: a case may
# count on starting from a fresh program.
# Usage: gtest_each.sh PROGRAM.exe "EMULATOR;ITS ARGUMENTS" (a CMake list)
set -u
program=$1
IFS=';' read -r -a emulator <<<"$2"
run() { "${emulator[@]}" "$program" "$@"; }

list=$(run --gtest_list_tests | tr -d '\r') || { echo "cannot list the cases of $program"; exit 1; }
cases=()
suite=""
while IFS= read -r line; do
  case "$line" in
    "  "*) name=${line#  }; cases+=("$suite${name%%  #*}") ;;
    *.*) suite=${line%%  #*} ;;
  esac
done <<<"$list"
[ ${#cases[@]} -gt 0 ] || { echo "no cases in $program"; exit 1; }

# A case takes a few seconds; one that waits for ever is its own failure,
# named, long before the whole test's deadline.
case_deadline=120
failed=0
for name in "${cases[@]}"; do
  output=$(timeout -k 10 "$case_deadline" "${emulator[@]}" "$program" --gtest_filter="$name" 2>&1)
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "$output"
    [ "$status" -eq 124 ] && echo "(still running after ${case_deadline} s: stopped)"
    echo "FAILED: $name"
    failed=$((failed + 1))
  fi
done
echo "$((${#cases[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
