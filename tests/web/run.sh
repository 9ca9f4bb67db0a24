#!/usr/bin/env bash
# Runs the page's tests on a page that scripts/build-web.sh built into DIST
# (default dist/), in Debian's Chromium, and the cases every engine passes
# alike in Firefox ESR and WebKitGTK too; NATIVE_BUILD (default build/)
# holds the headless runner they compare with, and the page's own build
# (DIST/../wasm, else build-web/wasm) the art another build of the site is
# made with.
#
#   tests/web/run.sh [NATIVE_BUILD [DIST]]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
DROPHAVEN_NATIVE="$(cd "${1:-$here/../../build}" && pwd)"
DROPHAVEN_DIST="$(cd "${2:-$here/../../dist}" && pwd)"
DROPHAVEN_WEB_BUILD=""
for web in "$DROPHAVEN_DIST/../wasm" "$here/../../build-web/wasm"; do
  if [ -d "$web/page-art" ]; then DROPHAVEN_WEB_BUILD="$(cd "$web" && pwd)"; break; fi
done
export DROPHAVEN_NATIVE DROPHAVEN_DIST DROPHAVEN_WEB_BUILD
cd "$here"
# The browsers are Debian's: neither driver downloads one.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1
npm ci --no-audit --no-fund --loglevel=error
# Each wait has its own deadline (engines.mjs, support.mjs); a page that stops
# answering altogether ends its test (a file of cases counts as one) after two
# minutes; and a run whose cancelled files do not end is ended after ten.
status=0
timeout --kill-after=10 600 node --test --test-concurrency="${WEB_TEST_JOBS:-2}" \
  --test-timeout=120000 ./*.test.mjs || status=$?
[ "$status" -ne 124 ] || echo "the page tests did not end within 10 minutes: stopped"
exit "$status"
