#!/usr/bin/env bash
# After long runs of frames sent only in their changed parts, or not sent at all because they
# did not change, the real window must show exactly the last frame drawn. Each check stills
# the picture (pause, or the "Game Over" wait), takes a screenshot, then has the window sent
# the whole last frame (an unmap and map makes the X server ask for a repaint, which sends
# the frame whole) and compares the two.
# Usage: present_changed_e2e.sh <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

APP=${1:?path to velmora}
source "$(dirname "$0")/x_session.sh"

# The message box of "Game Over": left of its text, in the box's colour.
MESSAGE_BOX='0,120,80'
message_shown() {
    shot message
    [[ $(pixel "$SHOT" 40 299) == "$MESSAGE_BOX" && $(pixel "$SHOT" 25 329) == "$WELL_FRAME" ]]
}

still_frame() {
    local a
    shot still-a
    a=$SHOT
    sleep 0.6
    shot still-b
    [[ $(surface_diff "$a" "$SHOT") == 0 ]]
}

# Compares the window as it stands with the whole last frame sent again.
same_as_whole_frame() {
    local what=$1 partial whole diff
    wait_until 5 still_frame || fail "$what: the picture does not stand still"
    shot "$what-after-partial-sends"
    partial=$SHOT
    xdotool windowunmap --sync "$MAIN_WINDOW"
    xdotool windowmap --sync "$MAIN_WINDOW"
    sleep 0.5
    shot "$what-sent-whole"
    whole=$SHOT
    diff=$(surface_diff "$partial" "$whole")
    [[ $diff == 0 ]] || fail "$what: $diff pixels of the window differ from the whole frame"
    focus "$MAIN_WINDOW"
}

e2e_begin present_changed
start_app "$APP"
wait_main_window

# The title screen animates every tick: only its moving parts are sent.
sleep 3
shot title
xdotool key ctrl+p
same_as_whole_frame title
xdotool key ctrl+p

# A game: moves, turns and drops, with many unchanged ticks between them.
xdotool key F2
wait_until 5 piece_shown || fail "no falling piece within 5 s of F2"
for key in Left Up Right Right Down Left space Left Left Up space Right Right Right space; do
    hold_key "$key"
    sleep 0.4
done
xdotool key ctrl+p
same_as_whole_frame game
xdotool key ctrl+p

# Drops until the game ends; its wait sends nothing at all.
for _ in $(seq 60); do
    hold_key space
    sleep 0.3
    message_shown && break
done
message_shown || fail "no \"Game Over\" after 60 drops"
sleep 2
same_as_whole_frame game-over
exit 0
