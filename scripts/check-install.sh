#!/usr/bin/env bash
# Checks what a user installs: `cmake --install` into a temporary prefix puts
# exactly the files of desktop/installed-files.txt there, the desktop entry
# and the metainfo validate, the Debian package holds the same files and
# lintian finds no error in it, and the reader taken out of the package
# starts (offscreen) and ends with status 0 on SIGTERM.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
id=example.dravenholt.QuenmoorHebrew
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

list_files() { (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort); }

echo "-- cmake --install into a temporary prefix"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
list_files "$work/prefix" >"$work/installed.txt"
diff -u desktop/installed-files.txt "$work/installed.txt"

echo "-- desktop entry and metainfo"
desktop-file-validate "$work/prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml"

echo "-- Debian package"
rm -f "$build"/quenmoor_*.deb
cmake --build "$build" --target package >/dev/null
debs=("$build"/quenmoor_*.deb)
deb=${debs[0]}
dpkg-deb -x "$deb" "$work/root"
list_files "$work/root/usr" >"$work/packaged.txt"
diff -u "$work/installed.txt" "$work/packaged.txt"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "package does not depend on Qt Widgets" >&2; exit 1; }
lintian --fail-on error "$deb"

echo "-- the packaged reader starts and ends on SIGTERM"
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
  "$work/root/usr/bin/quenmoor" &
pid=$!
sleep 3
kill -0 "$pid" || { echo "the packaged reader did not stay up" >&2; exit 1; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the packaged reader ended with status $status on SIGTERM" >&2; exit 1; }
[ -f "$work/config/Dravenholt/Quenmoor (Hebrew).reg" ] || { echo "no settings written on SIGTERM" >&2; exit 1; }
echo "install and package checks passed"
