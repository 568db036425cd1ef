#!/usr/bin/env bash
# The replay tool built for Windows, run under Wine, writes the same trace and the same dumped
# frames, byte for byte, as the Linux build's (scripts/replay-identity.sh). Runs in the Wine
# set-up of the caller (WINEPREFIX).
# Usage: scripts/windows/replay-identity.sh LINUX_REPLAY WINDOWS_REPLAY_EXE
set -euo pipefail
exec "$(dirname "$0")/../replay-identity.sh" "$1" wine "$(realpath "$2")"
