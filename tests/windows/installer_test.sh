#!/usr/bin/env bash
# The installer under Wine: a silent per-user install (the program, a Start-menu shortcut, the
# "Velmora" uninstall entry), the installed program answering, and a silent uninstall that
# removes all of it but keeps the high score. Runs in the caller's Wine set-up (WINEPREFIX).
# Usage: installer_test.sh SETUP_EXE
set -uo pipefail
setup=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# (The run's Wine server is kept running, so "wineserver -w" would wait for ever.)
source "$(dirname "$0")/wait_for.sh"
gone() { [[ ! -e $1 ]]; }
# A Windows path with its variables expanded, as a Unix one (cmd keeps the quotes Wine puts
# around an argument with spaces).
unix_path() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r"')" 2>/dev/null; }
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora'
game_key='HKCU\Software\Korvelt\Velmora'

programs=$(unix_path '%LOCALAPPDATA%\Programs\Velmora')
shortcut="$(unix_path '%APPDATA%\Microsoft\Windows\Start Menu\Programs')/Velmora.lnk"
wine "$setup" /S || fail "the installer ended with status $?"
[[ -f $programs/velmora.exe ]] || fail "no $programs/velmora.exe after a silent install"
for f in LICENSE.txt README.txt fonts/DejaVuSans.ttf locale/de/LC_MESSAGES/velmora.mo uninstall.exe; do
    [[ -f $programs/$f ]] || fail "no $f in $programs"
done
[[ -f $shortcut ]] || fail "no Start-menu shortcut at $shortcut"
wine reg query "$uninstall_key" /v DisplayName 2>/dev/null | grep -q 'REG_SZ *Velmora' ||
    fail "no uninstall entry named Velmora in $uninstall_key"
version=$(wine "$programs/velmora.exe" --version 2>/dev/null | tr -d '\r')
[[ $version == velmora\ * ]] || fail "installed velmora.exe --version: expected 'velmora <version>', seen '$version'"

wine reg add "$game_key" /v HiScore /t REG_DWORD /d 42 /f >/dev/null 2>&1
wine "$programs/uninstall.exe" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs a copy of itself from the temporary folder and returns at once; the
# copy removes the folder last, after the shortcut and the uninstall entry.
wait_for 60 gone "$programs" || fail "$programs is left after a silent uninstall: $(ls -R "$programs")"
[[ ! -e $shortcut ]] || fail "the Start-menu shortcut is left after uninstalling"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is left after uninstalling"
wine reg query "$game_key" /v HiScore 2>/dev/null | grep -q 'REG_DWORD *0x2a' ||
    fail "the high score is gone after uninstalling"
echo "installed, ran ($version), uninstalled silently; high score kept"
