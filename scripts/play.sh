#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/app/velmora ]; then
    exec build/app/velmora
fi
# Until the window exists: a short headless demo game through the replay tool.
exec build/tools/replay/velmora-replay < tools/replay/demo.replay
