#!/usr/bin/env bash
# Another build's replay tool writes the same trace and the same dumped frames, byte for byte,
# as the Linux build's, for the demo replay and longer replays of the tests: the title, help,
# a long game with frames through it, the game-over box.
# Usage: scripts/replay-identity.sh LINUX_REPLAY COMMAND...
#   COMMAND runs the other build's tool, with the script on its standard input, in the folder
#   its dumps go to (e.g. `wine velmora-replay.exe`, `node velmora-replay.js`).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "$1")
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-identity.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A long game with a frame dumped every 160 ticks: title, help, play, the game-over box.
long_game() {
    echo "tick 3"
    echo "dump title.ppm"
    echo "key F1"
    echo "tick 2"
    echo "dump help.ppm"
    echo "key Space"
    echo "kinds$(printf ' %s' {1..7} {3..7} {1..2} {7..1} {2..6} 1 7)"
    echo "key F2"
    for n in $(seq 60); do
        printf 'hold Left\ntick 3\nhold Button1\ntick 2\nhold Right\ntick 4\nhold\ntick 31\n'
        ((n % 4)) || echo "dump game$n.ppm"
    done
}
long_game >"$work/long_game.replay"

failed=0
for script in "$root/tools/replay/demo.replay" "$root/tests/valgrind/short_game.replay" \
    "$root/doc/screenshots/screenshots.replay" "$work/long_game.replay"; do
    name=$(basename "$script" .replay)
    mkdir -p "$work/$name/linux" "$work/$name/other"
    (cd "$work/$name/linux" && env -i PATH=/usr/bin:/bin "$linux" <"$script" >trace.txt)
    (cd "$work/$name/other" &&
        env -u LANG -u LANGUAGE -u LC_ALL -u LC_MESSAGES "$@" <"$script" >trace.txt 2>/dev/null)
    if diff -r "$work/$name/linux" "$work/$name/other" >/dev/null; then
        echo "same: $name ($(ls "$work/$name/linux" | wc -l) files, $(wc -l <"$work/$name/linux/trace.txt") trace lines)"
    else
        echo "DIFFERENT: $name"
        diff -rq "$work/$name/linux" "$work/$name/other" | head -5 || true
        failed=1
    fi
done
exit $failed
