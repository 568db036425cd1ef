#!/usr/bin/env bash
# Makes the README's pictures again, after any change that shows on screen: runs the fixed
# replay doc/screenshots/screenshots.replay through velmora-replay and turns its frame dumps
# into doc/screenshots/title.png, game.png and help.png (the metainfo's screenshots point
# at their copies on the project's web site).
#
#   scripts/screenshots.sh [BUILD_DIR]      (default build/, configured and built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${1:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velmora-replay >/dev/null
replay=$(realpath "$build/tools/replay/velmora-replay")
script=$(realpath doc/screenshots/screenshots.replay)
out=$(realpath doc/screenshots)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmora-screenshots.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && "$replay" <"$script" >trace.txt)
for name in title game help; do
    # No time stamps in the file, so an unchanged frame gives an unchanged picture.
    convert "$tmp/$name.ppm" -strip -define png:exclude-chunks=date,time "$out/$name.png"
    echo "$out/$name.png"
done
