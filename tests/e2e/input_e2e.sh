#!/usr/bin/env bash
# End-to-end cases of the keyboard as a player uses it: quick taps, keys with no code of
# their own, and a French layout. The real velmora on a private Xvfb with no window manager.
# Usage: input_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"

# The bottom row of the well (surface y 545 to 569): anything but black ground and the dots
# of empty cells means a piece lies there.
bottom_row_filled() {
    shot bottom
    [[ $(nonblack_box "$SHOT" 250x25+30+574 -fill black -opaque '#444444') != "0 0 0 0" ]]
}

# A press and release a few milliseconds apart, far shorter than the 50 ms between two
# reads of the keys, moves the piece exactly one cell each time.
case_tap_moves() {
    start_app "$APP"
    wait_main_window
    start_game
    local w0 x0 key step
    read -r w0 _ x0 _ < <(piece_box "$SHOT")
    for key in Left Right Right Left; do
        xdotool key "$key"
        wait_until 2 piece_left_edge_differs_from "$x0" ||
            fail "tapping $key: the piece stayed at client x $x0"
        # A later frame must not show a second move.
        sleep 0.3
        shot settled
        read -r PIECE_W _ PIECE_X _ < <(piece_box "$SHOT")
        ((PIECE_W == w0)) || fail "tapping $key: the piece's width changed from $w0 to $PIECE_W"
        if [[ $key == Left ]]; then step=$((x0 - PIECE_X)); else step=$((PIECE_X - x0)); fi
        ((step == 25)) || fail "tapping $key: expected one 25 px cell $key, seen x $x0 -> $PIECE_X"
        x0=$PIECE_X
    done
}

# A tap while help is shown closes help (any key does) but is not kept to move the piece
# once the game runs again.
case_tap_in_help() {
    start_app "$APP"
    wait_main_window
    start_game
    local x0
    read -r _ _ x0 _ < <(piece_box "$SHOT")
    xdotool key F1
    wait_until 3 help_shown || fail "F1: no help screen"
    # Released at once, so no tick can see it held: only a kept tap could move the piece.
    xdotool key --delay 0 Left
    wait_until 3 playing_shown || fail "Left in help: the help screen did not close"
    sleep 0.4
    shot after-help
    local x
    read -r _ _ x _ < <(piece_box "$SHOT")
    ((x == x0)) || fail "the Left that closed help also moved the piece: x $x0 -> $x"
}

# A tap while the game is paused is not kept for when it runs again.
case_tap_in_pause() {
    start_app "$APP"
    wait_main_window
    start_game
    local x0 x
    read -r _ _ x0 _ < <(piece_box "$SHOT")
    xdotool key ctrl+p
    sleep 0.3
    xdotool key --delay 0 Left
    sleep 0.2
    xdotool key ctrl+p
    shot resumed
    wait_changed_surface 3 "$SHOT" running || fail "the game did not run again after Ctrl+P"
    sleep 0.3
    shot after-pause
    read -r _ _ x _ < <(piece_box "$SHOT")
    ((x == x0)) || fail "a Left tapped while paused moved the piece once resumed: x $x0 -> $x"
}

# A key SDL knows but that has no code of its own (a media key) does what any key does:
# it closes help.
case_media_key_closes_help() {
    start_app "$APP"
    wait_main_window
    start_game
    xdotool key F1
    wait_until 3 help_shown || fail "F1: no help screen"
    xdotool key XF86AudioMute
    wait_until 3 playing_shown || fail "XF86AudioMute in help: the help screen did not close"
}

# On a French keyboard, the key labelled M drops the piece; the key at the US place of M
# (labelled ",") does not.
case_french_layout_drop() {
    command -v setxkbmap >/dev/null || e2e_skip "setxkbmap is not installed"
    setxkbmap fr || fail "setxkbmap fr failed"
    start_app "$APP"
    wait_main_window
    start_game
    hold_key comma
    sleep 0.5
    bottom_row_filled && fail "holding the key labelled \",\" dropped the piece"
    hold_key m
    wait_until 2 bottom_row_filled || fail "holding the key labelled M did not drop the piece"
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
e2e_begin "$CASE"
"case_$CASE"
echo "PASSED: $CASE"
