#!/usr/bin/env bash
# The Windows program under Wine, as a player meets it: its window, the help screen's pixels
# against the Linux build's frame, a game played with the keyboard, full screen in the
# display's 800 x 600 mode and back, Alt+F4, the four values it stored in the registry, and
# the error box for a high score of the wrong type.
# Runs in the caller's Wine set-up (WINEPREFIX) and X display (a window manager running).
# Usage: wine_e2e.sh VELMORA_EXE LINUX_HELP_FRAME.ppm OUTPUT_FOLDER
set -uo pipefail
exe=$1
help_frame=$2
out=$3
mkdir -p "$out"
key='HKCU\Software\Korvelt\Velmora'
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/wait_for.sh"

# The visible top-level window named Velmora of the given client size ("800x629", "800x600"
# or "box").
find_window() {
    local id size
    for id in $(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null); do
        size=$(xdotool getwindowgeometry "$id" | sed -n 's/^ *Geometry: //p')
        if [[ $1 == box ]] && [[ $size != 800x629 ]]; then FOUND=$id && return 0; fi
        if [[ $size == "$1" ]]; then FOUND=$id && return 0; fi
    done
    return 1
}

# Client-area origin on the screen.
origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             END { print x, y }'
}

# The help screen's figures turn and its link's colour pulses with the game's ticks, which a
# player's keys cannot hit to the tick: those two places are blacked out in both pictures.
# Everything else (texts, layout, colours, the frame's place in the window) counts.
still() {
    convert "$1" -fill black -draw 'rectangle 100,80 700,160' -draw 'rectangle 320,566 480,596' \
        "$2"
}

# The drawing surface below the 29 px toolbar equals the reference frame, but for its moving
# parts.
surface_is() {
    local x y
    read -r x y < <(origin "$WINDOW")
    import -silent -window root -crop "800x600+$x+$((y + 29))" +repage "$out/$2.png" 2>/dev/null
    still "$out/$2.png" "$out/$2-still.png"
    [[ $(compare -metric AE "$out/$2-still.png" "$out/reference-still.png" null: 2>&1) == 0 ]]
}

running() { kill -0 "$APP" 2>/dev/null; }

# 1. A first start: the window, the help screen, a game, Alt+F4.
wine reg delete "$key" /f >/dev/null 2>&1
wine "$exe" >"$out/first.log" 2>&1 &
APP=$!
wait_for 30 find_window 800x629 || fail "no 800 x 629 window named Velmora within 30 s"
WINDOW=$FOUND
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowfocus "$WINDOW"
sleep 1
import -silent -window root "$out/title.png"
xdotool key F1
still "$help_frame" "$out/reference-still.png"
wait_for 5 surface_is "$help_frame" help ||
    fail "help screen: $(compare -metric AE "$out/help-still.png" "$out/reference-still.png" null: 2>&1) pixels \
differ from the Linux frame (see $out/help.png)"
xdotool key Escape
xdotool key F2
for move in Left Left Up space Right Right Down space Left Up space; do
    sleep 0.4
    xdotool key "$move"
done
sleep 1
import -silent -window root "$out/playing.png"
# Full screen: the display switches to its 800 x 600 mode, which the window covers; and back.
screen_is() { xrandr | grep -q "current $1 x $2,"; }
covers_screen() { find_window 800x600 && [[ $(origin "$FOUND") == "0 0" ]]; }
read -r screen_w screen_h < <(xrandr | sed -n 's/.*current \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')
xdotool key alt+Return
wait_for 10 screen_is 800 600 || fail "Alt+Enter: the display is not at 800 x 600: $(xrandr | head -1)"
wait_for 10 covers_screen || fail "Alt+Enter: no 800 x 600 window at the screen's corner"
import -silent -window root "$out/full_screen.png"
xdotool key alt+Return
wait_for 10 screen_is "$screen_w" "$screen_h" || fail "Alt+Enter again: the display's mode is not given back"
wait_for 10 find_window 800x629 || fail "Alt+Enter again: the window is not back at 800 x 629"
xdotool key alt+F4
wait_for 10 bash -c "! kill -0 $APP 2>/dev/null" || fail "Alt+F4: the program still runs 10 s later"
wait "$APP"
status=$?
((status == 0)) || fail "Alt+F4: exit status $status"
wine reg query "$key" >"$out/values.txt" 2>&1
for name in HiScore Sound WinLeft WinTop; do
    grep -q "^ *$name *REG_DWORD" "$out/values.txt" || fail "no REG_DWORD $name: $(cat "$out/values.txt")"
done
echo "stored: $(grep -o '[A-Za-z]* *REG_DWORD *0x[0-9a-f]*' "$out/values.txt" | tr -s ' ' | paste -sd ';')"

# 2. A high score stored as text: the error box, with the store's message. "1" takes four bytes
# in UTF-16 with its end, as a DWORD does: only its type is wrong.
wine reg add "$key" /v HiScore /t REG_SZ /d 1 /f >/dev/null 2>&1
wine "$exe" >"$out/wrong_type.log" 2>&1 &
APP=$!
wait_for 30 find_window box || fail "REG_SZ HiScore: no error box within 30 s"
import -silent -window root "$out/error_box.png"
grep -q "Invalid data type for 'HiScore'" "$out/wrong_type.log" ||
    fail "REG_SZ HiScore: expected \"Invalid data type for 'HiScore'\", seen: $(cat "$out/wrong_type.log")"
xdotool windowactivate --sync "$FOUND" >/dev/null 2>&1
xdotool key Return
wait_for 10 find_window 800x629 && xdotool windowactivate --sync "$FOUND" key alt+F4 >/dev/null 2>&1
wait_for 10 bash -c "! kill -0 $APP 2>/dev/null" || { kill "$APP"; fail "the program did not end after the box"; }
echo "error box shown for a REG_SZ HiScore"
