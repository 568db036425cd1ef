#!/usr/bin/env bash
# Measures velmora beside the falling-block games Linux users run: GNOME Quadrapassel and
# LTris (and KDE KBlocks with --kblocks, which pulls in about 140 MB), in interleaved rounds,
# each program on a fresh Xvfb: the time to its window, its own and the X server's processor
# share on the start screen and in a game, and its peak memory. Prints the table with
# velmora's ratio to the best peer in each column. One more row is no game: the least an SDL
# program pays to send what velmora's start screen sends, with nothing drawn (the floor under
# that figure). Not part of the test command.
# Usage: scripts/bench-peers.sh [--kblocks] [--rounds N] [--seconds S]
set -euo pipefail
cd "$(dirname "$0")/.."
peers=(quadrapassel ltris)
args=()
for a in "$@"; do
    case $a in
        --kblocks) peers+=(kblocks) ;;
        *) args+=("$a") ;;
    esac
done
scripts/deps.sh
missing=()
for p in "${peers[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF \
      -DVELMORA_BUILD_BENCH=ON >/dev/null
ninja -C "$build" -j2 velmora velmora-present-floor >/dev/null
exec /usr/bin/python3 bench/peers.py --build "$build" --peers "${peers[@]}" --floor "${args[@]}"
