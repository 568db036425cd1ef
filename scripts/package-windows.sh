#!/usr/bin/env bash
# Builds Velmora for 64-bit Windows on this Debian machine with mingw-w64: the libraries
# first, from Debian's source packages in the versions the Linux build links (kept outside the
# clone in ${XDG_CACHE_HOME:-~/.cache}/velmora/windows/deps-<key>/, reused by every clone while
# their versions stay), then the game, its tools and test suites in build-windows/build/, then
# the zip and the installer in build-windows/dist/. VELMORA_CACHE moves the cache;
# VELMORA_WINDOWS_LIBRARIES names another folder for these libraries alone (an empty one to
# time a first build).
# Usage: scripts/package-windows.sh [--no-dist]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
dist=1
[ "${1:-}" = --no-dist ] && dist=0

packages=(
    gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    binutils-mingw-w64-x86-64 wine wine64 nsis zip dpkg-dev cmake ninja-build pkg-config
    gettext fonts-dejavu-core googletest imagemagick
    libsdl2-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev libturbojpeg0-dev
)
scripts/windows/need-packages.sh "${packages[@]}"

# The source package and version behind each library the Linux build links.
source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
sources=(
    "$(source_of libsdl2-dev)" "$(source_of libsdl2-ttf-dev)"
    "$(source_of libfreetype-dev)" "$(source_of libharfbuzz-dev)"
    "$(source_of libturbojpeg0-dev)" "$(source_of gettext)"
)
# The key: those versions, GoogleTest's, and the recipe that builds them.
key=$({
    printf '%s\n' "${sources[@]}" "$(source_of googletest)"
    cat scripts/windows/build-libraries.sh cmake/mingw-w64-x86_64.cmake
} | sha256sum | cut -c1-16)
deps=${VELMORA_WINDOWS_LIBRARIES:-${VELMORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora}/windows}/deps-$key
if [ ! -f "$deps/complete" ]; then
    start=$SECONDS
    rm -rf "$deps"
    scripts/fetch-sources.sh "$deps/src" "${sources[@]}"
    scripts/windows/build-libraries.sh "$deps/src" "$deps"
    printf '%s\n' "${sources[@]}" "$(source_of googletest)" >"$deps/VERSIONS"
    rm -rf "$deps/src" "$deps/work"
    touch "$deps/complete"
    echo "Windows libraries built in $((SECONDS - start)) s: $deps"
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A build tree configured against other libraries keeps their paths in its cache: it starts
# anew.
if [ "$(cat "$out/build/libraries" 2>/dev/null)" != "$deps" ]; then
    rm -f "$out/build/CMakeCache.txt"
fi
# Test discovery runs each suite through Wine when ctest starts, not while building.
cmake -S . -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$deps" \
    -DVELMORA_BUILD_BENCH=OFF -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST \
    "${launcher[@]}" >/dev/null
echo "$deps" >"$out/build/libraries"
cmake --build "$out/build" -j "$(nproc)"
((dist)) || exit 0

# The zip: the program, its licence, a short read-me, the catalogues and the font.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/build/CMakeCache.txt")
name=velmora-$version-win64
stage=$out/stage/$name
rm -rf "$out/stage" "$out/dist"
mkdir -p "$stage/fonts" "$out/dist"
crlf() { sed 's/\r\?$/\r/' "$@"; }
x86_64-w64-mingw32-strip -o "$stage/velmora.exe" "$out/build/app/velmora.exe"
crlf LICENSE >"$stage/LICENSE.txt"
crlf assets/windows/README.txt | sed "s/@VERSION@/$version/" >"$stage/README.txt"
cp -r "$out/build/po/locale" "$stage/locale"
cp "$out"/build/fonts/*.ttf "$stage/fonts/"
crlf /usr/share/doc/fonts-dejavu-core/copyright >"$stage/fonts/LICENSE.txt"
cp "$out/build/app/velmora.ico" "$out/stage/"
(cd "$out/stage" && zip -qr -X "$out/dist/$name.zip" "$name")

# The installer, from the same files.
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$out/dist/velmora-$version-setup.exe" \
    assets/windows/velmora.nsi
ls -l "$out/dist"
