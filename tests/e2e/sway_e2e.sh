#!/usr/bin/env bash
# End-to-end cases of the real velmora as a native client of sway (headless, no input device
# but the virtual keyboards a case makes with wtype).
# Usage: sway_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"

SWAY_PID=""

sway_begin() {
    local tool
    for tool in sway swaymsg wtype setpriv; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
    e2e_case_folders "$1" sway_end
    # sway refuses to run as root; its runtime folder must be its own and 0700.
    local -a as_user=()
    if (($(id -u) == 0)); then
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR" "$E2E_TMP/sway-home"
    printf 'output HEADLESS-1 resolution 1024x768\n' >"$E2E_TMP/sway.conf"
    if ((${#as_user[@]})); then
        chmod o+x "$E2E_TMP"
        chown 65534:65534 "$XDG_RUNTIME_DIR" "$E2E_TMP/sway-home" "$E2E_TMP/sway.conf"
    fi
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$E2E_TMP/sway-home" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" sway -c "$E2E_TMP/sway.conf" \
        >"$E2E_OUT/sway.log" 2>&1 &
    SWAY_PID=$!
    wait_until 15 sway_ready || fail "sway did not start within 15 s (see $E2E_OUT/sway.log)"
    export WAYLAND_DISPLAY
    WAYLAND_DISPLAY=$(basename "$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' | head -n1)")
}

sway_ready() {
    kill -0 "$SWAY_PID" 2>/dev/null || fail "sway ended at start (see $E2E_OUT/sway.log)"
    compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" >/dev/null && compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" >/dev/null
}

sway_end() {
    local rc=$?
    [[ -n $APP_PID ]] && kill -CONT "$APP_PID" 2>/dev/null
    stop_process "$APP_PID"
    APP_PID=""
    stop_process "$SWAY_PID"
    (exit "$rc")
    e2e_end
}

# The program's window is on sway's tree: it has mapped and holds the focus.
window_mapped() {
    swaymsg -s "$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*" | head -n1)" -t get_tree 2>/dev/null |
        grep -q '"app_id": "velmora"'
}

# A virtual keyboard that appears with a key already down: the program is held still while
# wtype makes its keyboard and presses the key, so the keyboard's focus reaches the program
# with the key listed in it, before any modifier state. Only a program's first keyboard comes
# before any modifier state, and what a faulty lookup of that key reads varies, so three
# starts: the program must survive each and close normally.
case_sway_virtual_keyboard() {
    sway_begin sway_virtual_keyboard
    local run
    for run in 1 2 3; do
        env -u DISPLAY HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" SDL_VIDEODRIVER=wayland \
            SDL_AUDIODRIVER=dummy "$APP" >"$E2E_OUT/app.stdout" 2>"$E2E_OUT/app.stderr" &
        APP_PID=$!
        wait_until 15 window_mapped || fail "start $run: no velmora window on sway within 15 s; \
program $(app_running && echo running || echo ended)"
        kill -STOP "$APP_PID"
        wtype -P a -s 1000 -p a >>"$E2E_OUT/wtype.log" 2>&1 &
        sleep 0.5
        kill -CONT "$APP_PID"
        wait $!
        sleep 0.3
        app_running || {
            wait "$APP_PID"
            APP_RC=$?
            APP_PID=""
            fail "start $run: the program ended with status $APP_RC when a virtual keyboard came with a key down"
        }
        kill -TERM "$APP_PID"
        wait_app_exit 5 || fail "start $run: the program still runs 5 s after SIGTERM"
        ((APP_RC == 0)) || fail "start $run, SIGTERM: expected exit code 0, seen $APP_RC"
        wait_until 5 window_gone || fail "start $run: the window is still on sway after the program ended"
    done
}

window_gone() {
    ! window_mapped
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
"case_$CASE"
echo "PASSED: $CASE"
