#!/usr/bin/env bash
# Builds Velmora for the browser with Debian's Emscripten: the libraries first, from Debian's
# source packages in the versions the Linux build links (kept outside the clone in
# ${XDG_CACHE_HOME:-~/.cache}/velmora/web/deps-<key>/, reused by every clone while their
# versions stay), then the game and the replay tool in build-web/build/, and writes
#   build-web/site/                       the page, ready for any static host
#   build-web/dist/velmora-VERSION-web.zip   that folder zipped
#   build-web/replay/velmora-replay.js    the replay tool for node (with its .wasm, fonts and
#                                         catalogues): node velmora-replay.js < script
# VELMORA_CACHE moves the cache; VELMORA_WEB_LIBRARIES names another folder for these
# libraries alone (an empty one to time a first build).
# Usage: scripts/package-web.sh [--no-dist]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
dist=1
[ "${1:-}" = --no-dist ] && dist=0

packages=(
    emscripten nodejs cmake ninja-build pkg-config dpkg-dev gettext zip librsvg2-bin
    fonts-dejavu-core fonts-noto-cjk python3-fonttools
    libsdl2-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev libturbojpeg0-dev
)
scripts/windows/need-packages.sh "${packages[@]}"
source scripts/web/emscripten-env.sh

# The source package and version behind each library the Linux build links.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
sources=(
    "$(source_of libsdl2-dev)" "$(source_of libsdl2-ttf-dev)"
    "$(source_of libfreetype-dev)" "$(source_of libharfbuzz-dev)"
    "$(source_of libturbojpeg0-dev)"
)
# The key: those versions, Emscripten's, and the recipe that builds them.
key=$({
    printf '%s\n' "${sources[@]}" "$(source_of emscripten)"
    cat scripts/web/build-libraries.sh scripts/web/emscripten-env.sh \
        scripts/web/sdl-present-rectangles.patch
} | sha256sum | cut -c1-16)
deps=${VELMORA_WEB_LIBRARIES:-${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}/web}/deps-$key
if [ ! -f "$deps/complete" ]; then
    start=$SECONDS
    rm -rf "$deps"
    scripts/fetch-sources.sh "$deps/src" "${sources[@]}"
    scripts/web/build-libraries.sh "$deps/src" "$deps"
    printf '%s\n' "${sources[@]}" "$(source_of emscripten)" >"$deps/VERSIONS"
    rm -rf "$deps/src" "$deps/work"
    touch "$deps/complete"
    echo "Browser libraries built in $((SECONDS - start)) s: $deps"
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
build=$out/build
# A build tree configured against other libraries keeps their paths in its cache: it starts
# anew.
if [ "$(cat "$build/libraries" 2>/dev/null)" != "$deps" ]; then
    rm -f "$build/CMakeCache.txt"
fi
# pkg-config and CMake find the libraries of the prefix alone: never the machine's own, nor
# Emscripten's SDL port, which would be fetched.
export PKG_CONFIG_LIBDIR=$deps/lib/pkgconfig PKG_CONFIG_PATH=
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_WERROR=ON \
    -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" -DSDL2_DIR="$deps/lib/cmake/SDL2" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
echo "$deps" >"$build/libraries"
cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target velmora velmora-replay
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# The replay tool, with the fonts and catalogues its frames are drawn with beside it.
replay=$out/replay
rm -rf "$replay"
mkdir -p "$replay"
cp "$build"/tools/replay/velmora-replay.{js,wasm} "$replay/"
cp -r "$build/fonts" "$build/po/locale" "$replay/"

# The page.
site=$out/site
rm -rf "$site"
mkdir -p "$site/icons" "$site/fonts"
cp "$build"/app/velmora.{js,wasm,data} assets/web/index.html assets/web/manifest.webmanifest \
    "$site/"
icon=assets/desktop/icons/scalable/org.korvelt.Velmora.svg
cp "$icon" "$site/icons/velmora.svg"
for size in 32 128 192 512; do
    rsvg-convert -w $size -h $size "$icon" -o "$site/icons/velmora-$size.png"
done

# Chinese, Japanese and Korean: Noto Sans CJK, as Linux draws them, cut down to the characters
# each catalogue uses (and ASCII, for the numbers and names within its texts); one face a
# weight, fetched by the page only when that language is shown (fontTools' subsetter, run by
# Debian's python, where its package is). The collection's faces: 0
# Japanese, 1 Korean, 2 Simplified Chinese.
catalogues=()
while read -r lang; do [ -n "$lang" ] && catalogues+=("$lang"); done <po/LINGUAS
cjk=""
for entry in ja:0 ko:1 zh_CN:2; do
    lang=${entry%%:*}
    number=${entry##*:}
    mo=$build/po/locale/$lang/LC_MESSAGES/velmora.mo
    [ -f "$mo" ] || continue
    /usr/bin/python3 - "$mo" >"$build/$lang-characters.txt" <<'PY'
import gettext, string, sys
with open(sys.argv[1], 'rb') as f:
    catalogue = gettext.GNUTranslations(f)._catalog
text = set(string.printable)
for value in catalogue.values():
    text.update(value)
print(''.join(sorted(text)))
PY
    for weight in Regular Bold; do
        /usr/bin/python3 -m fontTools.subset \
            "/usr/share/fonts/opentype/noto/NotoSansCJK-$weight.ttc" --font-number=$number \
            --text-file="$build/$lang-characters.txt" --output-file="$site/fonts/$lang-$weight.otf" \
            --layout-features='*'
    done
    cjk+="${cjk:+, }\"$lang\": {\"Regular\": \"fonts/$lang-Regular.otf\", \"Bold\": \"fonts/$lang-Bold.otf\"}"
done
list=$(printf '"%s", ' "${catalogues[@]}")
sed -e "s|@CATALOGUES@|[${list%, }]|" -e "s|@CJK_FACES@|{${cjk}}|" assets/web/velmora-page.js \
    >"$site/velmora-page.js"

# The service worker keeps every file the page loads; its cache's name changes with them.
files=("./" index.html velmora-page.js velmora.js velmora.wasm velmora.data manifest.webmanifest
       icons/velmora.svg icons/velmora-32.png icons/velmora-128.png icons/velmora-192.png
       icons/velmora-512.png)
digest=$(cd "$site" && cat "${files[@]:1}" | sha256sum | cut -c1-16)
file_list=$(printf "'%s', " "${files[@]}")
sed -e "s|@DIGEST@|$digest|" -e "s|@FILES@|${file_list%, }|" assets/web/sw.js >"$site/sw.js"
echo "Page: $site"
((dist)) || exit 0

rm -rf "$out/dist"
mkdir -p "$out/dist"
(cd "$site" && zip -qr -X "$out/dist/velmora-$version-web.zip" .)
ls -l "$out/dist"
