#!/usr/bin/env bash
# ./play.sh web's server: a port that is taken is said plainly, with the next
# free one named or taken, never a traceback, and the address is printed only
# once the server answers there. (./play.sh without a display is tried with
# the game itself, in tests/desktop.)
# Usage: play_test.sh SOURCE_DIR WORK_DIR
set -u
source_dir=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
source "$(dirname "$0")/../lib/harness.sh"

# ---- the web server ---------------------------------------------------------------
site=$work/site
mkdir -p "$site"
echo "the page" >"$site/index.html"
serve=$source_dir/scripts/serve_web.py
# A port of our own, held by a listener as another server would hold it.
start_program holder "$work" python3 -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
open(sys.argv[1], "w").write(str(s.getsockname()[1]) + "\n"); time.sleep(900)' "$work/held"
wait_for_line 10 holder "$work/held" '[0-9]+'
held=$(cat "$work/held")

# Asked for a taken port: said plainly, the next free one named, nothing served.
start_program asked "$work" python3 "$serve" "$site" "$held"
finish asked 1 15
grep -qE "^play.sh web: port $held is taken; port [0-9]+ is free: ./play.sh web [0-9]+$" "$work/asked.err" ||
  fail "a taken port asked for: $(cat "$work/asked.err")"

# Without a port of its own choosing: the next free one is taken, said, and
# answers as soon as its address is printed; Ctrl+C ends it cleanly. (Job
# control keeps Ctrl+C from being ignored, as it is for a script's background
# jobs.)
set -m
python3 "$serve" "$site" "$held" --or-next >"$work/next.out" 2>"$work/next.err" &
pid=$!
set +m
started+=("$pid")
wait_for_line 15 next "$work/next.out" 'Drophaven is on http://127\.0\.0\.1:[0-9]+/ .*'
grep -qE "^Port $held is taken; using port [0-9]+ instead\.$" "$work/next.out" ||
  fail "the next free port: not said plainly: $(cat "$work/next.out")"
url=$(sed -n 's|^Drophaven is on \(http://[^ ]*\) .*|\1|p' "$work/next.out")
[ "$url" != "http://127.0.0.1:$held/" ] || fail "the next free port: serves on the taken port"
page=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode(), end="")' "$url" 2>&1)
[ "$page" = "the page" ] || fail "the address printed does not serve the page: $page"
kill -INT "$pid"
finish next 0 15

# What is not a port is refused in a line.
for port in abc 0 70000; do
  python3 "$serve" "$site" "$port" >"$work/bad.out" 2>"$work/bad.err"
  code=$?
  [ "$code" = 2 ] || fail "port '$port': exit code $code, not 2"
  grep -qx "play.sh web: '$port' is not a port: give a number from 1 to 65535" "$work/bad.err" ||
    fail "port '$port': $(cat "$work/bad.err")"
done

if grep -l Traceback "$work"/*.err 2>/dev/null; then fail "a traceback was shown"; fi
checks_done "./play.sh web"
