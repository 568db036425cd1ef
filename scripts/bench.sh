#!/usr/bin/env bash
# Builds the optimised benchmark tree and prints every measured figure of the game beside
# its goal: frame costs, start-up time, processor share and memory under Xvfb, key-to-frame
# delay and executable size. Needs Xvfb, xdotool and python3-numpy (scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --sound-server
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF \
      -DVELMORA_BUILD_BENCH=ON >/dev/null
ninja -C "$build" -j2 velmora velmora-bench velmora-first-frame-probe >/dev/null
# The system interpreter, where Debian's numpy lives.
exec /usr/bin/python3 bench/figures.py --build "$build" "$@"
