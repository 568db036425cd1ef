#!/usr/bin/env bash
# End-to-end cases of the real velmora as a native Wayland client of GNOME's compositor:
# mutter nested on a private 1280 x 720 Xvfb (a 16:9 output), in a D-Bus session of its own.
# Usage: mutter_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/weston_session.sh"

MUTTER_PID=""

mutter_begin() {
    local tool
    for tool in mutter dbus-run-session; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
    E2E_SCREEN=1280x720 e2e_begin "$1"
    trap mutter_end EXIT
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    WAYLAND_SOCKET_NAME="velmora-e2e-$$"
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x720 dbus-run-session -- mutter --nested --wayland --no-x11 \
        --wayland-display="$WAYLAND_SOCKET_NAME" >"$E2E_OUT/mutter.log" 2>&1 &
    MUTTER_PID=$!
    wait_until 30 mutter_ready || fail "mutter did not start within 30 s (see $E2E_OUT/mutter.log)"
}

mutter_ready() {
    kill -0 "$MUTTER_PID" 2>/dev/null || fail "mutter ended at start (see $E2E_OUT/mutter.log)"
    [[ -S $XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME ]] &&
        [[ $(xwininfo -root -children 2>/dev/null | grep -c '"mutter"') -ge 1 ]]
}

mutter_end() {
    local rc=$?
    stop_process "$APP_PID"
    APP_PID=""
    # dbus-run-session ends its bus and mutter with it.
    stop_process "$MUTTER_PID"
    (exit "$rc")
    e2e_end
}

# The game's full screen on the 1280 x 720 output: the 4:3 picture at its largest, the well's
# left bar (surface x 20 to 29) at x 184 to 196, black either side, no toolbar.
four_by_three_shown() {
    screen_shot full-screen
    local tw
    read -r tw _ _ _ < <(toolbar_box "$SHOT")
    ((tw == 0)) && [[ $(pixel "$SHOT" 190 100) == 165,162,165 && $(pixel "$SHOT" 190 640) == 165,162,165 ]] &&
        [[ $(nonblack_box "$SHOT" 158x720+0+0) == "0 0 0 0" && $(nonblack_box "$SHOT" 158x720+1122+0) == "0 0 0 0" ]]
}

# Alt+Enter four times with the pointer over the window and moving after each switch, as a
# player's hand does: the game survives every switch, its full screen is the 4:3 picture on
# black, and the window comes back with its toolbar each time.
case_mutter_full_screen() {
    mutter_begin mutter_full_screen
    start_wayland_app "$APP"
    wait_until 20 find_client_on_screen ||
        fail "no toolbar (800 x 29) on mutter's output within 20 s; program $(app_running && echo running || echo ended)"
    xdotool mousemove $((CLIENT_LEFT + 400)) $((CLIENT_TOP + 300))
    sleep 0.3
    xdotool mousemove $((CLIENT_LEFT + 410)) $((CLIENT_TOP + 310)) key F2
    local i
    for i in 1 2 3 4; do
        xdotool key alt+Return
        if ((i % 2)); then
            wait_until 10 four_by_three_shown ||
                fail "switch $i: expected the 4:3 picture on black (well bar at x 190: $(pixel "$SHOT" 190 100)), toolbar $(toolbar_box "$SHOT"); program $(app_running && echo running || echo ended)"
        else
            wait_until 10 find_client_on_screen ||
                fail "switch $i: no toolbar back on the output; program $(app_running && echo running || echo ended)"
        fi
        xdotool mousemove $((600 + i * 10)) 380
        sleep 0.3
        xdotool mousemove $((610 + i * 10)) 390
        sleep 0.5
        app_running || fail "switch $i: the program ended (pointer moved after the switch)"
    done
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
"case_$CASE"
echo "PASSED: $CASE"
