#!/usr/bin/env bash
# End-to-end cases of the real velmora beyond a bare X server: native Wayland under Weston
# (nested on a private Xvfb), no display at all, and the error box under signals.
# Usage: wayland_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/weston_session.sh"

# Both bars of the well's frame and a piece in the well, in a client-area shot.
wayland_piece_shown() {
    client_shot piece
    local w h x y
    read -r w h x y < <(piece_box "$SHOT")
    [[ $(pixel "$SHOT" 25 329) == "$WELL_FRAME" && $(pixel "$SHOT" 284 329) == "$WELL_FRAME" ]] &&
        ((w > 0 && w <= 100 && h <= 100))
}

wayland_surface_changed_from() {
    client_shot title
    [[ $(surface_diff "$1" "$SHOT") != 0 ]]
}

wayland_piece_left_edge_differs_from() {
    client_shot moved
    local x
    read -r _ _ x _ < <(piece_box "$SHOT")
    ((x != $1))
}

wait_wayland_window() {
    wait_until 15 find_client_on_screen ||
        fail "native Wayland: no toolbar (800 x 29 of #C0DCC0) on the screen within 15 s; \
program $(app_running && echo running || echo ended)"
    # Keys go to the compositor's X window (no X window manager: the one under the pointer,
    # and it fills the screen), and from it to the focused surface: the shell focuses a new
    # window. No click: one that reaches the compositor before the pointer's move lands on
    # the panel's terminal launcher.
    xdotool mousemove $((CLIENT_LEFT + 400)) $((CLIENT_TOP + 300))
}

# The window shows its toolbar with every glyph and a moving title screen; F2 starts a game
# whose piece moves with the keys.
case_wayland_plays() {
    weston_begin wayland_plays
    start_wayland_app "$APP"
    wait_wayland_window
    client_shot start
    local first=$SHOT left count
    for left in 9 32 55 78 101 773; do
        count=$(convert "$first" -crop "23x22+$left+2" +repage -depth 8 txt:- |
            grep -vc -e '^#' -e '#C0DCC0')
        ((count >= 30)) || fail "native Wayland: no glyph on the button at client x $left"
    done
    local tries=15
    while ((tries-- > 0)) && ! wayland_surface_changed_from "$first"; do sleep 0.2; done
    ((tries >= 0)) || fail "native Wayland: the title screen stood still for 3 s"

    xdotool key F2
    wait_until 5 wayland_piece_shown ||
        fail "native Wayland: no falling piece in the empty well within 5 s of F2"
    local x0
    read -r _ _ x0 _ < <(piece_box "$SHOT")
    hold_key Left
    wait_until 2 wayland_piece_left_edge_differs_from "$x0" ||
        fail "native Wayland: holding Left, the piece stayed at client x $x0"
}

# Full screen on native Wayland covers the compositor's output (1024 x 768, no 800 x 600
# mode: the frame enlarged by 1.28 to fill it, no toolbar), and the window comes back where
# the compositor had it, three trips running.
case_wayland_full_screen() {
    weston_begin wayland_full_screen
    start_wayland_app "$APP"
    wait_wayland_window
    xdotool key F2
    wait_until 5 wayland_piece_shown || fail "native Wayland: no piece within 5 s of F2"
    local before="$CLIENT_LEFT $CLIENT_TOP" i
    for i in 1 2 3; do
        xdotool key alt+Return
        wait_until 5 wayland_full_screen_shown ||
            fail "trip $i: expected the well's left bar at screen x 31 (y 100, 700) and no toolbar, seen $(pixel "$SHOT" 31 100), $(pixel "$SHOT" 31 700), toolbar $(toolbar_box "$SHOT")"
        xdotool key alt+Return
        wait_until 5 find_client_on_screen || fail "trip $i: no toolbar back on the screen within 5 s"
        [[ "$CLIENT_LEFT $CLIENT_TOP" == "$before" ]] ||
            fail "trip $i: the window came back at ($CLIENT_LEFT, $CLIENT_TOP), not at ($before)"
    done
}

# The well's left bar (surface x 20 to 29) lands at x 26 to 37 of the output, in full
# screen's 16-bit grey; the toolbar is gone.
wayland_full_screen_shown() {
    screen_shot full-screen
    local tw
    read -r tw _ _ _ < <(toolbar_box "$SHOT")
    ((tw == 0)) && [[ $(pixel "$SHOT" 31 100) == 165,162,165 && $(pixel "$SHOT" 31 700) == 165,162,165 ]]
}

# Full screen on a 16:9 output (1280 x 720): the 4:3 picture at its largest, 960 x 720 at
# x 160, with black either side; not stretched over the whole output. SDL lists an 800 x 600
# mode on a Wayland output, but a compositor only fakes it by stretching the window. Out and
# back in twice, and the window's toolbar comes back whole each time.
case_wayland_full_screen_wide() {
    weston_begin wayland_full_screen_wide 1280x720
    start_wayland_app "$APP"
    wait_wayland_window
    xdotool key F2
    wait_until 5 wayland_piece_shown || fail "native Wayland: no piece within 5 s of F2"
    local i w h x y
    for i in 1 2; do
        xdotool key alt+Return
        wait_until 5 wide_full_screen_shown ||
            fail "trip $i: expected the well's left bar at screen x 190 (y 100, 640) and no toolbar, seen $(pixel "$SHOT" 190 100), $(pixel "$SHOT" 190 640), toolbar $(toolbar_box "$SHOT")"
        read -r w h x y < <(nonblack_box "$SHOT" 158x720+0+0)
        ((w == 0)) || fail "trip $i: left of the picture: expected black, seen something at $w x $h + $x + $y"
        read -r w h x y < <(nonblack_box "$SHOT" 158x720+1122+0)
        ((w == 0)) || fail "trip $i: right of the picture: expected black, seen something at $w x $h + $x + $y"
        xdotool key alt+Return
        wait_until 5 find_client_on_screen || fail "trip $i: no toolbar back on the screen within 5 s"
    done
}

# The well's left bar (surface x 20 to 29) lands at x 184 to 196 of a 1280 x 720 output,
# in full screen's 16-bit grey; the toolbar is gone.
wide_full_screen_shown() {
    screen_shot full-screen
    local tw
    read -r tw _ _ _ < <(toolbar_box "$SHOT")
    ((tw == 0)) && [[ $(pixel "$SHOT" 190 100) == 165,162,165 && $(pixel "$SHOT" 190 640) == 165,162,165 ]]
}

# Weston's XWayland, whose window manager publishes no frame size, takes no move of a mapped
# window, and shifts a window by its frame's shadow on each return from full screen. The
# window opens at its stored place, is back there after each of ten trips into full screen
# (on the X server and on the screen), stores that place at close and opens there again.
case_xwayland_drift() {
    weston_begin xwayland_drift
    XW=$(xwayland_display)
    [[ -n $XW ]] || fail "no XWayland display in $E2E_OUT/weston.log"
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"WinLeft"=%s\n"WinTop"=%s\n' "$(dword 200)" "$(dword 100)" \
        >"$SETTINGS"
    local run
    for run in 1 2; do
        DISPLAY=$XW start_app "$APP"
        wait_until 15 xwayland_window_at "800 629 200 100" ||
            fail "start $run: expected the client area at (200, 100), seen $(xwayland_geometry); \
program $(app_running && echo running || echo ended)"
        [[ $run == 1 ]] && SCREEN_PLACE="$CLIENT_LEFT $CLIENT_TOP"
        xdotool mousemove $((CLIENT_LEFT + 400)) $((CLIENT_TOP + 300))
        ((run == 1)) && xwayland_round_trips 10
        xdotool key alt+F4
        wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
        [[ $(setting WinLeft) == "$(dword 200)" && $(setting WinTop) == "$(dword 100)" ]] ||
            fail "run $run: expected WinLeft, WinTop $(dword 200), $(dword 100) stored, seen $(setting WinLeft), $(setting WinTop)"
    done
}

xwayland_round_trips() {
    local i
    for ((i = 1; i <= $1; i++)); do
        xdotool key alt+Return
        wait_until 5 xwayland_window_full ||
            fail "trip $i: expected the window full screen (1024 768 0 0, no toolbar), seen $(xwayland_geometry)"
        xdotool key alt+Return
        wait_until 5 xwayland_window_at "800 629 200 100" ||
            fail "trip $i: expected the window back at (200, 100) and on the screen at ($SCREEN_PLACE), \
seen $(xwayland_geometry) and ($CLIENT_LEFT, $CLIENT_TOP)"
        sleep 0.3
        xwayland_window_at "800 629 200 100" ||
            fail "trip $i: the window moved after its return: $(xwayland_geometry)"
    done
}

# The main window on the XWayland display (inside the window manager's frame): "width height
# left top" of its client area.
xwayland_geometry() {
    local id
    id=$(DISPLAY=$XW xwininfo -root -tree 2>/dev/null |
        awk '$2 == "\"Velmora\":" && $3 == "(\"velmora\"" { print $1; exit }')
    [[ -n $id ]] || return 1
    DISPLAY=$XW xwininfo -id "$id" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h, x, y }'
}

# The window stands at the given place on the X server, and its toolbar where it was first
# seen on the screen (the compositor's output).
xwayland_window_at() {
    [[ $(xwayland_geometry) == "$1" ]] && find_client_on_screen &&
        [[ -z ${SCREEN_PLACE:-} || "$CLIENT_LEFT $CLIENT_TOP" == "$SCREEN_PLACE" ]]
}

xwayland_window_full() {
    local tw
    [[ $(xwayland_geometry) == "1024 768 0 0" ]] || return 1
    screen_shot full-screen
    read -r tw _ _ _ < <(toolbar_box "$SHOT")
    ((tw == 0))
}

# SIGTERM ends a native Wayland run normally: exit 0, the high score stored, no abort at
# exit (the window decorations share fontconfig with the game's text).
case_wayland_sigterm() {
    weston_begin wayland_sigterm
    start_wayland_app "$APP"
    wait_wayland_window
    kill -TERM "$APP_PID"
    wait_app_exit 5 || fail "native Wayland: the program still runs 5 s after SIGTERM"
    ((APP_RC == 0)) || fail "native Wayland, SIGTERM: expected exit code 0, seen $APP_RC"
    [[ $(setting HiScore) == dword:00000000 ]] ||
        fail "native Wayland, SIGTERM: expected \"HiScore\"=dword:00000000 in $SETTINGS"
}

# Without client-side decorations (as under sway, which draws its own) the toplevel tells
# its least and largest size, equal to the window's, so a tiling compositor floats it.
case_wayland_fixed_size() {
    weston_begin wayland_fixed_size
    WAYLAND_DEBUG=client SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR=0 start_wayland_app "$APP"
    local sizes
    sizes() {
        grep -o 'xdg_toplevel@[0-9]*\.set_m[a-z]*_size(800, 629)' "$E2E_OUT/app.stderr" |
            sed 's/.*\.//' | sort -u | tr '\n' ' '
    }
    wait_until 15 eval '[[ $(sizes) == "set_max_size(800, 629) set_min_size(800, 629) " ]]' ||
        fail "native Wayland: expected the toplevel's least and largest size 800 x 629, seen '$(sizes)'"
}

# With neither an X11 nor a Wayland display (a text console, ssh without X forwarding), one
# line on stderr says so and the program ends with status 1 at once, its settings untouched.
case_no_display() {
    e2e_begin no_display
    mkdir -p "$(dirname "$SETTINGS")" "$E2E_TMP/runtime"
    chmod 0700 "$E2E_TMP/runtime"
    printf '[Software\\Korvelt\\Velmora]\n"HiScore"=dword:0000002a\n"WinLeft"=dword:00000064\n' \
        >"$SETTINGS"
    cp -p "$SETTINGS" "$E2E_TMP/settings.before"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$E2E_TMP/home" \
        XDG_CONFIG_HOME="$E2E_TMP/config" XDG_RUNTIME_DIR="$E2E_TMP/runtime" SDL_AUDIODRIVER=dummy \
        "$APP" >"$E2E_OUT/app.stdout" 2>"$E2E_OUT/app.stderr" &
    APP_PID=$!
    # A run nobody can see must not go on; a second is plenty for SDL to find no display.
    wait_app_exit 2 || fail "no display: the program still runs 2 s after start"
    ((APP_RC == 1)) || fail "no display: expected exit code 1, seen $APP_RC"
    local lines
    lines=$(wc -l <"$E2E_OUT/app.stderr")
    ((lines == 1)) || fail "no display: expected one line on stderr, seen $lines"
    grep -q 'DISPLAY is not set' "$E2E_OUT/app.stderr" ||
        fail "no display: the line does not say that DISPLAY is not set"
    cmp -s "$SETTINGS" "$E2E_TMP/settings.before" && [[ ! $SETTINGS -nt $E2E_TMP/settings.before ]] ||
        fail "no display: the settings file changed"
    [[ -z $(find "$(dirname "$SETTINGS")" -newer "$E2E_TMP/settings.before" -print -quit) ]] ||
        fail "no display: something was written beside the settings file"
}

# A message box is up (the settings path is a folder). SIGTERM closes the box and ends the
# program normally; after a kill -9 of the program the box goes too.
case_error_box_signals() {
    e2e_begin error_box_signals
    mkdir -p "$SETTINGS"
    local how box
    for how in TERM KILL; do
        start_app "$APP"
        wait_until 10 has_dialog || fail "settings path is a folder: expected a message box"
        box=$(dialog_windows | head -n1)
        kill -"$how" "$APP_PID"
        wait_app_exit 5 || fail "SIG$how while the box is up: the program still runs 5 s later"
        if [[ $how == TERM ]]; then
            ((APP_RC == 0)) || fail "SIGTERM while the box is up: expected exit code 0, seen $APP_RC"
        fi
        wait_until 5 no_dialog || fail "SIG$how: the message box $box is still shown 5 s later"
    done
}

# A close asked with SIGTERM whose save fails (read-only settings folder) says so on stderr
# and ends: no box waits for a player who may be gone.
case_signalled_close_no_box() {
    e2e_begin signalled_close_no_box
    run_app_unprivileged
    start_app "$APP"
    wait_main_window
    wait_until 5 test -f "$SETTINGS" || fail "no settings file $SETTINGS after start"
    chmod a-w "$(dirname "$SETTINGS")"
    kill -TERM "$APP_PID"
    wait_app_exit 5 || fail "SIGTERM with a read-only settings folder: still running 5 s later"
    ((APP_RC == 0)) || fail "SIGTERM with a read-only settings folder: exit code $APP_RC"
    grep -q "Failed to set data for 'Sound'" "$E2E_OUT/app.stderr" ||
        fail "SIGTERM with a read-only settings folder: the failed save is not on stderr"
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
"case_$CASE"
echo "PASSED: $CASE"
