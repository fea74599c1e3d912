#!/usr/bin/env bash
# Checks what a user installs: `cmake --install` into a temporary prefix puts
# exactly the files of desktop/installed-files.txt there, the desktop entry
# and the metainfo validate, the Debian package holds the same files,
# recommends Qt's Wayland plugin and lintian finds no error in it, and the
# reader taken out of the package starts (offscreen) and ends with status 0
# on SIGTERM, writing the same settings under a Hebrew locale as under the C
# one.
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
dpkg-deb -f "$deb" Recommends | grep -qw 'qt6-wayland' || { echo "package does not recommend qt6-wayland" >&2; exit 1; }
lintian --fail-on error "$deb"

# Starts the packaged reader (offscreen) under locale $1 with a fresh
# per-user folder $2, ends it with SIGTERM and expects status 0 and the
# settings written.
run_packaged() {
  mkdir -p "$2/config" "$2/runtime"
  chmod 700 "$2/runtime"
  LANG=$1 LC_ALL=$1 XDG_CONFIG_HOME="$2/config" XDG_RUNTIME_DIR="$2/runtime" QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/quenmoor" &
  local pid=$! status=0
  sleep 3
  kill -0 "$pid" || { echo "the packaged reader did not stay up under $1" >&2; exit 1; }
  kill -TERM "$pid"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "the packaged reader ended with status $status on SIGTERM under $1" >&2; exit 1; }
  [ -f "$2/config/Dravenholt/Quenmoor (Hebrew).reg" ] || { echo "no settings written under $1" >&2; exit 1; }
}

echo "-- the packaged reader starts and ends on SIGTERM, the same under a Hebrew and the C locale"
run_packaged C.UTF-8 "$work/c"
if locale -a 2>/dev/null | grep -qix 'he_IL.utf8'; then
  run_packaged he_IL.UTF-8 "$work/he"
  cmp "$work/c/config/Dravenholt/Quenmoor (Hebrew).reg" "$work/he/config/Dravenholt/Quenmoor (Hebrew).reg"
else
  echo "no he_IL.UTF-8 locale here: the Hebrew run is left out"
fi
echo "install and package checks passed"
