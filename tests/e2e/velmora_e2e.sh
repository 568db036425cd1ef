#!/usr/bin/env bash
# End-to-end cases of the real velmora on a private Xvfb with no window manager.
# Usage: velmora_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"

TOOLBAR='192,220,192'
# Left edges of the six buttons, each 23 x 22 px, 2 px below the toolbar's top.
BUTTON_LEFTS=(9 32 55 78 101 773)
HELP_BUTTON_CENTRE=(112 13)

window_geometry() {
    xwininfo -id "$MAIN_WINDOW" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h, x, y }'
}

# Pixels of a button that are not the toolbar's colour: its glyph.
glyph_pixels() {
    convert "$1" -crop "23x22+$2+2" +repage -depth 8 txt:- | grep -vc -e '^#' -e '#C0DCC0'
}

region_diff() {
    compare -metric AE -extract "$1" "$2" "$3" null: 2>&1
}

pause_glyph_differs_from() {
    shot pause-glyph
    [[ $(region_diff 23x22+32+2 "$1" "$SHOT") != 0 ]]
}

# Ctrl+P, then waits until the Pause button's glyph differs from the given shot's.
toggle_pause() {
    xdotool key ctrl+p
    wait_until 3 pause_glyph_differs_from "$1" ||
        fail "the Pause button's glyph did not change within 3 s of Ctrl+P"
}

case_start_window() {
    start_app "$APP"
    wait_main_window
    local w h x y
    read -r w h x y < <(window_geometry)
    [[ "$w x $h" == "800 x 629" ]] || fail "client size: expected 800 x 629, seen $w x $h"

    shot start
    local first=$SHOT point seen
    # The separators, the strip's top and bottom rows and the right end beside Exit.
    for point in "4 14" "126 14" "400 0" "400 28" "737 14" "770 14" "798 14"; do
        seen=$(pixel "$first" "${point% *}" "${point#* }")
        [[ $seen == "$TOOLBAR" ]] || fail "toolbar at client ($point): expected $TOOLBAR, seen $seen"
    done
    local left count
    for left in "${BUTTON_LEFTS[@]}"; do
        count=$(glyph_pixels "$first" "$left")
        ((count >= 30)) ||
            fail "button at client x $left: expected a glyph (>= 30 pixels not of the toolbar's \
colour), seen $count"
    done

    wait_changed_surface 3 "$first" title ||
        fail "title screen: expected the drawing surface to change within 3 s, it stood still"

    seen=$(setting HiScore)
    [[ $seen == "dword:00000000" ]] ||
        fail "first start: expected \"HiScore\"=dword:00000000 in $SETTINGS, seen '$seen'"
}

case_piece_moves() {
    start_app "$APP"
    wait_main_window
    start_game
    local w0 x0 key step
    read -r w0 _ x0 _ < <(piece_box "$SHOT")
    # Left, then Right back: each hold lasts a few ticks and must move whole 25 px cells.
    for key in Left Right; do
        hold_key "$key"
        wait_until 2 piece_left_edge_differs_from "$x0" ||
            fail "holding $key: the piece stayed at client x $x0"
        ((PIECE_W == w0)) || fail "holding $key: the piece's width changed from $w0 to $PIECE_W"
        if [[ $key == Left ]]; then step=$((x0 - PIECE_X)); else step=$((PIECE_X - x0)); fi
        ((step > 0 && step % 25 == 0)) ||
            fail "holding $key: expected a move $key by whole 25 px cells, seen x $x0 -> $PIECE_X"
        x0=$PIECE_X
    done
}

case_pause() {
    start_app "$APP"
    wait_main_window
    shot running
    toggle_pause "$SHOT"
    shot paused
    local frozen=$SHOT diff
    sleep 0.5
    shot paused-later
    diff=$(surface_diff "$frozen" "$SHOT")
    [[ $diff == 0 ]] || fail "paused: expected two frames 500 ms apart to be equal, $diff pixels differ"
    toggle_pause "$SHOT"
    wait_changed_surface 3 "$SHOT" resumed ||
        fail "after the second Ctrl+P: expected the title screen to move again within 3 s"
}

# Help is opened and closed twice from a running game: with F1 and Escape, then with two
# clicks on the Help button.
case_help_toggles() {
    start_app "$APP"
    wait_main_window
    start_game
    local way w h x y
    for way in keys button; do
        if [[ $way == keys ]]; then xdotool key F1; else click_client "${HELP_BUTTON_CENTRE[@]}"; fi
        wait_until 3 help_shown ||
            fail "help by $way: expected the yellow heading in client $HEADING_BAND and no well"
        read -r w h x y < <(yellow_box "$SHOT" "$HEADING_BAND")
        ((w >= 60 && h >= 8 && h <= 21)) ||
            fail "help by $way: heading box ${w}x$h at ($x, $y) is no heading line"
        (((2 * x + w - 800) ** 2 <= 16)) ||
            fail "help by $way: heading spans x $x..$((x + w - 1)), expected it centred on x 400"

        if [[ $way == keys ]]; then xdotool key Escape; else click_client "${HELP_BUTTON_CENTRE[@]}"; fi
        wait_until 3 playing_shown ||
            fail "help by $way: expected the game's well frame back and the heading gone after \
closing, seen pixel (25, 329) = $(pixel "$SHOT" 25 329)"
    done
}

case_close_saves() {
    start_app "$APP"
    wait_main_window
    local w h x y seen expected
    read -r w h x y < <(window_geometry)
    xdotool key alt+F4
    wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
    ((APP_RC == 0)) || fail "Alt+F4: expected exit code 0, seen $APP_RC"
    for expected in "Sound dword:00000001" "WinLeft $(dword "$x")" "WinTop $(dword "$y")"; do
        seen=$(setting "${expected% *}")
        [[ $seen == "${expected#* }" ]] ||
            fail "after closing at ($x, $y): expected \"${expected% *}\"=${expected#* }, seen '$seen'"
    done
}

# A stored position, partly off the screen, and sound off are applied and written back as
# they were.
case_stored_settings() {
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"HiScore"=dword:0000002a\n"Sound"=dword:00000000\n"WinLeft"=%s\n"WinTop"=%s\n' \
        "$(dword -100)" "$(dword 40)" >"$SETTINGS"
    start_app "$APP"
    wait_main_window
    local w h x y seen expected
    read -r w h x y < <(window_geometry)
    [[ "$x $y" == "-100 40" ]] || fail "stored position: expected the window at (-100, 40), seen ($x, $y)"
    xdotool key alt+F4
    wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
    for expected in "HiScore dword:0000002a" "Sound dword:00000000" "WinLeft dword:ffffff9c" \
        "WinTop dword:00000028"; do
        seen=$(setting "${expected% *}")
        [[ $seen == "${expected#* }" ]] ||
            fail "after closing: expected \"${expected% *}\"=${expected#* }, seen '$seen'"
    done
}

# A "HiScore" stored as text is reported at start in a message box; once it is dismissed the
# game runs as usual.
hiscore_string() {
    local text=$1 message=$2
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"HiScore"="%s"\n' "$text" >"$SETTINGS"
    start_app "$APP"
    wait_until 10 grep -sqxF "Velmora: $message" "$E2E_OUT/app.stderr" ||
        fail "HiScore=\"$text\": expected \"Velmora: $message\" on stderr within 10 s"
    wait_until 10 has_dialog || fail "HiScore=\"$text\": expected a message box within 10 s"
    dismiss_dialog
    wait_main_window
    shot after-error
    wait_changed_surface 3 "$SHOT" title ||
        fail "HiScore=\"$text\": after the message box the title screen stood still for 3 s"
}

case_hiscore_string_long() {
    # Three characters are 8 bytes as UTF-16 with the terminator: longer than the 4 asked for.
    hiscore_string abc "Failed to get data for 'HiScore': $SETTINGS"
}

case_hiscore_string_short() {
    hiscore_string a "Invalid data type for 'HiScore': $SETTINGS"
}

# The settings folder turns read-only while the game runs: closing reports the refused write
# and still ends the program.
case_store_error_on_close() {
    run_app_unprivileged
    start_app "$APP"
    wait_main_window
    wait_until 5 test -f "$SETTINGS" || fail "no settings file $SETTINGS after start"
    chmod a-w "$(dirname "$SETTINGS")"
    xdotool key alt+F4
    # The stated text, then the folder and the reason.
    local message="Failed to set data for 'Sound': $(dirname "$SETTINGS"): no permission"
    wait_until 10 grep -sqxF "Velmora: $message" "$E2E_OUT/app.stderr" ||
        fail "read-only settings folder: expected \"Velmora: $message\" on stderr within 10 s"
    wait_until 10 has_dialog || fail "read-only settings folder: expected a message box"
    dismiss_dialog
    wait_app_exit 5 || fail "read-only settings folder: the program still runs 5 s after the box"
    ((APP_RC == 0)) || fail "read-only settings folder: expected exit code 0, seen $APP_RC"
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
e2e_begin "$CASE"
"case_$CASE"
echo "PASSED: $CASE"
