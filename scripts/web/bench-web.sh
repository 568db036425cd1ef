#!/usr/bin/env bash
# Builds the browser version (scripts/package-web.sh) and measures its page in headless
# Chromium (bench-page.js): the compressed download of an English visitor, the time from
# navigation to the first frame, and Chromium's processor share on the title and in a game.
# Figures only, no goal asserted.
# Usage: scripts/web/bench-web.sh [SECONDS]   (per processor share, default 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
modules=$(scripts/web/need-puppeteer.sh)
scripts/package-web.sh --no-dist >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-web-bench.XXXXXX")
server=""
finish() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
node scripts/web/serve.js build-web/site >"$work/address" &
server=$!
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
NODE_OPTIONS= NODE_PATH=$modules node scripts/web/bench-page.js "$(cat "$work/address")" "${1:-10}"
