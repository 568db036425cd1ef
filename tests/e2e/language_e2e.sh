#!/usr/bin/env bash
# End-to-end: the real velmora under a German environment shows the help screen in German,
# exactly as velmora-replay draws it in German, and writes its settings file as in English.
# Usage: language_e2e.sh <path to velmora> <path to velmora-replay>. Exit 0 pass, 1 fail,
# 77 skipped.
set -uo pipefail

APP=${1:?path to velmora}
REPLAY=${2:?path to velmora-replay}
source "$(dirname "$0")/x_session.sh"

e2e_begin language_german

# The help screen's texts without the turning blocks (surface y 85 to 160) and the glowing
# link (from y 560).
text_diff() {
    local a=$1 b=$2 region total=0 n
    for region in 800x85+0+0 800x400+0+160; do
        n=$(compare -metric AE -extract "$region" "$a" "$b" null: 2>&1) || true
        total=$((total + ${n%% *}))
    done
    echo "$total"
}

# The frame velmora-replay draws for the help screen in the given environment, as PNG.
replay_help() {
    local name=$1
    shift
    printf 'tick 3\nkey F1\ntick 2\ndump %s\n' "$E2E_OUT/$name.ppm" |
        env -i PATH=/usr/bin:/bin "$@" "$REPLAY" >/dev/null || fail "velmora-replay failed ($*)"
    convert "$E2E_OUT/$name.ppm" "$E2E_OUT/$name.png"
}

# A full German locale when the system can compile one, else the language alone (the C.UTF-8
# locale, so that LANGUAGE counts).
german=(LANG=C.UTF-8 LANGUAGE=de)
mkdir -p "$E2E_TMP/locales"
if localedef -i de_DE -f UTF-8 "$E2E_TMP/locales/de_DE.UTF-8" 2>/dev/null; then
    german=(LOCPATH="$E2E_TMP/locales" LC_ALL=de_DE.UTF-8 LANGUAGE=de)
fi
replay_help help-german "${german[@]}"
replay_help help-english LANG=C

# (bash itself cannot load a locale from LOCPATH and says so; the program can.)
{ export "${german[@]}"; } 2>/dev/null
start_app "$APP"
wait_main_window
xdotool key F1
help_on_screen() {
    shot help
    convert "$SHOT" -crop 800x600+0+29 +repage "$E2E_OUT/help-window.png"
    [[ $(text_diff "$E2E_OUT/help-window.png" "$E2E_OUT/help-german.png") == 0 ]]
}
wait_until 5 help_on_screen ||
    fail "the help screen's texts differ from the German replay frame in \
$(text_diff "$E2E_OUT/help-window.png" "$E2E_OUT/help-german.png") pixels (${german[*]})"
english=$(text_diff "$E2E_OUT/help-window.png" "$E2E_OUT/help-english.png")
((english > 1000)) || fail "the German help screen differs from the English one in $english pixels only"

# Numbers in the settings file do not follow the locale.
read -r _ _ x y < <(xwininfo -id "$MAIN_WINDOW" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    END { print 0, 0, x, y }')
xdotool key alt+F4
wait_app_exit 5 || fail "Alt+F4: the program still runs 5 s later"
for expected in "HiScore dword:00000000" "Sound dword:00000001" "WinLeft $(dword "$x")" \
    "WinTop $(dword "$y")"; do
    seen=$(setting "${expected% *}")
    [[ $seen == "${expected#* }" ]] ||
        fail "expected \"${expected% *}\"=${expected#* } under ${german[*]}, seen '$seen'"
done
echo "PASSED (${german[*]})"
