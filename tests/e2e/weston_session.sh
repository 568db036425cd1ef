# Helpers for running the real velmora under Weston: a compositor with its x11 backend,
# nested on the private Xvfb of x_session.sh (the headless backend has no seat, and SDL 2.26
# crashes without one), with XWayland. Sourced by the case scripts after x_session.sh.
#
# After weston_begin: WAYLAND_SOCKET_NAME and XDG_RUNTIME_DIR (the compositor's socket),
# WESTON_OUTPUT ("width height left top" of the compositor's output on the Xvfb's screen),
# and, once an X client has started it, XWAYLAND_DISPLAY.

WESTON_PID=""
WESTON_OUTPUT="1024 768 0 0"

# weston_begin <case> [output size, as "1280x720"; 1024 x 768 by default]
weston_begin() {
    local case_name=$1 size=${2:-1024x768} tool
    for tool in weston Xwayland; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
    E2E_SCREEN=$size e2e_begin "$case_name"
    trap weston_end EXIT
    WESTON_OUTPUT="${size%x*} ${size#*x} 0 0"
    # The compositor's socket lives in a private runtime folder, which must be 0700.
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    WAYLAND_SOCKET_NAME="velmora-e2e-$$"
    # The output fills the Xvfb's screen, its top-left corner on the screen's.
    # The pixman renderer: no GL in the compositor, less processor time beside the game.
    weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_SOCKET_NAME" --xwayland --no-config \
        --width="${size%x*}" --height="${size#*x}" --idle-time=0 >"$E2E_OUT/weston.log" 2>&1 &
    WESTON_PID=$!
    wait_until 15 weston_ready ||
        fail "Weston did not start within 15 s (see $E2E_OUT/weston.log)"
}

weston_ready() {
    kill -0 "$WESTON_PID" 2>/dev/null || fail "Weston ended at start (see $E2E_OUT/weston.log)"
    [[ -S $XDG_RUNTIME_DIR/$WAYLAND_SOCKET_NAME ]] &&
        grep -q 'xserver listening on display' "$E2E_OUT/weston.log"
}

weston_end() {
    local rc=$?
    stop_process "$APP_PID"
    APP_PID=""
    stop_process "$WESTON_PID"
    (exit "$rc")
    e2e_end
}

# The X display Weston's XWayland listens on; Weston picks the number itself.
xwayland_display() {
    sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_OUT/weston.log" | tail -n1
}

# Starts the program as a native Wayland client of the compositor, with no X display.
start_wayland_app() {
    local app=$1
    env -u DISPLAY HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" \
        WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy \
        "$app" >"$E2E_OUT/app.stdout" 2>"$E2E_OUT/app.stderr" &
    APP_PID=$!
}

# Saves a screenshot of the Xvfb's whole screen (the compositor's output on it); its path
# lands in SHOT.
screen_shot() {
    SHOTS=$((SHOTS + 1))
    SHOT=$(printf '%s/%02d-%s.png' "$E2E_OUT" "$SHOTS" "$1")
    import -window root "$SHOT" 2>/dev/null || fail "screenshot of the screen failed"
}

# The toolbar on the screen: "width height left top" of the pixels of the toolbar's colour.
toolbar_box() {
    local box w h x y
    box=$(convert "$1" -fill black +opaque '#C0DCC0' -bordercolor black -border 1 \
        -format '%@' info: 2>/dev/null)
    w=${box%%x*}
    box=${box#*x}
    h=${box%%+*}
    box=${box#*+}
    x=${box%%+*}
    y=${box#*+}
    echo "$w $h $((x - 1)) $((y - 1))"
}

# Finds the main window's client area on the screen from its toolbar (800 x 29); it lands
# in CLIENT_LEFT, CLIENT_TOP.
find_client_on_screen() {
    screen_shot find-window
    local w h
    read -r w h CLIENT_LEFT CLIENT_TOP < <(toolbar_box "$SHOT")
    ((w == 800 && h == 29))
}

# A screenshot of the client area alone (800 x 629), cut from the screen, so that the
# helpers of x_session.sh read it as they read a window's; its path lands in SHOT.
client_shot() {
    screen_shot "$1-screen"
    local screen=$SHOT
    SHOT="${screen%-screen.png}.png"
    convert "$screen" -crop "800x629+$CLIENT_LEFT+$CLIENT_TOP" +repage "$SHOT" ||
        fail "could not cut the client area from $screen"
}
