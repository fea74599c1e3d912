#!/usr/bin/env bash
# What the tests here start with, sourced: a private X server and session
# bus with accessibility on (the accessibility bus and its registry start
# from the bus on demand), a fresh per-user folder with a font already
# chosen, and start_reader to start the reader there (READER_PID). Exits 77
# (skipped) when the X server, the bus or the AT-SPI client library is
# missing. Sets PYTHON to the system's Python, which has the Debian
# package's AT-SPI bindings (a Python of one's own on PATH usually has not).
set -euo pipefail
for tool in Xvfb dbus-daemon xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi"; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "missing at-spi2-core"; exit 77; }

WORK=$(mktemp -d)
PIDS=()
stop_session() {
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do kill "${PIDS[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap stop_session EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
# A font already chosen, so that no first-run font dialog stands in front.
mkdir -p "$XDG_CONFIG_HOME/Dravenholt"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' '"FontName"="DejaVu Sans"' \
  '"FontSize"=dword:0000000c' >"$XDG_CONFIG_HOME/Dravenholt/Quenmoor (Hebrew).reg"

# A private X server on a free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
PIDS+=($!)
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { cat "$WORK/xvfb.log"; echo "no X server"; exit 1; }
export DISPLAY=:$(head -n1 "$WORK/display")

dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$WORK/bus" 4>"$WORK/bus.pid"
PIDS+=("$(cat "$WORK/bus.pid")")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")
export NO_AT_BRIDGE=0 QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# Leak reports from the toolkit's bus code are not these tests' matter.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

start_reader() {  # READER
  "$1" >"$WORK/reader.log" 2>&1 &
  READER_PID=$!
  PIDS+=("$READER_PID")
}

# Runs the client with its arguments; on failure shows what the reader wrote.
run_client() {
  local status=0
  "$PYTHON" "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- reader's output"
    cat "$WORK/reader.log"
  fi
  return "$status"
}
