#!/usr/bin/env bash
# The template in po/ holds every text the sources mark (the build makes it afresh), and each
# shipped catalogue translates all of them, none left fuzzy, with a plural-forms header.
# Usage: catalogues_test.sh <source po folder> <built template>
set -uo pipefail
po=$1
built=$2
status=0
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
    grep -q '^"Plural-Forms: nplurals=' "$po/$lang.po" || {
        echo "FAILED: $lang has no Plural-Forms header" >&2
        status=1
    }
done <"$po/LINGUAS"
((status == 0)) && echo PASSED
exit "$status"
