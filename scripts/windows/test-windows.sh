#!/usr/bin/env bash
# Builds Velmora for Windows (scripts/package-windows.sh) and runs its tests under Wine, in a
# Wine prefix of this run's own on a private Xvfb with openbox: the unit suites through ctest,
# the replay's identity with the Linux build's, the program end to end, and the installer.
# Usage: scripts/windows/test-windows.sh [LINUX_BUILD]   (default: build, for velmora-replay)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
linux_build=$(realpath "${1:-build}")
scripts/windows/need-packages.sh xvfb openbox xdotool x11-utils x11-xserver-utils imagemagick \
    fonts-noto-cjk
scripts/package-windows.sh
build=$root/build-windows/build
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-wine.XXXXXX")
xvfb=""
openbox_pid=""
finish() {
    wineserver -k 2>/dev/null || true
    [ -z "$openbox_pid" ] || kill "$openbox_pid" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

# Wine: a prefix of its own, no desktop entries in $HOME, no .NET or browser installs, quiet.
# With no sound card, a null ALSA device gives Windows' audio an endpoint.
export HOME=$work/home WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
mkdir -p "$HOME"
echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
unset LANG LANGUAGE LC_ALL LC_MESSAGES

display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=:$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A plain Xvfb offers its own mode alone: an 800 x 600 one for the game's full screen.
xrandr --newmode 800x600 40.00 800 840 968 1056 600 601 605 628 -hsync +vsync >/dev/null
xrandr --addmode screen 800x600
openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!

# Wine's background services inherit the first program's output: started here with theirs
# closed (the server first, kept for the whole run), ctest and the tests never wait for them.
start=$SECONDS
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1
wine cmd /c exit 0 </dev/null >/dev/null 2>&1
echo "Wine prefix made in $((SECONDS - start)) s"
# Windows' own faces for Chinese, Japanese and Korean are not Wine's to give: the prefix gets
# Noto Sans CJK, the faces Linux draws those languages with, as a player may install them.
cp /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc \
    /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc "$WINEPREFIX/drive_c/windows/Fonts/"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

scripts/windows/replay-identity.sh "$linux_build/tools/replay/velmora-replay" \
    "$build/tools/replay/velmora-replay.exe"

# The Linux build's help screen, as the replay dumps it.
printf 'tick 3\nkey F1\ntick 2\ndump %s\n' "$work/help.ppm" |
    env -i PATH=/usr/bin:/bin "$linux_build/tools/replay/velmora-replay" >/dev/null
output=$build/wine-e2e
tests/windows/wine_e2e.sh "$build/app/velmora.exe" "$work/help.ppm" "$output"
tests/windows/installer_test.sh "$root/build-windows/dist/velmora-$version-setup.exe"
