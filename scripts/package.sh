#!/usr/bin/env bash
# Builds the Debian package velmora_VERSION_ARCH.deb and prints its path on the last line.
#
#   scripts/package.sh                      a release tree build-package/ with Debian's
#                                           build flags (hardening), then the package in it
#   scripts/package.sh --tree DIR [--out D] package an already built tree as it stands, into
#                                           D (default DIR); the test command does this
#
# CPack makes the package from the project's install rules (cmake/Packaging.cmake):
# /usr/games/velmora, the desktop entry, metainfo, icons, manual page, changelog and
# copyright. Its dependencies come from dpkg-shlibdeps over the program's libraries.
set -euo pipefail
cd "$(dirname "$0")/.."

tree=""
out=""
while (($#)); do
    case "$1" in
        --tree) tree="${2:?--tree needs a build folder}"; shift 2 ;;
        --out) out="${2:?--out needs a folder}"; shift 2 ;;
        *) echo "package.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done

if [ -z "$tree" ]; then
    scripts/deps.sh
    tree=build-package
    # Debian's own flags with every hardening feature (fortified functions, stack
    # protector, read-only relocations bound at start), as a package
    # built by the distribution would have them; CMake reads CPPFLAGS nowhere, so the
    # preprocessor flags ride with the compiler's.
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    cppflags=$(dpkg-buildflags --get CPPFLAGS)
    CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=None \
              -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
    cmake --build "$tree" -j "$(nproc)"
fi
[ -f "$tree/CPackConfig.cmake" ] || { echo "package.sh: '$tree' is no configured build tree" >&2; exit 1; }
out=$(realpath -m "${out:-$tree}")
mkdir -p "$out"

cpack --config "$tree/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log" >&2
    exit 1
}
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$tree/CPackConfig.cmake")
deb="$out/velmora_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: cpack made no $deb" >&2; cat "$out/cpack.log" >&2; exit 1; }
echo "$deb"
