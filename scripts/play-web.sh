#!/usr/bin/env bash
# Builds the browser version (scripts/package-web.sh) and serves build-web/site on this
# machine's loopback address; prints the address to open, and opens it where a browser is set
# up. Ctrl+C stops the server.
# Usage: scripts/play-web.sh [PORT]   (default 8765; VELMORA_NO_BROWSER=1 opens nothing)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package-web.sh --no-dist
port=${1:-8765}
exec 3< <(node scripts/web/serve.js build-web/site "$port")
read -r address <&3
echo "Velmora in the browser: $address"
if [ -z "${VELMORA_NO_BROWSER:-}" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } &&
    command -v xdg-open >/dev/null; then
    xdg-open "$address" >/dev/null 2>&1 || true
fi
cat <&3
