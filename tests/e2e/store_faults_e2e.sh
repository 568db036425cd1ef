#!/usr/bin/env bash
# End-to-end cases of the session ending under the game and of a settings file that another
# program holds or that is no file: the real velmora on a private Xvfb.
# Usage: store_faults_e2e.sh <case> <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

CASE=${1:?case name}
APP=${2:?path to velmora}
source "$(dirname "$0")/x_session.sh"

LOCK_PID=""

# A stored high score of -1, so the running game's score of 0 beats it.
store_beatable_high_score() {
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"HiScore"=dword:ffffffff\n' >"$SETTINGS"
}

# Sound off with Ctrl+S: a setting that differs from the stored one.
turn_sound_off() {
    xdotool key ctrl+s
    sleep 0.3
}

# The file holds what a close stores: the beaten high score, sound off and a position.
expect_closed_values() {
    local what=$1 seen
    seen=$(setting HiScore)
    [[ $seen == "dword:00000000" ]] || fail "$what: expected \"HiScore\"=dword:00000000, seen '$seen'"
    seen=$(setting Sound)
    [[ $seen == "dword:00000000" ]] || fail "$what: expected \"Sound\"=dword:00000000, seen '$seen'"
    [[ -n $(setting WinLeft) && -n $(setting WinTop) ]] ||
        fail "$what: expected \"WinLeft\" and \"WinTop\"; the file holds: $(cat "$SETTINGS")"
}

# Holds the settings file's lock from a shell, as `flock` does for scripts, until killed.
hold_lock() {
    (
        exec 9<"$SETTINGS"
        flock 9
        exec sleep 120
    ) &
    LOCK_PID=$!
    wait_until 5 bash -c '! flock -n "$1" true' _ "$SETTINGS" || fail "could not take the lock"
}

case_hangup() {
    store_beatable_high_score
    start_app "$APP"
    wait_main_window
    turn_sound_off
    kill -HUP "$APP_PID"
    wait_app_exit 5 || fail "SIGHUP: the program still runs 5 s later"
    ((APP_RC == 0)) || fail "SIGHUP: expected exit code 0, seen $APP_RC"
    expect_closed_values "SIGHUP"
}

case_display_killed() {
    store_beatable_high_score
    start_app "$APP"
    wait_main_window
    turn_sound_off
    kill -KILL "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=""
    wait_app_exit 10 || fail "X server killed: the program still runs 10 s later"
    ((APP_RC == 1)) || fail "X server killed: expected exit code 1, seen $APP_RC"
    local lines
    lines=$(grep -c 'lost the connection to the X display' "$E2E_OUT/app.stderr")
    ((lines == 1)) || fail "X server killed: expected one line about the lost display, seen $lines"
    expect_closed_values "X server killed"
}

# Another program holds the lock from before the start until after the close: start-up
# reports the busy file within a few seconds and goes on, close still closes, and the file
# keeps what it held.
case_lock_busy() {
    mkdir -p "$(dirname "$SETTINGS")"
    printf '[Software\\Korvelt\\Velmora]\n"Sound"=dword:00000001\n' >"$SETTINGS"
    local before
    before=$(cat "$SETTINGS")
    hold_lock
    start_app "$APP"
    local message="Velmora: Failed to set data for 'HiScore': $SETTINGS: busy"
    wait_until 8 grep -sqF "$message" "$E2E_OUT/app.stderr" ||
        fail "held lock: expected \"$message...\" on stderr within 8 s"
    wait_until 5 has_dialog || fail "held lock: expected a message box"
    dismiss_dialog
    wait_main_window
    xdotool key alt+F4
    wait_app_exit 8 || fail "held lock: the program still runs 8 s after Alt+F4"
    ((APP_RC == 0)) || fail "held lock: expected exit code 0, seen $APP_RC"
    local count
    count=$(grep -c 'busy' "$E2E_OUT/app.stderr")
    ((count == 1)) || fail "held lock: the busy file was told $count times, expected once"
    [[ $(cat "$SETTINGS") == "$before" ]] || fail "held lock: the file changed: $(cat "$SETTINGS")"
}

# A FIFO at the settings path: start-up does not block on it, names it, and leaves it.
case_fifo() {
    mkdir -p "$(dirname "$SETTINGS")"
    mkfifo "$SETTINGS"
    start_app "$APP"
    wait_until 10 grep -sqF "is a named pipe, not a regular file" "$E2E_OUT/app.stderr" ||
        fail "FIFO: expected a message naming the FIFO on stderr within 10 s"
    wait_until 5 has_dialog || fail "FIFO: expected a message box"
    dismiss_dialog
    wait_main_window
    xdotool key alt+F4
    wait_app_exit 5 || fail "FIFO: the program still runs 5 s after Alt+F4"
    ((APP_RC == 0)) || fail "FIFO: expected exit code 0, seen $APP_RC"
    [[ -p $SETTINGS ]] || fail "FIFO: the FIFO was replaced"
}

# No usable font from fontconfig (an empty set-up): the game falls back to a font of its own
# choosing, says so once, and its texts show; here the help screen's yellow heading.
case_no_fonts() {
    printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' >"$E2E_TMP/empty-fonts.conf"
    FONTCONFIG_FILE="$E2E_TMP/empty-fonts.conf" start_app "$APP"
    wait_main_window
    xdotool key F1
    local heading=120x21+340+49 tries=25
    while ((tries-- > 0)); do
        sleep 0.2
        shot help
        [[ $(yellow_box "$SHOT" "$heading") != "0 0 0 0" ]] && break
    done
    [[ $(yellow_box "$SHOT" "$heading") != "0 0 0 0" ]] ||
        fail "no fonts: the help screen shows no heading within 5 s"
    local told
    told=$(grep -c 'no usable font' "$E2E_OUT/app.stderr")
    ((told == 1)) || fail "no fonts: expected one line about the font on stderr, seen $told"
}

declare -F "case_$CASE" >/dev/null || {
    echo "unknown case: $CASE" >&2
    exit 2
}
e2e_begin "$CASE"
# The lock holder goes with the case, whatever its outcome.
trap 'rc=$?; [[ -n $LOCK_PID ]] && kill "$LOCK_PID" 2>/dev/null; (exit $rc); e2e_end' EXIT
"case_$CASE"
echo "PASSED: $CASE"
