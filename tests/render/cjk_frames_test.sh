#!/usr/bin/env bash
# Chinese, Japanese and Korean are drawn with the letter forms and line layout of the game's
# language whatever the desktop's locale: the frames of each under LANG=C.UTF-8 (the README's
# way to try a language) and under a German desktop are byte for byte those of a desktop in
# that language.
# Usage: cjk_frames_test.sh path/to/velmora-replay
set -euo pipefail
replay=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cjk.XXXXXX")
trap 'rm -rf "$work"' EXIT
frames=(title.ppm help.ppm panel.ppm over.ppm)

# Title, help, a new game's side panel, and the bold game-over box after pieces pile up.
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
    for file in "${frames[@]}"; do
        cmp -s "$work/$a/$file" "$work/$b/$file" || {
            echo "FAILED: $file differs between $a and $b" >&2
            status=1
        }
    done
}

# The desktops' locales, compiled into a folder of our own.
locales=$work/locales
mkdir -p "$locales"
if ! command -v localedef >/dev/null; then
    echo "note: localedef is missing; the desktops in these languages cannot be tried"
    exit 0
fi
status=0
tried=0
for pair in zh_CN:zh_CN ja:ja_JP ko:ko_KR de:de_DE; do
    locale=${pair#*:}
    [[ -e /usr/share/i18n/locales/$locale ]] &&
        localedef -i "$locale" -f UTF-8 "$locales/$locale.UTF-8" 2>/dev/null || {
        echo "note: the $locale locale cannot be compiled here"
        continue
    }
done
for pair in zh_CN:zh_CN ja:ja_JP ko:ko_KR; do
    language=${pair%%:*}
    locale=${pair#*:}
    [[ -d $locales/$locale.UTF-8 ]] || continue
    tried=$((tried + 1))
    run "$language-desktop" LOCPATH="$locales" LANG="$locale.UTF-8"
    run "$language-c" LANG=C.UTF-8 LANGUAGE="$language"
    same "$language-desktop" "$language-c"
    if [[ -d $locales/de_DE.UTF-8 ]]; then
        run "$language-german" LOCPATH="$locales" LANG=de_DE.UTF-8 LANGUAGE="$language"
        same "$language-desktop" "$language-german"
    fi
done
((tried > 0)) || { echo "note: no locale of these languages could be compiled"; exit 0; }
((status == 0)) && echo PASSED
exit "$status"
