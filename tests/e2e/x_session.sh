# Helpers for driving the real velmora on a private virtual X server: the server, the program,
# its windows, keys, screenshots and pixels. Sourced by the case scripts; every wait is bounded.
#
# The Xvfb's screen is 1024 x 768 unless E2E_SCREEN names another size ("1280x720").
#
# After e2e_begin: E2E_OUT (screenshots and logs, kept only when a case fails), E2E_TMP (the
# program's HOME and XDG_CONFIG_HOME), SETTINGS (the settings file), DISPLAY.

E2E_XVFB_PID=""
APP_PID=""
APP_RC=""
MAIN_WINDOW=""
SHOTS=0

e2e_skip() {
    echo "SKIPPED: $*"
    exit 77
}

e2e_begin() {
    local case_name=$1
    local tool
    for tool in Xvfb xdpyinfo xwininfo xprop xdotool import convert compare; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
    e2e_case_folders "$case_name" e2e_end
    start_xvfb
}

# The case's output and temporary folders, the settings file's path, and the handler that
# ends the case on exit; interrupted (Ctrl+C, a test timeout), the servers and the program
# still go.
e2e_case_folders() {
    local case_name=$1 on_exit=$2
    E2E_OUT="$PWD/e2e-output/$case_name"
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/velmora-e2e.XXXXXX")
    mkdir -p "$E2E_TMP/home" "$E2E_TMP/config"
    SETTINGS="$E2E_TMP/config/Korvelt/Velmora.reg"
    trap "$on_exit" EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# Ends a process of the case, if it still runs, and reaps it.
stop_process() {
    [[ -n $1 ]] || return 0
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# Root writes into read-only folders: a case that needs a refused write runs the program as
# nobody instead (start_app honours E2E_RUN_AS).
run_app_unprivileged() {
    (($(id -u) == 0)) || return 0
    command -v setpriv >/dev/null || e2e_skip "running as root without setpriv"
    E2E_RUN_AS=65534
    chown -R "$E2E_RUN_AS:$E2E_RUN_AS" "$E2E_TMP"
    setpriv --reuid="$E2E_RUN_AS" --regid="$E2E_RUN_AS" --clear-groups test -x "$APP" ||
        e2e_skip "$APP cannot be run by uid $E2E_RUN_AS"
}

e2e_end() {
    local rc=$?
    stop_process "$APP_PID"
    stop_process "$E2E_XVFB_PID"
    # A folder a case made read-only must be writable again to be removed by a non-root user.
    chmod -R u+rwX "$E2E_TMP" 2>/dev/null
    rm -rf "$E2E_TMP"
    if ((rc == 0)); then
        rm -rf "$E2E_OUT"
    elif ((rc != 77)); then
        echo "Screenshots and logs kept in $E2E_OUT"
    fi
    exit "$rc"
}

fail() {
    echo "FAILED: $*" >&2
    # The server's windows and, for a program that still runs, where it stands.
    xwininfo -root -tree >"$E2E_OUT/windows.txt" 2>&1
    if [[ -n $APP_PID ]] && app_running && command -v gdb >/dev/null; then
        timeout 20 gdb -p "$APP_PID" -batch -ex 'thread apply all bt' >"$E2E_OUT/app-stacks.txt" 2>&1
    fi
    if [[ -s $E2E_OUT/app.stderr ]]; then
        echo "--- the program's stderr:" >&2
        cat "$E2E_OUT/app.stderr" >&2
    fi
    exit 1
}

# Polls a command every 0.1 s until it succeeds or the seconds run out.
wait_until() {
    local seconds=$1
    shift
    local tries=$((seconds * 10))
    while ((tries-- > 0)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# X servers start on a display number of 100 to 599 that shows no sign of use, and retry
# with the next number when another server wins the race for it. The server counts as ours
# only when its lock file names our process: a stray server of another test on the same
# number would otherwise take our clients. -noreset: by default the server resets when its
# last client leaves (the readiness probe, a closed program), and a client that connects
# during the reset is refused.

# Whether display number $1 shows no sign of use: no lock file, no socket, no abstract socket.
x_display_free() {
    [[ ! -e /tmp/.X$1-lock && ! -e /tmp/.X11-unix/X$1 ]] &&
        ! grep -q "@/tmp/.X11-unix/X$1\$" /proc/net/unix 2>/dev/null
}

# Waits up to 10 s for the server of process $1, started on display number $2, to own that
# number and answer; then exports DISPLAY. A server that ended or never answered is stopped,
# and the call fails.
x_server_ready() {
    local pid=$1 n=$2
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        if [[ $(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock") == "$pid" ]] &&
            DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 1
}

start_xvfb() {
    local n pid
    n=$((100 + RANDOM % 500))
    for _ in $(seq 20); do
        n=$((100 + (n - 99) % 500))
        x_display_free "$n" || continue
        Xvfb ":$n" -nolisten tcp -noreset -screen 0 "${E2E_SCREEN:-1024x768}x24" >"$E2E_OUT/xvfb.log" 2>&1 &
        pid=$!
        if x_server_ready "$pid" "$n"; then
            E2E_XVFB_PID=$pid
            return 0
        fi
    done
    fail "could not start Xvfb on a free display (last tried :$n; see $E2E_OUT/xvfb.log)"
}

# Starts the program with a fresh home and settings folder and no sound device (unless
# E2E_AUDIODRIVER names SDL's driver for one), on X11 only (so a server it cannot reach fails
# loudly instead of falling to another video driver). With E2E_RUN_AS set (a uid), it runs as
# that user.
start_app() {
    local app=$1
    local -a prefix=()
    if [[ -n ${E2E_RUN_AS:-} ]]; then
        prefix=(setpriv --reuid="$E2E_RUN_AS" --regid="$E2E_RUN_AS" --clear-groups)
    fi
    HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" SDL_VIDEODRIVER=x11 \
        SDL_AUDIODRIVER="${E2E_AUDIODRIVER:-dummy}" \
        "${prefix[@]}" "$app" >"$E2E_OUT/app.stdout" 2>"$E2E_OUT/app.stderr" &
    APP_PID=$!
}

app_ended() {
    ! app_running
}

app_running() {
    local state
    state=$(awk '{print $3}' "/proc/$APP_PID/stat" 2>/dev/null)
    [[ -n $state && $state != Z ]]
}

# Waits up to the given seconds for the program to end; its exit code lands in APP_RC.
wait_app_exit() {
    wait_until "$1" app_ended || return 1
    wait "$APP_PID"
    APP_RC=$?
    APP_PID=""
}

# Top-level windows titled "Velmora", one "id class" per line (class empty when unset).
velmora_windows() {
    xwininfo -root -children 2>/dev/null |
        awk '$2 == "\"Velmora\":" { cls = ($3 ~ /^\("/) ? $3 : ""; gsub(/[("]/, "", cls); print $1, cls }'
}

viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

find_main_window() {
    local id cls
    while read -r id cls; do
        if [[ $cls == velmora ]] && viewable "$id"; then
            MAIN_WINDOW=$id
            return 0
        fi
    done < <(velmora_windows)
    return 1
}

# The shown message boxes: dialog windows titled "Velmora".
dialog_windows() {
    local id cls
    while read -r id cls; do
        if viewable "$id" &&
            xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
            echo "$id"
        fi
    done < <(velmora_windows)
}

has_dialog() {
    [[ -n $(dialog_windows) ]]
}

no_dialog() {
    ! has_dialog
}

# Waits for the main window to be shown and gives it the keyboard focus: with no window
# manager nobody else does, and without it the program reads every held key as released.
wait_main_window() {
    wait_until 15 find_main_window || fail "no shown main window titled \"Velmora\" within 15 s; \
program $(app_running && echo running || echo ended); top-level windows: \
$(xwininfo -root -children 2>&1 | grep '^ *0x' | tr -s ' \n' ' ')"
    focus "$MAIN_WINDOW"
}

focus() {
    xdotool windowfocus --sync "$1" || fail "could not give the keyboard focus to window $1"
}

# Dismisses the one shown message box with Return.
dismiss_dialog() {
    local box
    box=$(dialog_windows | head -n1)
    [[ -n $box ]] || fail "no message box to dismiss"
    import -window "$box" "$E2E_OUT/message-box.png" 2>/dev/null
    focus "$box"
    xdotool key Return
    wait_until 5 no_dialog || fail "the message box did not close on Return"
}

hold_key() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

click_client() {
    xdotool mousemove --window "$MAIN_WINDOW" "$1" "$2" click 1
    # Away from the window, so no tooltip lies over the next screenshots.
    xdotool mousemove 1020 765
}

# Saves a screenshot of the main window's client area; its path lands in SHOT.
shot() {
    SHOTS=$((SHOTS + 1))
    SHOT=$(printf '%s/%02d-%s.png' "$E2E_OUT" "$SHOTS" "$1")
    import -window "$MAIN_WINDOW" "$SHOT" 2>/dev/null ||
        fail "screenshot of window $MAIN_WINDOW failed"
}

# "r,g,b" of one pixel.
pixel() {
    convert "$1" -format \
        "%[fx:int(255*p{$2,$3}.r+.5)],%[fx:int(255*p{$2,$3}.g+.5)],%[fx:int(255*p{$2,$3}.b+.5)]" \
        info:
}

# The number of pixels that differ between two screenshots in the 800 x 600 drawing surface
# below the toolbar.
surface_diff() {
    compare -metric AE -extract 800x600+0+29 "$1" "$2" null: 2>&1
}

# Waits up to the given seconds for a frame whose drawing surface differs from the given
# screenshot; that frame lands in SHOT.
wait_changed_surface() {
    local seconds=$1 before=$2 tag=$3 tries
    tries=$((seconds * 5))
    while ((tries-- > 0)); do
        sleep 0.2
        shot "$tag"
        [[ $(surface_diff "$before" "$SHOT") != 0 ]] && return 0
    done
    return 1
}

# The bounding box, as "width height left top" in client pixels, of the pixels inside a
# crop that are not black once the given convert operations have run; "0 0 0 0" when all are.
nonblack_box() {
    local file=$1 geometry=$2
    shift 2
    local box
    box=$(convert "$file" -crop "$geometry" +repage "$@" -bordercolor black -border 1 \
        -format '%@' info: 2>/dev/null)
    local left=${geometry#*+}
    local top=${left#*+}
    left=${left%%+*}
    local w=${box%%x*} rest=${box#*x}
    local h=${rest%%+*}
    rest=${rest#*+}
    local x=${rest%%+*} y=${rest#*+}
    if ((w == 0 || h == 0)); then
        echo "0 0 0 0"
    else
        echo "$w $h $((left + x - 1)) $((top + y - 1))"
    fi
}

# The well's frame bars (x 20 to 29 and 280 to 289 of the surface) on the playing screen.
WELL_FRAME='160,160,160'

# The well interior: x 30 to 279 and y 20 to 569 of the surface, 29 px lower in the client.
WELL_BOX=250x550+30+49

# The falling piece in an otherwise empty well: everything but the black ground and the
# dark grey dots of the empty cells.
piece_box() {
    nonblack_box "$1" "$WELL_BOX" -fill black -opaque '#444444'
}

# The playing screen (both bars of the well frame in #A0A0A0) with a piece in the well.
piece_shown() {
    shot piece
    local w h x y
    read -r w h x y < <(piece_box "$SHOT")
    [[ $(pixel "$SHOT" 25 329) == "$WELL_FRAME" && $(pixel "$SHOT" 284 329) == "$WELL_FRAME" ]] &&
        ((w > 0 && w <= 100 && h <= 100))
}

# Yellow (#FFFF00) text, antialiased edges included.
yellow_box() {
    nonblack_box "$1" "$2" -fuzz 25% -fill '#FF00FF' -opaque '#FFFF00' -fuzz 0 \
        -fill black +opaque '#FF00FF'
}

# The piece's box lands in PIECE_W, PIECE_X.
piece_left_edge_differs_from() {
    shot moved
    read -r PIECE_W _ PIECE_X _ < <(piece_box "$SHOT")
    ((PIECE_X != $1))
}

# The "Description" heading of the help screen, centred on x 400 at surface y 20.
HEADING_BAND=120x21+340+49

help_shown() {
    shot help
    [[ $(yellow_box "$SHOT" "$HEADING_BAND") != "0 0 0 0" && $(pixel "$SHOT" 25 329) != "$WELL_FRAME" ]]
}

playing_shown() {
    shot playing
    [[ $(yellow_box "$SHOT" "$HEADING_BAND") == "0 0 0 0" && $(pixel "$SHOT" 25 329) == "$WELL_FRAME" ]]
}

start_game() {
    xdotool key F2
    wait_until 5 piece_shown || fail "no falling piece in the empty well within 5 s of F2"
}

# Reads a value line of the settings file: prints what stands right of '='.
setting() {
    sed -n "s/^\"$1\"=//p" "$SETTINGS" | tr -d '\r'
}

dword() {
    printf 'dword:%08x' $(($1 & 0xffffffff))
}
