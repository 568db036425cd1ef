#!/usr/bin/env bash
# Builds the browser version (scripts/package-web.sh) and tests it: the node replay tool's
# traces and frames equal the Linux build's (scripts/replay-identity.sh), and the page, served
# on this machine's loopback address, is driven in headless Chromium (page-test.js).
# Usage: scripts/web/test-web.sh [LINUX_BUILD]   (default: build, for velmora-replay)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
linux_build=$(realpath "${1:-build}")
start=$SECONDS
modules=$(scripts/web/need-puppeteer.sh)
scripts/package-web.sh
echo "browser build: $((SECONDS - start)) s"

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-web.XXXXXX")
server=""
finish() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

step=$SECONDS
scripts/replay-identity.sh "$linux_build/tools/replay/velmora-replay" \
    node "$root/build-web/replay/velmora-replay.js"
echo "replay identity: $((SECONDS - step)) s"

# The Linux build's help screen, in English and in German, as the replay dumps it at each tick
# of one round of the web link's glow.
help() {
    mkdir -p "$2"
    {
        printf 'tick 3\nkey F1\n'
        for n in $(seq 10 51); do printf 'tick 1\ndump %s/%s.ppm\n' "$2" "$n"; done
    } | env -i PATH=/usr/bin:/bin ${1:+LANGUAGE=$1 LANG=C.UTF-8} \
        "$linux_build/tools/replay/velmora-replay" >/dev/null
}
help "" "$work/help-en"
help de "$work/help-de"

step=$SECONDS
node scripts/web/serve.js build-web/site >"$work/address" 2>"$work/server.log" &
server=$!
for _ in $(seq 50); do [ -s "$work/address" ] && break; sleep 0.1; done
echo "page in Chromium:"
NODE_OPTIONS= NODE_PATH=$modules \
    node scripts/web/page-test.js "$(cat "$work/address")" "$work/help-en" "$work/help-de"
