#!/usr/bin/env bash
# Kills a program in the middle of its saves again and again (kill -9), and counts what a
# crash must never leave: torn settings files, and temporary files that outlive the next
# start. Not part of the test command: it takes over a minute, most of it the wait that lets
# the temporary files of the last kills come of age for removal.
# Usage: tests/store/kill_loop.sh <path to velmora_store_saver> [kills]
set -uo pipefail

SAVER=${1:?path to velmora_store_saver}
KILLS=${2:-200}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/velmora-kill-loop.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FILE="$WORK/Korvelt/Velmora.reg"

# Whole: the key's header, then the four values, each on a line of its own.
whole() {
    [[ -f $FILE ]] || return 1
    grep -qxE '"HiScore"=dword:[0-9a-f]{8}' "$FILE" &&
        [[ $(head -n1 "$FILE") == '[Software\Korvelt\Velmora]' ]] &&
        [[ $(tail -c1 "$FILE" | od -An -c | tr -d ' ') == '\n' ]] &&
        ! grep -qvxE '\[Software\\Korvelt\\Velmora\]|"(HiScore|Sound|WinLeft|WinTop)"=dword:[0-9a-f]{8}' "$FILE"
}

temporaries() {
    find "$(dirname "$FILE")" -maxdepth 1 -name '.Velmora.reg.??????' | wc -l
}

"$SAVER" "$FILE" 1 || exit 1
torn=0
before=0
killed_mid_save=0
most_temporaries=0
for ((i = 1; i <= KILLS; i++)); do
    "$SAVER" "$FILE" 1000000 2>/dev/null &
    pid=$!
    sleep "0.0$((RANDOM % 90 + 10))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    whole || {
        torn=$((torn + 1))
        echo "torn after kill $i:" >&2
        cat -A "$FILE" >&2
    }
    n=$(temporaries)
    ((n > before)) && killed_mid_save=$((killed_mid_save + 1))
    ((n > most_temporaries)) && most_temporaries=$n
    before=$n
done
left_now=$(temporaries)
"$SAVER" "$FILE" 0
left_after_quick_start=$(temporaries)
sleep 61
"$SAVER" "$FILE" 0
left_after_start=$(temporaries)
whole || torn=$((torn + 1))

echo "kills: $KILLS"
echo "files torn: $torn"
echo "kills that left a temporary file: $killed_mid_save (most beside the file at once: $most_temporaries)"
echo "temporary files after the loop: $left_now"
echo "temporary files after a start at once (younger than a minute, kept): $left_after_quick_start"
echo "temporary files after the next start a minute later: $left_after_start"
((torn == 0 && left_after_start == 0))
