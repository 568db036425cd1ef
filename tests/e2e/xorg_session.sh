# An Xorg server with the dummy video driver, for the end-to-end cases that need real
# display modes and a window manager. Sourced after x_session.sh; e2e_begin_xorg replaces
# e2e_begin's Xvfb.
#
# start_xorg <width>x<height> <modes...>: a screen of that size whose mode list holds the
# given sizes (each "WxH"), on a free display number, always -noreset. The server runs as
# root (the dummy driver needs no device, but Xorg's wrapper refuses other users without a
# console); elsewhere the case is skipped.

E2E_XORG_PID=""
E2E_WM_PID=""

e2e_begin_xorg() {
    local case_name=$1
    shift
    local tool
    for tool in Xorg xdpyinfo xwininfo xprop xdotool import convert; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
    [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
        e2e_skip "the Xorg dummy driver (xserver-xorg-video-dummy) is not installed"
    [[ $(id -u) == 0 ]] || e2e_skip "Xorg with the dummy driver needs root here"
    e2e_case_folders "$case_name" e2e_end_xorg
    start_xorg "$@"
}

e2e_end_xorg() {
    local rc=$?
    stop_process "$E2E_WM_PID"
    stop_process "$APP_PID"
    APP_PID=""
    stop_process "$E2E_XORG_PID"
    E2E_XVFB_PID=""
    (exit "$rc")
    e2e_end
}

# The xorg.conf of a dummy screen of the given size listing the given modes.
xorg_conf() {
    local size=$1
    shift
    local mode names="" lines=""
    for mode in "$size" "$@"; do
        # 30 Hz with narrow blanking keeps even 3840 x 2160 under the driver's 300 MHz clock.
        local w=${mode%x*} h=${mode#*x}
        local clock=$(((w + 160) * (h + 30) * 30 / 1000))
        lines+=$(printf '    Modeline "%s" %d.%03d %d %d %d %d %d %d %d %d -hsync +vsync' \
            "$mode" $((clock / 1000)) $((clock % 1000)) "$w" $((w + 48)) $((w + 80)) $((w + 160)) \
            "$h" $((h + 3)) $((h + 8)) $((h + 30)))$'\n'
        names+=" \"$mode\""
    done
    cat <<CONF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Monitor"
    Identifier "Monitor0"
    HorizSync 5.0 - 1000.0
    # Only the listed modes (all at 30 Hz), none of the server's built-in ones.
    VertRefresh 25.0 - 35.0
    Option "ReducedBlanking" "true"
$lines
EndSection
Section "Device"
    Identifier "Card0"
    Driver "dummy"
    VideoRam 256000
EndSection
Section "Screen"
    Identifier "Screen0"
    Device "Card0"
    Monitor "Monitor0"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes$names
        Virtual ${size%x*} ${size#*x}
    EndSubSection
EndSection
CONF
}

start_xorg() {
    local size=$1
    shift
    xorg_conf "$size" "$@" >"$E2E_TMP/xorg.conf"
    local n pid
    n=$((100 + RANDOM % 500))
    for _ in $(seq 20); do
        n=$((100 + (n - 99) % 500))
        x_display_free "$n" || continue
        Xorg ":$n" -noreset -nolisten tcp -keeptty -novtswitch -config "$E2E_TMP/xorg.conf" \
            -logfile "$E2E_OUT/xorg.log" >"$E2E_OUT/xorg.stderr" 2>&1 &
        pid=$!
        if x_server_ready "$pid" "$n"; then
            E2E_XORG_PID=$pid
            return 0
        fi
        # A server that cannot start here at all (no console, no permission) is a skip.
        if grep -q -e 'Cannot open virtual console' -e 'Only console users' \
            "$E2E_OUT/xorg.stderr" "$E2E_OUT/xorg.log" 2>/dev/null; then
            e2e_skip "Xorg cannot start here: $(tail -n 3 "$E2E_OUT/xorg.stderr" | tr '\n' ' ')"
        fi
    done
    fail "could not start Xorg with the dummy driver (see $E2E_OUT/xorg.log)"
}

# Starts openbox and waits until it manages the screen.
start_openbox() {
    command -v openbox >/dev/null || e2e_skip "openbox is not installed"
    HOME="$E2E_TMP/home" openbox --sm-disable >"$E2E_OUT/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    wait_until 10 wm_running || fail "openbox did not take the screen within 10 s"
    # It sets its mark before it has finished taking the screen.
    sleep 0.5
}

# Starts i3, a tiling window manager, with no bar and no key bindings of its own, and waits
# until it manages the screen. It floats a window of a fixed size, as players see it.
start_i3() {
    command -v i3 >/dev/null || e2e_skip "i3 is not installed"
    printf 'font pango:DejaVu Sans 8\nfocus_follows_mouse no\n' >"$E2E_TMP/i3.config"
    HOME="$E2E_TMP/home" i3 -c "$E2E_TMP/i3.config" >"$E2E_OUT/i3.log" 2>&1 &
    E2E_WM_PID=$!
    wait_until 10 wm_running || fail "i3 did not take the screen within 10 s"
    sleep 0.5
}

wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
