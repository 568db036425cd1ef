#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# With --sound-server (the tests and benchmarks), also a PulseAudio server to start privately
# with a null sink, unless PipeWire's stands in for it on this machine: a player's own sound
# set-up is never touched.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core fonts-noto-cjk
    libturbojpeg0-dev gettext locales
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-xkb-utils imagemagick valgrind weston xwayland sway wtype
    mutter dbus
    xserver-xorg-core xserver-xorg-video-dummy openbox i3-wm
    x11-xserver-utils wmctrl
    python3 python3-numpy libx11-6 libxtst6 libx11-dev util-linux
    dpkg-dev lintian desktop-file-utils appstream man-db groff-base librsvg2-bin
)
packages+=(pulseaudio-utils)
if [[ ${1:-} == --sound-server ]] && ! dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null |
        grep -q 'install ok installed'; then
    packages+=(pulseaudio)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "${missing[@]}"
fi
