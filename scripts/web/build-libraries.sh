#!/usr/bin/env bash
# Builds the libraries the browser build links, with Emscripten, each a static library with
# only what the game uses, from Debian's source packages unpacked in SOURCES, and installs them
# in PREFIX.
# Usage: scripts/web/build-libraries.sh SOURCES PREFIX
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/web/emscripten-env.sh"
jobs=$(nproc)
work=$prefix/work
mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include/SDL2"

step() { echo "== $1 ($(date +%T))"; }

# A library with a CMake build: configured for Emscripten, built and installed in the prefix.
# emcmake runs CMake's test programs under node with a flag today's node refuses, and CMake
# then takes node's exit status for the size of a type: the plain node is named instead.
cmake_library() {
    local name=$1 dir=$2
    shift 2
    emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -30 "$work/$name.log"; return 1; }
    { cmake --build "$work/$name" -j "$jobs" && cmake --install "$work/$name"; } \
        >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log"; return 1; }
}

# Compiles C or C++ files into one static library.
archive() {
    local library=$1 compiler=$2
    shift 2
    local objects=() flags=() files=()
    for arg in "$@"; do
        case $arg in -*) flags+=("$arg") ;; *) files+=("$arg") ;; esac
    done
    mkdir -p "$work/$library"
    for f in "${files[@]}"; do
        local o=$work/$library/$(basename "${f%.*}").o
        "$compiler" -O2 "${flags[@]}" -c "$f" -o "$o" >>"$work/$library.log" 2>&1 ||
            { tail -30 "$work/$library.log"; return 1; }
        objects+=("$o")
    done
    rm -f "$prefix/lib/$library"
    emar rcs "$prefix/lib/$library" "${objects[@]}"
}

step "SDL2"
# Updates of the canvas copy the rectangles the game sends, not the whole frame each time.
patch -d "$src/libsdl2" -p1 -N -s <"$root/scripts/web/sdl-present-rectangles.patch"
# SDL's Emscripten video, audio and event back-ends; no threads (the page has one), no OpenGL
# ES (the game draws through SDL's software renderer onto the canvas). CMake's compile checks
# build archives instead of linking programs: the same answers in half the time, though
# one of them then finds a libiconv that no program could link: the C library's iconv serves.
cmake_library sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_OPENGLES=OFF -DSDL2_DISABLE_UNINSTALL=ON \
    -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=OFF

step "FreeType"
# TrueType outlines only: no compressed, colour-bitmap or WOFF2 fonts.
cmake_library freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

step "HarfBuzz"
# SDL2_ttf shapes its texts with HarfBuzz on Linux, so it does in the browser too: the same
# glyph positions, the same frames. Its single-file build, with FreeType.
archive libharfbuzz.a em++ -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
    -I"$prefix/include/freetype2" "$src/harfbuzz/src/harfbuzz.cc"
mkdir -p "$prefix/include/harfbuzz"
cp "$src"/harfbuzz/src/hb*.h "$prefix/include/harfbuzz/"
cat >"$prefix/lib/pkgconfig/harfbuzz.pc" <<PC
prefix=$prefix
Name: harfbuzz
Description: text shaping
Version: $(sed -n 's/^#define HB_VERSION_STRING "\(.*\)"/\1/p' "$src/harfbuzz/src/hb-version.h")
Requires: freetype2
Cflags: -I\${prefix}/include/harfbuzz
Libs: -L\${prefix}/lib -lharfbuzz
PC

step "SDL2_ttf"
archive libSDL2_ttf.a emcc -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" \
    -I"$prefix/include/freetype2" -I"$prefix/include/harfbuzz" "$src/libsdl2-ttf/SDL_ttf.c"
cp "$src/libsdl2-ttf/SDL_ttf.h" "$prefix/include/SDL2/"
cat >"$prefix/lib/pkgconfig/SDL2_ttf.pc" <<PC
prefix=$prefix
Name: SDL2_ttf
Description: TrueType fonts for SDL2
Version: $(dpkg-parsechangelog -l "$src/libsdl2-ttf/debian/changelog" -S Version | sed 's/+.*//')
Requires: sdl2 harfbuzz freetype2
Cflags: -I\${prefix}/include/SDL2
Libs: -L\${prefix}/lib -lSDL2_ttf
PC

step "libjpeg-turbo"
# The TurboJPEG decoder alone, in C: its SIMD routines give the same pixels and have no
# WebAssembly form here.
cmake_library jpeg "$src/libjpeg-turbo" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=ON -DWITH_SIMD=OFF -DWITH_JAVA=OFF

step "done"
