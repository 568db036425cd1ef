#!/usr/bin/env bash
# The template in po/ holds every text the sources mark (the build makes it afresh), and each
# shipped catalogue translates all of them, none left fuzzy, with a plural-forms header and the
# keys named alike in the help and the tooltips. The desktop entry and the metainfo the build
# translated carry every language and still validate.
# Usage: catalogues_test.sh <source po folder> <built template> <built desktop entry>
#                           <built metainfo>
set -uo pipefail
po=$1
built=$2
desktop=$3
metainfo=$4
status=0
# A message's translation in a catalogue (one line: the catalogue is read unwrapped).
translation() {
    msgcat --no-wrap --no-location "$po/$1.po" | grep -A1 -xF "msgid \"$2\"" |
        sed -n 's/^msgstr "\(.*\)"$/\1/p'
}
if ! diff <(sed '/^"POT-Creation-Date:/d' "$po/velmora.pot") <(sed '/^"POT-Creation-Date:/d' "$built"); then
    echo "FAILED: po/velmora.pot is out of date; run: cmake --build <build> --target update-po" >&2
    status=1
fi
while read -r lang; do
    [[ -z $lang || $lang == \#* ]] && continue
    stats=$(msgfmt --check --statistics -o /dev/null "$po/$lang.po" 2>&1)
    if [[ $stats != *"translated message"* || $stats == *untranslated* || $stats == *fuzzy* ]]; then
        echo "FAILED: $lang: $stats" >&2
        status=1
    fi
    # Every text of the template is in the catalogue.
    if ! msgcmp "$po/$lang.po" "$built" 2>/dev/null; then
        echo "FAILED: $lang lacks texts of the template; run the update-po target" >&2
        status=1
    fi
    # A key is named alike in the help screen's key list and in the toolbar's tooltips.
    for pair in "Ctrl+P|Pause (Ctrl+P)" "Ctrl+S|Sound on/off (Ctrl+S)" \
                "Alt+Enter|Full screen (Alt+Entr)" "Alt+F4|Exit (Alt+F4)"; do
        key=$(translation "$lang" "${pair%%|*}")
        tip=$(translation "$lang" "${pair#*|}")
        [[ -n $key && $tip == *"($key)"* ]] || {
            echo "FAILED: $lang: the tooltip '$tip' does not name the key as the help does ('$key')" >&2
            status=1
        }
    done
    grep -q '^"Plural-Forms: nplurals=' "$po/$lang.po" || {
        echo "FAILED: $lang has no Plural-Forms header" >&2
        status=1
    }
    # The words to find the game by name no other maker's game.
    if grep "^Keywords\[$lang\]=" "$desktop" | grep -qiE 'tetris|テトリス|테트리스|俄罗斯方块|тетрис|τέτρις'; then
        echo "FAILED: the $lang keywords name another maker's game" >&2
        status=1
    fi
    for key in GenericName Comment Keywords; do
        grep -q "^$key\[$lang\]=" "$desktop" || {
            echo "FAILED: the desktop entry has no $key[$lang]" >&2
            status=1
        }
    done
    for element in summary p caption; do
        grep -q "<$element xml:lang=\"$lang\">" "$metainfo" || {
            echo "FAILED: the metainfo has no <$element> in $lang" >&2
            status=1
        }
    done
done <"$po/LINGUAS"

if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1)
    [[ -z $out ]] || { echo "FAILED: desktop-file-validate: $out" >&2; status=1; }
else
    echo "note: desktop-file-validate is not installed; the entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --pedantic --no-net --no-color "$metainfo" >/dev/null 2>&1 || {
        appstreamcli validate --pedantic --no-net --no-color "$metainfo" >&2
        echo "FAILED: appstreamcli validate" >&2
        status=1
    }
else
    echo "note: appstreamcli is not installed; the metainfo is not validated"
fi
((status == 0)) && echo PASSED
exit "$status"
