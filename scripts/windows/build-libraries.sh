#!/usr/bin/env bash
# Builds the libraries the Windows program links, each a static library with only what the
# game uses, from Debian's source packages unpacked in SOURCES, and installs them in PREFIX.
# Usage: scripts/windows/build-libraries.sh SOURCES PREFIX
set -euo pipefail
src=$(cd "$1" && pwd)
mkdir -p "$2"
prefix=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
host=x86_64-w64-mingw32
cc=$host-gcc-posix
cxx=$host-g++-posix
ar=$host-gcc-ar-posix
jobs=$(nproc)
work=$prefix/work
mkdir -p "$work" "$prefix/lib/pkgconfig" "$prefix/include/SDL2"

step() { echo "== $1 ($(date +%T))"; }

# A library with a CMake build: configured for Windows, built and installed in the prefix.
cmake_library() {
    local name=$1 dir=$2
    shift 2
    cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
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
    "$ar" rcs "$prefix/lib/$library" "${objects[@]}"
}

step "SDL2"
# No OpenGL ES or Vulkan: the game draws through SDL's renderer. HIDAPI stays, for the
# virtual joysticks the input suites plug in.
cmake_library sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_POWER=OFF \
    -DSDL2_DISABLE_UNINSTALL=ON

step "FreeType"
# TrueType outlines only: no compressed, colour-bitmap or WOFF2 fonts.
cmake_library freetype "$src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

step "HarfBuzz"
# SDL2_ttf shapes its texts with HarfBuzz on Linux, so it does on Windows too: the same
# glyph positions, the same frames. Its single-file build, with FreeType.
archive libharfbuzz.a "$cxx" -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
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
archive libSDL2_ttf.a "$cc" -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" \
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
Libs.private: -lstdc++
PC

step "libjpeg-turbo"
# The TurboJPEG decoder alone, in C: its SIMD routines give the same pixels and would need
# an assembler.
cmake_library jpeg "$src/libjpeg-turbo" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=ON -DWITH_SIMD=OFF -DWITH_JAVA=OFF

step "libintl"
# gettext's runtime library alone, with no iconv: the catalogues are UTF-8 and asked for in
# UTF-8.
mkdir -p "$work/gettext"
(
    cd "$work/gettext"
    "$src/gettext/gettext-runtime/configure" --host=$host CC="$cc" CXX="$cxx" \
        --prefix="$prefix" --disable-shared --enable-static --disable-java --disable-csharp \
        --disable-libasprintf --disable-openmp --disable-c++ --without-libiconv-prefix \
        --without-libintl-prefix am_cv_func_iconv=no gt_cv_func_printf_posix=yes \
        >"$work/gettext.log" 2>&1
    make -C intl -j "$jobs" >>"$work/gettext.log" 2>&1
    make -C intl install >>"$work/gettext.log" 2>&1
) || { tail -30 "$work/gettext.log"; exit 1; }
# On Windows libintl.h renames setlocale to its own, which knows LC_MESSAGES; C++ code calls
# it as std::setlocale.
sed -i 's|^extern char \*setlocale (int, const char \*);|&\n#ifdef __cplusplus\nnamespace std { using ::libintl_setlocale; }\n#endif|' \
    "$prefix/include/libintl.h"

step "GoogleTest"
cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
step "done"
