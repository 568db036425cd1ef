#!/usr/bin/env bash
# Fetches and unpacks Debian's source packages of the libraries a cross build links (Windows,
# the browser), in the versions this machine's Linux build links, into DIR, each in a folder
# named for its source package. apt reads a deb-src list made here from the machine's own apt
# sources; the system's lists are left as they are.
# Usage: scripts/fetch-sources.sh DIR PACKAGE=VERSION...
set -euo pipefail
mkdir -p "$1"
dest=$(cd "$1" && pwd)
shift
apt_dir=$dest/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update
cd "$dest"
apt-get "${apt_options[@]}" -qq --download-only source "$@"
for dsc in *.dsc; do
    name=${dsc%%_*}
    [ -d "$name" ] && continue
    # gettext's Debian patches make its build run aclocal again; the runtime library needs
    # none of them.
    skip=()
    [ "$name" = gettext ] && skip=(--skip-patches)
    dpkg-source -x "${skip[@]}" "$dsc" "$name" >/dev/null 2>&1
done
