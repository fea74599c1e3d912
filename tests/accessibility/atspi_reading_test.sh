#!/usr/bin/env bash
# Starts the reader on a private X server and session bus with accessibility
# on, then lets read_reader.py find its reading view over AT-SPI and read it.
# Usage: atspi_reading_test.sh READER BOOK_DIR. Exit 77 (skipped) when the
# X server, the bus or the AT-SPI client library is missing.
set -euo pipefail
reader=$1
book=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-daemon xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done
# The system's Python, which has the Debian package's AT-SPI bindings (a
# Python of one's own on PATH usually has not).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
# A font already chosen, so that no first-run font dialog stands in front.
mkdir -p "$XDG_CONFIG_HOME/Dravenholt"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' '"FontName"="DejaVu Sans"' \
  '"FontSize"=dword:0000000c' >"$XDG_CONFIG_HOME/Dravenholt/Quenmoor (Hebrew).reg"

# A private X server on a free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "no X server"; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")

# A session bus; the accessibility bus and its registry start from it on demand.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
export NO_AT_BRIDGE=0 QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# Leak reports from the toolkit's bus code are not this test's matter.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$reader" >"$work/reader.log" 2>&1 &
reader_pid=$!
pids+=("$reader_pid")
status=0
"$python" "$here/read_reader.py" "$book" "$reader_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- reader's output"
  cat "$work/reader.log"
fi
exit "$status"
