#!/usr/bin/env bash
# Runs one Windows program under Wine for ctest and for the test list's discovery. Now and then
# Wine gives up before the program starts: it exits at once, unsuccessfully, having printed
# nothing. Every test program prints a line as it starts, so such a run is started once more,
# and said so; a program that ran and failed is never run again.
# Usage: scripts/windows/run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
out=$(mktemp "${TMPDIR:-/tmp}/velmora-wine-out.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/velmora-wine-err.XXXXXX")
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
    wine "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ] && [ "$attempt" -eq 1 ]; then
        echo "run-under-wine: Wine ended with status $status before $1 printed anything;" \
            "starting it again" >&2
        continue
    fi
    break
done
cat "$out"
cat "$err" >&2
exit "$status"
