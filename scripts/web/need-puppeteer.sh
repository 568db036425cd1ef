#!/usr/bin/env bash
# Installs Debian's Chromium when missing and puppeteer-core, pinned, from npm into the cache
# outside the clone (once per machine); prints the node_modules folder to put on NODE_PATH.
# Usage: NODE_PATH=$(scripts/web/need-puppeteer.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/windows/need-packages.sh chromium >&2
command -v npm >/dev/null || scripts/windows/need-packages.sh npm >&2
puppeteer=puppeteer-core@24.9.0
modules=${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}/npm/${puppeteer/@/-}
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
    mkdir -p "$modules"
    NODE_OPTIONS= npm install --prefix "$modules" --no-audit --no-fund --no-save \
        --loglevel=error "$puppeteer" >&2
fi
echo "$modules/node_modules"
