#!/usr/bin/env bash
# Makes the README's and the metainfo's pictures again, after any change that shows on screen:
# runs the fixed replay doc/screenshots/screenshots.replay through velmora-replay and turns its
# frame dumps into doc/screenshots/title.png, game.png and help.png, in English, and into
# doc/screenshots/<language>/ the same three in every language of po/LINGUAS (the metainfo's
# screenshots point at their copies on the project's web site, one set per language).
#
#   scripts/screenshots.sh [BUILD_DIR]      (default build/, configured and built if needed)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${1:-build}
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target velmora-replay velmora_catalogues >/dev/null
replay=$(realpath "$build/tools/replay/velmora-replay")
script=$(realpath doc/screenshots/screenshots.replay)
out=$(realpath doc/screenshots)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmora-screenshots.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# shoot FOLDER VAR=VALUE...: the three pictures into FOLDER, the replay run in a clean
# environment with only the given variables (the language, as a player would try it).
shoot() {
    local folder=$1
    shift
    rm -f "$tmp"/*.ppm
    (cd "$tmp" && env -i PATH=/usr/bin:/bin "$@" "$replay" <"$script" >trace.txt)
    mkdir -p "$folder"
    for name in title game help; do
        # No time stamps in the file, so an unchanged frame gives an unchanged picture.
        convert "$tmp/$name.ppm" -strip -define png:exclude-chunks=date,time "$folder/$name.png"
        echo "$folder/$name.png"
    done
}
shoot "$out" LANG=C
while read -r language; do
    [[ -z $language || $language == \#* ]] && continue
    shoot "$out/$language" LANG=C.UTF-8 LANGUAGE="$language"
done <po/LINGUAS
