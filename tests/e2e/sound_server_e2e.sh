#!/usr/bin/env bash
# The game's stream on a real sound server: a private PulseAudio with a null sink, the real
# velmora on a private Xvfb. The stream is listed under the game's name, role and icon, goes
# away after a few seconds of silence so that the sink suspends, and comes back for the next
# sound. Usage: sound_server_e2e.sh <path to velmora>. Exit 0 pass, 1 fail, 77 skipped.
set -uo pipefail

APP=${1:?path to velmora}
source "$(dirname "$0")/x_session.sh"

PULSE_PID=""

end_case() {
    local rc=$?
    stop_process "$APP_PID"
    APP_PID=""
    stop_process "$PULSE_PID"
    (exit "$rc")
    e2e_end
}

for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
done
e2e_begin sound_server
trap end_case EXIT

# Its own runtime folder and socket: no session's server is touched, and none is needed.
mkdir -p "$E2E_TMP/pulse"
export XDG_RUNTIME_DIR=$E2E_TMP/pulse PULSE_SERVER=unix:$E2E_TMP/pulse/native
HOME="$E2E_TMP/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -F /dev/null \
    --load="module-null-sink sink_name=velmora_null" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$E2E_TMP/pulse/native" \
    --load="module-suspend-on-idle timeout=1" >"$E2E_OUT/pulseaudio.log" 2>&1 &
PULSE_PID=$!
wait_until 5 pactl info >/dev/null 2>&1 || fail "the private PulseAudio did not start"

sink_state() {
    pactl list sinks short | awk '$2 == "velmora_null" {print $NF}'
}

streams() {
    pactl list sink-inputs >"$E2E_OUT/sink-inputs.txt" 2>&1
    grep -c '^Sink Input #' "$E2E_OUT/sink-inputs.txt"
}

stream_open() { [[ $(streams) == 1 ]]; }
stream_gone() { [[ $(streams) == 0 && $(sink_state) == SUSPENDED ]]; }

property() {
    sed -n "s/^[[:space:]]*$1 = \"\(.*\)\"$/\1/p" "$E2E_OUT/sink-inputs.txt"
}

E2E_AUDIODRIVER=pulseaudio start_app "$APP"
wait_main_window
wait_until 5 stream_open || fail "no stream of the game's on the server; $(cat "$E2E_OUT/sink-inputs.txt")"
for expected in "application.name=Velmora" "media.role=game" \
                "application.icon_name=org.korvelt.Velmora"; do
    seen=$(property "${expected%%=*}")
    [[ $seen == "${expected#*=}" ]] || fail "expected ${expected%%=*} '${expected#*=}', seen '$seen'"
done

# The title screen is silent: the stream goes, and the sink suspends.
wait_until 8 stream_gone ||
    fail "the silent game keeps a stream (sink $(sink_state)): $(cat "$E2E_OUT/sink-inputs.txt")"

# A game plays its sounds: the stream comes back for them, then goes again in a pause.
start_game
wait_until 5 stream_open || fail "no stream for the game's sounds"
[[ $(sink_state) == RUNNING ]] || fail "sink $(sink_state) while the game plays"
xdotool key ctrl+p
wait_until 8 stream_gone || fail "the paused game keeps a stream (sink $(sink_state))"
app_running || fail "the program ended"
echo "PASSED"
