#!/usr/bin/env bash
# End-to-end cases of the main window's modes on real desktop stacks: an Xorg server with
# the dummy video driver (with and without an 800 x 600 mode) under openbox, a 3840 x 2160
# Xorg screen, and a bare Xvfb with no window manager.
# Usage: desktop_stacks_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"
source "$(dirname "$0")/xorg_session.sh"

TOOLBAR='192,220,192'
# The well frame's grey in full screen, where colours have 16-bit precision.
FULL_SCREEN_WELL_FRAME='165,162,165'

# Windows titled "Velmora" at any depth: a window manager reparents them into its frames.
velmora_windows() {
    xwininfo -root -tree 2>/dev/null |
        awk '$2 == "\"Velmora\":" { cls = ($3 ~ /^\("/) ? $3 : ""; gsub(/[("]/, "", cls); print $1, cls }'
}

# "width height left top" of the main window's client area on the root.
window_geometry() {
    xwininfo -id "$MAIN_WINDOW" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h, x, y }'
}

screen_size() {
    xdpyinfo | awk '/dimensions:/ { print $2; exit }'
}

geometry_is() {
    [[ $(window_geometry) == "$1" ]]
}

root_shot() {
    SHOTS=$((SHOTS + 1))
    SHOT=$(printf '%s/%02d-%s.png' "$E2E_OUT" "$SHOTS" "$1")
    import -window root "$SHOT" 2>/dev/null || fail "screenshot of the root window failed"
}

# Alt+Enter with the keyboard focus on the main window (a window manager may hand the focus
# on while a window changes its mode).
toggle_full_screen() {
    focus "$MAIN_WINDOW"
    xdotool key alt+Return
}

# The playing screen in the window: F2 and a piece in the well.
start_game() {
    xdotool key F2
    wait_until 5 piece_shown || fail "no falling piece in the empty well within 5 s of F2"
}

# Into full screen and back, n times; after each trip the window must come back to exactly
# the place and size it had.
round_trips() {
    local n=$1 full=$2 before seen i
    before=$(window_geometry)
    for ((i = 1; i <= n; i++)); do
        toggle_full_screen
        wait_until 5 geometry_is "$full" ||
            fail "trip $i: expected the window full screen ($full), seen $(window_geometry)"
        toggle_full_screen
        # The window manager may move a restored window late; the place must settle back.
        wait_until 3 geometry_is "$before" ||
            fail "trip $i: expected the window back at ($before), seen ($(window_geometry))"
        sleep 0.3
        seen=$(window_geometry)
        [[ $seen == "$before" ]] || fail "trip $i: the window moved after its return: $before -> $seen"
    done
}

# Full screen on a screen with an 800 x 600 mode: the screen switches to it and back.
case_full_screen_exclusive() {
    e2e_begin_xorg "$CASE" 1920x1080 800x600
    start_openbox
    start_app "$APP"
    wait_main_window
    local before
    before=$(window_geometry)
    toggle_full_screen
    wait_until 5 geometry_is "800 600 0 0" ||
        fail "expected the window at 800 x 600 on the whole screen, seen $(window_geometry)"
    [[ $(screen_size) == 800x600 ]] || fail "expected an 800 x 600 screen, seen $(screen_size)"
    has_dialog && fail "an error box came up"
    toggle_full_screen
    wait_until 5 geometry_is "$before" || fail "expected the window back at $before, seen $(window_geometry)"
    [[ $(screen_size) == 1920x1080 ]] || fail "expected the screen back at 1920 x 1080, seen $(screen_size)"
}

# Full screen without an 800 x 600 mode: no mode change, the frame scaled by 1.8 to
# 1440 x 1080 and centred on black, no error box.
case_full_screen_scaled() {
    e2e_begin_xorg "$CASE" 1920x1080
    start_openbox
    start_app "$APP"
    wait_main_window
    start_game
    toggle_full_screen
    wait_until 5 geometry_is "1920 1080 0 0" ||
        fail "expected the window on the whole 1920 x 1080 screen, seen $(window_geometry)"
    [[ $(screen_size) == 1920x1080 ]] || fail "the screen mode changed to $(screen_size)"
    has_dialog && fail "an error box came up"
    sleep 0.5
    root_shot scaled
    local w h x y seen
    # Black bars of 240 px left and right.
    read -r w h x y < <(nonblack_box "$SHOT" 240x1080+0+0)
    ((w == 0)) || fail "left bar: expected black, seen something at $w x $h + $x + $y"
    read -r w h x y < <(nonblack_box "$SHOT" 240x1080+1680+0)
    ((w == 0)) || fail "right bar: expected black, seen something at $w x $h + $x + $y"
    # The well's frame bars (surface x 20 to 29 and 280 to 289) land at 240 + 1.8 x.
    for point in "285 600" "753 600"; do
        seen=$(pixel "$SHOT" "${point% *}" "${point#* }")
        [[ $seen == "$FULL_SCREEN_WELL_FRAME" ]] ||
            fail "well frame at screen ($point): expected $FULL_SCREEN_WELL_FRAME, seen $seen"
    done
    # The picture panel reaches near the right edge of the 4:3 frame, not past it.
    read -r w h x y < <(nonblack_box "$SHOT" 1440x1080+240+0)
    ((x + w > 1500 && x + w <= 1680)) || fail "frame contents end at x $((x + w)), expected 1500..1680"
}

# Ten trips under openbox, with the mode switch to 800 x 600 moving everything around.
case_drift_openbox() {
    e2e_begin_xorg "$CASE" 1920x1080 800x600
    start_openbox
    start_app "$APP"
    wait_main_window
    round_trips 10 "800 600 0 0"
}

# Ten trips on a bare Xvfb with no window manager (scaled full screen).
case_drift_bare() {
    e2e_begin "$CASE"
    start_app "$APP"
    wait_main_window
    round_trips 10 "1024 768 0 0"
}

# A 3840 x 2160 screen whose desktop says Xft.dpi 192: the window opens at 2x with a 2x
# toolbar whose buttons answer at 2x; Ctrl+Plus grows it to 3x without closing the help
# screen; the zoom is stored at close.
case_zoom() {
    e2e_begin_xorg "$CASE" 3840x2160
    start_openbox
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192
" || fail "could not set the X resources"
    start_app "$APP"
    wait_main_window
    local seen
    wait_until 5 geometry_is_size "1600 1258" ||
        fail "expected a 2x window of 1600 x 1258, seen $(window_geometry)"
    shot zoom2
    for point in "8 28" "252 28" "800 0" "800 57" "1596 28"; do
        seen=$(pixel "$SHOT" "${point% *}" "${point#* }")
        [[ $seen == "$TOOLBAR" ]] || fail "2x toolbar at client ($point): expected $TOOLBAR, seen $seen"
    done
    # The Help button (x 101 to 123 at 1x) at 2x: its middle is at (224, 26).
    click_client 224 26
    wait_until 5 zoomed_help_shown 2 || fail "the Help button at 2x did not show the help screen"
    focus "$MAIN_WINDOW"
    xdotool key ctrl+plus
    wait_until 5 geometry_is_size "2400 1887" ||
        fail "Ctrl+Plus: expected a 3x window of 2400 x 1887, seen $(window_geometry)"
    sleep 0.5
    zoomed_help_shown 3 || fail "Ctrl+Plus closed the help screen"
    xdotool key alt+F4
    wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
    [[ $(setting Zoom) == dword:00000003 ]] || fail "expected \"Zoom\"=dword:00000003, seen '$(setting Zoom)'"
}

geometry_is_size() {
    local w h x y
    read -r w h x y < <(window_geometry)
    [[ "$w $h" == "$1" ]]
}

# The help screen's yellow "Description" heading at the given zoom (at 1x a 120 x 21 band
# from surface (340, 20)).
zoomed_help_shown() {
    local z=$1
    shot "help-${z}x"
    [[ $(yellow_box "$SHOT" "$((120 * z))x$((21 * z))+$((340 * z))+$(((29 + 20) * z))") != "0 0 0 0" ]]
}

# The stored place is the outer frame's: under openbox a window opened at a stored place has
# its frame there, stores the same place at close and opens there again.
case_restart_place_openbox() {
    e2e_begin_xorg "$CASE" 1920x1080
    start_openbox
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"WinLeft"=%s\n"WinTop"=%s\n' "$(dword 300)" "$(dword 200)" \
        >"$SETTINGS"
    local run
    for run in 1 2; do
        start_app "$APP"
        wait_main_window
        wait_until 5 frame_is_at 300 200 ||
            fail "run $run: expected the outer frame at (300, 200), seen $(window_geometry) with frame extents $(frame_extents)"
        sleep 0.3
        frame_is_at 300 200 || fail "run $run: the window moved after it was placed: $(window_geometry)"
        focus "$MAIN_WINDOW"
        xdotool key alt+F4
        wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
        [[ $(setting WinLeft) == "$(dword 300)" && $(setting WinTop) == "$(dword 200)" ]] ||
            fail "run $run: expected WinLeft, WinTop $(dword 300), $(dword 200) stored, seen $(setting WinLeft), $(setting WinTop)"
    done
}

# The window manager's frame: "left right top bottom".
frame_extents() {
    xprop -id "$MAIN_WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,
}

# The client area sits at the given outer frame place plus the frame's left and top.
frame_is_at() {
    local left top w h x y
    read -r left _ top _ < <(frame_extents)
    [[ -n $left ]] || return 1
    read -r w h x y < <(window_geometry)
    ((x - left == $1 && y - top == $2))
}

# Settings holding a place for the outer frame (and nothing else).
store_place() {
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"WinLeft"=%s\n"WinTop"=%s\n' "$(dword "$1")" "$(dword "$2")" \
        >"$SETTINGS"
}

expect_setting() {
    local seen
    seen=$(setting "$1")
    [[ $seen == "$2" ]] || fail "$3: expected \"$1\"=$2, seen '$seen'; the file holds: $(tr -d '\r' <"$SETTINGS")"
}

# Closing in full screen, with Alt+F4 and with a hang-up, stores the sound choice, the zoom,
# and the place the window stood at before full screen (a switched 800 x 600 mode meanwhile).
case_close_full_screen() {
    e2e_begin_xorg "$CASE" 1920x1080 800x600
    start_openbox
    store_place 300 200
    local run how sound
    for run in 1 2; do
        start_app "$APP"
        wait_main_window
        wait_until 5 frame_is_at 300 200 || fail "run $run: the window did not open at (300, 200)"
        focus "$MAIN_WINDOW"
        xdotool key ctrl+s
        sleep 0.3
        toggle_full_screen
        wait_until 5 geometry_is "800 600 0 0" ||
            fail "run $run: expected full screen at 800 x 600, seen $(window_geometry)"
        if ((run == 1)); then
            how="Alt+F4 in full screen"
            sound=dword:00000000
            xdotool key alt+F4
        else
            how="SIGHUP in full screen"
            sound=dword:00000001
            kill -HUP "$APP_PID"
        fi
        wait_app_exit 5 || fail "$how: the program still runs 5 s later"
        ((APP_RC == 0)) || fail "$how: expected exit code 0, seen $APP_RC"
        [[ $(screen_size) == 1920x1080 ]] || fail "$how: the screen stayed at $(screen_size)"
        expect_setting Sound "$sound" "$how"
        expect_setting Zoom dword:00000001 "$how"
        expect_setting WinLeft "$(dword 300)" "$how"
        expect_setting WinTop "$(dword 200)" "$how"
    done
}

# Two 1024 x 768 monitors side by side, each with an 800 x 600 mode: full screen and back on
# each leaves both monitors as they were, covers the window's own monitor, and the game
# goes on.
monitors_are() {
    [[ $(xrandr 2>/dev/null | awk '$2 == "connected" { print $1, ($3 == "primary" ? $4 : $3) }' |
        tr '\n' ' ') == "$1" ]]
}

case_two_monitors() {
    command -v xrandr >/dev/null || e2e_skip "xrandr is not installed"
    e2e_begin_xorg "$CASE" 2048x768 1024x768 800x600
    xrandr --addmode DUMMY1 1024x768 && xrandr --addmode DUMMY1 800x600 &&
        xrandr --fb 2048x768 --output DUMMY0 --mode 1024x768 --pos 0x0 \
            --output DUMMY1 --mode 1024x768 --pos 1024x0 ||
        fail "could not set up two monitors with xrandr"
    local both="DUMMY0 1024x768+0+0 DUMMY1 1024x768+1024+0 "
    monitors_are "$both" || fail "expected two monitors ($both), seen $(xrandr | grep ' connected')"
    start_openbox
    local left monitor before
    for left in 100 1124; do
        monitor=$((left / 1024 * 1024))
        store_place "$left" 60
        start_app "$APP"
        wait_main_window
        wait_until 5 frame_is_at "$left" 60 || fail "the window did not open at ($left, 60)"
        before=$(window_geometry)
        toggle_full_screen
        wait_until 5 geometry_is "1024 768 $monitor 0" ||
            fail "monitor at x $monitor: expected the window over it, seen $(window_geometry)"
        monitors_are "$both" || fail "full screen on x $monitor changed the monitors: $(xrandr | grep ' connected')"
        toggle_full_screen
        wait_until 5 geometry_is "$before" ||
            fail "monitor at x $monitor: expected the window back at ($before), seen $(window_geometry)"
        app_running || fail "monitor at x $monitor: the program ended: $(tail -n 3 "$E2E_OUT/app.stderr")"
        monitors_are "$both" || fail "leaving full screen on x $monitor changed the monitors: $(xrandr | grep ' connected')"
        [[ $(screen_size) == 2048x768 ]] || fail "the screen is $(screen_size), not 2048 x 768"
        focus "$MAIN_WINDOW"
        xdotool key alt+F4
        wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
        ((APP_RC == 0)) || fail "Alt+F4 on x $monitor: expected exit code 0, seen $APP_RC"
        expect_setting WinLeft "$(dword "$left")" "monitor at x $monitor"
    done
}

# A stored place that shows only 24 px of the frame on a 1024-wide screen comes back whole on
# it, title bar and all; one that shows most of the window stays as it is.
case_barely_on_screen() {
    e2e_begin_xorg "$CASE" 1024x768
    start_openbox
    store_place 1000 100
    start_app "$APP"
    wait_main_window
    wait_until 5 frame_extents_known || fail "openbox told no frame extents"
    # Moved in until the frame is whole on the screen, staying near its right edge.
    wait_until 5 frame_within 1010 1024 100 ||
        fail "expected the whole frame on the screen near its right edge, seen $(window_geometry) with frame extents $(frame_extents)"
    focus "$MAIN_WINDOW"
    xdotool key alt+F4
    wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
    store_place 150 -10
    start_app "$APP"
    wait_main_window
    wait_until 5 frame_is_at 150 0 || fail "expected the title bar moved onto the screen at (150, 0), seen $(window_geometry)"
}

frame_extents_known() {
    [[ -n $(frame_extents) ]]
}

# The outer frame's right edge lies between the given bounds, its top at the given row, and
# its left edge on the screen.
frame_within() {
    local left right top w h x y
    read -r left right top _ < <(frame_extents)
    [[ -n $left ]] || return 1
    read -r w h x y < <(window_geometry)
    ((x - left >= 0 && x + w + right >= $1 && x + w + right <= $2 && y - top == $3))
}

# Glyph pixels (not the toolbar's colour) on the button whose left edge is at client x.
glyph_pixels_at() {
    convert "$1" -crop "23x22+$2+2" +repage -depth 8 txt:- | grep -vc -e '^#' -e '#C0DCC0'
}

# A size the game did not ask for, as a tiling or maximising window manager gives (here set
# straight on a bare X server; openbox keeps a fixed-size window's size even in its own full
# screen): the toolbar spans the window with Exit at its right end, the frame fills the rest
# at the largest 4:3 size on black, nothing of the old picture stays; back at the window's
# own size all is as before; and Exit at the right end closes the game.
# A 1024 x 768 client area the window did not ask for, in the screenshot $SHOT: the toolbar
# across its width with Exit at the right end, and below it the frame whole at the largest
# 4:3 size, 985 x 739 at x 19, on black with nothing of an earlier frame beside it.
expect_fitted_1024x768() {
    local w h x y seen
    for x in 5 900 1019; do
        seen=$(pixel "$SHOT" "$x" 1)
        [[ $seen == "$TOOLBAR" ]] || fail "toolbar at client ($x, 1): expected $TOOLBAR, seen $seen"
    done
    (($(glyph_pixels_at "$SHOT" $((1024 - 27))) >= 30)) || fail "no Exit glyph at the toolbar's right end"
    # Below the 29 px strip: 1024 x 739, the frame 985 x 739 at x 19, black either side.
    read -r w h x y < <(nonblack_box "$SHOT" 17x739+0+29)
    ((w == 0)) || fail "left of the frame: expected black, seen something at $w x $h + $x + $y"
    read -r w h x y < <(nonblack_box "$SHOT" 17x739+1007+29)
    ((w == 0)) || fail "right of the frame: expected black, seen something at $w x $h + $x + $y"
    # The lowest line of every screen (the title's version, the playing screen's panel)
    # reaches below row 700 only when the frame is scaled; what reaches the right edge
    # depends on where the title's figures happen to fall.
    read -r w h x y < <(nonblack_box "$SHOT" 985x739+19+29)
    ((y + h > 700)) || fail "the frame is not scaled to fill: contents end at ($((x + w)), $((y + h)))"
}

case_imposed_size() {
    e2e_begin "$CASE"
    start_app "$APP"
    wait_main_window
    xdotool windowmove "$MAIN_WINDOW" 0 0 windowsize "$MAIN_WINDOW" 1024 768
    wait_until 5 geometry_is "1024 768 0 0" || fail "expected the window at 1024 x 768, seen $(window_geometry)"
    sleep 0.7
    shot imposed
    expect_fitted_1024x768
    xdotool windowsize "$MAIN_WINDOW" 800 629
    wait_until 5 geometry_is "800 629 0 0" || fail "expected the window back at 800 x 629, seen $(window_geometry)"
    sleep 0.5
    shot back
    (($(glyph_pixels_at "$SHOT" 773) >= 30)) || fail "back at its own size: no Exit glyph at client x 773"
    xdotool windowsize "$MAIN_WINDOW" 1024 768
    wait_until 5 geometry_is "1024 768 0 0" || fail "1024 x 768 again: seen $(window_geometry)"
    sleep 0.5
    click_client $((1024 - 27 + 11)) 13
    wait_app_exit 5 || fail "Exit at the toolbar's right end did not close the game"
    ((APP_RC == 0)) || fail "Exit: expected exit code 0, seen $APP_RC"
}

# Full screen set by the window manager, not by the game (i3's "fullscreen enable", as
# xfwm4's Alt+F11 does too): the frame fills the monitor as above, and taking it away gives
# the window back at its own size and place, drawn whole.
case_wm_full_screen() {
    e2e_begin_xorg "$CASE" 1024x768
    start_i3
    start_app "$APP"
    wait_main_window
    local before
    wait_until 5 geometry_is "800 629 $(window_geometry | cut -d' ' -f3-)" ||
        fail "i3 did not float the window at its own size: seen $(window_geometry)"
    before=$(window_geometry)
    start_game
    i3-msg -q "[id=$MAIN_WINDOW] fullscreen enable" || fail "i3 refused to make the window full screen"
    wait_until 5 geometry_is "1024 768 0 0" ||
        fail "expected the window manager's full screen at 1024 x 768, seen $(window_geometry)"
    sleep 0.7
    shot wm_full_screen
    expect_fitted_1024x768
    i3-msg -q "[id=$MAIN_WINDOW] fullscreen disable" || fail "i3 refused to end the full screen"
    wait_until 5 geometry_is "$before" || fail "expected the window back at ($before), seen ($(window_geometry))"
    sleep 0.5
    shot back
    (($(glyph_pixels_at "$SHOT" 773) >= 30)) || fail "back at its own size: no Exit glyph at client x 773"
    piece_shown || fail "back at its own size: no falling piece in the well"
    focus "$MAIN_WINDOW"
    xdotool key alt+F4
    wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
    ((APP_RC == 0)) || fail "Alt+F4: expected exit code 0, seen $APP_RC"
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
"case_$CASE"
echo "PASSED: $CASE"
