#!/usr/bin/env bash
# Makes the Debian package from a built tree, unpacks it into a temporary root (nothing is
# installed on the machine) and checks what a user and a distribution would: every file in
# its place and nothing more, dependencies worked out from the libraries, the program's own
# answers, the desktop entry, metainfo, manual page and icons valid, one version
# everywhere, and no lintian error.
#
#   package_test.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
src=$1 build=$2 version=$3
here=$(dirname "$(realpath "$0")")
tmp=$(mktemp -d "${TMPDIR:-/tmp}/velmora-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
for tool in dpkg-deb dpkg-shlibdeps cpack desktop-file-validate appstreamcli man groff lintian; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done

deb=$(bash "$src/scripts/package.sh" --tree "$build" --out "$tmp/out" | tail -n 1) || {
    echo "FAIL: scripts/package.sh did not make a package" >&2
    exit 1
}
echo "package: $deb"
[[ $(basename "$deb") == velmora_${version}_*.deb ]] || fail "package name $(basename "$deb")"

# Control data: dependencies from dpkg-shlibdeps, never an empty list.
dpkg-deb -I "$deb" | tee "$tmp/info"
depends=$(sed -n 's/^ Depends: //p' "$tmp/info")
sed 's/, */\n/g' <<<"$depends" | sed 's/ .*//' >"$tmp/depends"
for lib in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libturbojpeg0 libfontconfig1; do
    grep -qxF "$lib" "$tmp/depends" || fail "Depends lacks $lib: '$depends'"
done
# The program carries its C++ runtime: the shared one is no dependency.
! grep -qxF libstdc++6 "$tmp/depends" || fail "Depends names libstdc++6: '$depends'"
# The game mixes its sounds itself: the codec libraries a mixer library brings stay out.
! grep -qxF libsdl2-mixer-2.0-0 "$tmp/depends" || fail "Depends names libsdl2-mixer-2.0-0"
grep -q '^ Section: games$' "$tmp/info" || fail "section is not games"
grep -q '^ Recommends: .*fonts-noto-cjk' "$tmp/info" || fail "no CJK font is recommended"

# Every file in its place, nothing else.
root=$tmp/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f -o -type l | sed 's/^\.//' | LC_ALL=C sort) >"$tmp/files"
LC_ALL=C sort "$here/expected-files.txt" >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" || fail "the package's files differ from expected-files.txt"
[ -x "$root/usr/games/velmora" ] || fail "/usr/games/velmora is not executable"

# The unpacked program answers before any window or device starts: no display here.
# (In English, whatever language the test runs in.)
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u LANGUAGE LC_ALL=C XDG_CONFIG_HOME="$tmp/config" \
        "$root/usr/games/velmora" "$@"; }
out=$(run --version) || fail "--version exit status $?"
[ "$out" = "velmora $version" ] || fail "--version printed '$out'"
out=$(run --help) || fail "--help exit status $?"
[[ $out == Usage:\ velmora* ]] || fail "--help printed '$out'"
# An answer that cannot be written is no answer.
if [ -w /dev/full ]; then
    run --version >/dev/full && fail "--version into a full device exited 0"
fi
run --no-such-option >"$tmp/stdout" 2>"$tmp/stderr"
status=$?
[ "$status" -eq 2 ] || fail "an unknown option gave exit status $status"
[ ! -s "$tmp/stdout" ] || fail "an unknown option printed on standard output"
[ "$(wc -l <"$tmp/stderr")" -eq 2 ] || fail "an unknown option printed: $(cat "$tmp/stderr")"
mkdir -p "$tmp/config/Korvelt"
printf '[Software\\Korvelt\\Velmora]\n"HiScore"=dword:00000016\n"Theme"="dark"\n"Sound"=dword:00000000\n' \
    >"$tmp/config/Korvelt/Velmora.reg"
run --reset-settings || fail "--reset-settings exit status $?"
[ "$(cat "$tmp/config/Korvelt/Velmora.reg")" = $'[Software\\Korvelt\\Velmora]\n"Theme"="dark"' ] ||
    fail "--reset-settings left: $(cat "$tmp/config/Korvelt/Velmora.reg")"

# Desktop entry and metainfo. The component id keeps its capital (it names the desktop file
# and the icon, and an id never changes once published), which the pedantic check notes.
desktop-file-validate "$root/usr/share/applications/org.korvelt.Velmora.desktop" >"$tmp/v" 2>&1
[ ! -s "$tmp/v" ] || fail "desktop-file-validate: $(cat "$tmp/v")"
metainfo=$root/usr/share/metainfo/org.korvelt.Velmora.metainfo.xml
appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$tmp/v" 2>&1 ||
    fail "appstreamcli validate failed"
grep -E '^[EWIP]: ' "$tmp/v" | grep -v ': cid-contains-uppercase-letter ' >"$tmp/issues"
[ ! -s "$tmp/issues" ] || fail "appstreamcli: $(cat "$tmp/issues")"
appstreamcli validate-tree --pedantic --no-net --no-color "$root" >"$tmp/v" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$tmp/v")"
grep -E '^[EWIP]: ' "$tmp/v" | grep -v ': cid-contains-uppercase-letter ' >"$tmp/issues"
[ ! -s "$tmp/issues" ] || fail "appstreamcli validate-tree: $(cat "$tmp/issues")"
grep -q '^Icon=org.korvelt.Velmora$' "$root/usr/share/applications/org.korvelt.Velmora.desktop" ||
    fail "the desktop entry's icon is not named after the component id"

# Each icon is the size its folder says.
for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    actual=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
    [ "$actual" = "$size" ] || fail "$png is $actual"
done

# The manual page renders without a warning.
manpage=$root/usr/share/man/man6/velmora.6.gz
MANWIDTH=80 man --warnings -l "$manpage" 2>"$tmp/warnings" >"$tmp/man.txt" || fail "man failed"
[ ! -s "$tmp/warnings" ] || fail "man: $(cat "$tmp/warnings")"
zcat "$manpage" | groff -ww -man -Tutf8 -z 2>"$tmp/warnings"
[ ! -s "$tmp/warnings" ] || fail "groff: $(cat "$tmp/warnings")"
for section in OPTIONS KEYS FILES ENVIRONMENT; do
    grep -q "^$section" "$tmp/man.txt" || fail "the manual page has no $section"
done
for word in --help --version --reset-settings XDG_CONFIG_HOME SDL_VIDEODRIVER GDK_SCALE LANGUAGE \
            HiScore Sound WinLeft WinTop Zoom; do
    grep -q -- "$word" "$tmp/man.txt" || fail "the manual page does not mention $word"
done

# One version everywhere: the program, the newest release in the metainfo, the changelog and
# the manual page.
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's newest release is '$release'"
changelog=$(zcat "$root/usr/share/doc/velmora/changelog.gz" | sed -n '1s/^velmora (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the changelog's newest entry is '$changelog'"
grep -q "^\.TH VELMORA 6 \"[^\"]*\" \"velmora $version\"" <(zcat "$manpage") ||
    fail "the manual page's header names another version"

# No lintian error (warnings are listed in the report). Lintian speaks from the package
# alone; it is told not to mind running as root.
lintian --allow-root --tag-display-limit 0 "$deb" >"$tmp/lintian" 2>&1
cat "$tmp/lintian"
grep -q '^E: ' "$tmp/lintian" && fail "lintian reports errors"

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
