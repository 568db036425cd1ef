#!/usr/bin/env bash
# The replay's frames and trace with no language, an English one or one without a catalogue
# are byte for byte the same; German changes the frames but never the trace, also under a full
# German locale (its number formats must not reach the trace).
# Usage: english_dumps_test.sh path/to/velmora-replay
set -euo pipefail
replay=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-dumps.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Title, help, a new game's side panel, and the game-over box after pieces pile up.
script() {
    local out=$1
    echo "tick 3"
    echo "dump $out/title.ppm"
    echo "key F1"
    echo "tick 2"
    echo "dump $out/help.ppm"
    echo "key Space"
    echo "kinds$(printf ' %s' {1..7} {1..7} {1..7} {1..7} {1..7})"
    echo "key F2"
    echo "tick 3"
    echo "dump $out/panel.ppm"
    for _ in $(seq 40); do
        printf 'hold Button1\ntick 2\nhold\ntick 8\n'
    done
    echo "dump $out/over.ppm"
}

# run NAME VAR=VALUE...: the replay in a clean environment with only the given variables.
run() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    script "$work/$name" | env -i PATH=/usr/bin:/bin "$@" "$replay" >"$work/$name/trace.txt"
}

same() {
    local a=$1 b=$2 file
    for file in title.ppm help.ppm panel.ppm over.ppm trace.txt; do
        cmp -s "$work/$a/$file" "$work/$b/$file" || {
            echo "FAILED: $file differs between $a and $b" >&2
            exit 1
        }
    done
}

run c LANG=C
grep -q 'state=2' "$work/c/trace.txt" || { echo "FAILED: the game did not end" >&2; exit 1; }
run english LANG=C.UTF-8 LANGUAGE=en_GB:en
run no_catalogue LANG=C.UTF-8 LANGUAGE=xx
run missing_locale LANG=xx_YY.UTF-8
run c_ignores_language LC_ALL=C LANGUAGE=de
for name in english no_catalogue missing_locale c_ignores_language; do
    same c "$name"
done

run german LANG=C.UTF-8 LANGUAGE=de
cmp -s "$work/c/trace.txt" "$work/german/trace.txt" || { echo "FAILED: German trace" >&2; exit 1; }
if cmp -s "$work/c/help.ppm" "$work/german/help.ppm"; then
    echo "FAILED: the German help screen is the English one" >&2
    exit 1
fi

# A full German locale, compiled into a folder of our own when the system can.
mkdir -p "$work/locales"
if command -v localedef >/dev/null && [[ -e /usr/share/i18n/locales/de_DE ]] &&
    localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2>/dev/null; then
    run german_locale LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8
    cmp -s "$work/c/trace.txt" "$work/german_locale/trace.txt" ||
        { echo "FAILED: trace under the German locale" >&2; exit 1; }
    same german german_locale
else
    echo "note: no German locale could be compiled; its check is left out"
fi
echo "PASSED"
