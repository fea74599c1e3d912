#!/usr/bin/env bash
# The Wayland counterpart of session.sh: a weston compositor of the test's
# own (headless: no X server, no input devices) and a fresh per-user
# environment, with the reader as a Wayland client. Skipped with 77, as CTest
# is told, where weston is missing or does not start, or where Qt has no
# Wayland platform plugin (scripts/install-deps.sh installs both). Source it:
#   wl_start COMMAND...   -> starts it in the background and waits until it
#                            listens for later starts (APP_PID)
#   e2e_stop_app          -> ends it (SIGTERM) and waits; its exit status in APP_STATUS
#   wl_settings_file      -> the path of the reader's settings file
set -u
if ! command -v weston >/dev/null; then
  echo "skipped: weston is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
WL_DIR=$(mktemp -d /tmp/e2e-wl.XXXXXX)
export XDG_CONFIG_HOME=$WL_DIR/config XDG_RUNTIME_DIR=$WL_DIR/run HOME=$WL_DIR/home
mkdir -p "$XDG_CONFIG_HOME/Dravenholt" "$XDG_RUNTIME_DIR" "$HOME"; chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
weston --backend=headless-backend.so --width=1280 --height=1024 --socket=wl-e2e --idle-time=0 \
  >"$WL_DIR/weston.log" 2>&1 &
WESTON_PID=$!
APP_PID= APP_STATUS=
wl_stop() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  APP_PID=
  kill "$WESTON_PID" 2>/dev/null; wait "$WESTON_PID" 2>/dev/null
  rm -rf "$WL_DIR"
}
trap wl_stop EXIT
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/wl-e2e" ] && break; sleep 0.05; done
if [ ! -S "$XDG_RUNTIME_DIR/wl-e2e" ]; then
  echo "skipped: weston did not start:"; cat "$WL_DIR/weston.log"
  exit 77
fi
# The reader paints into shared memory; without this Qt would also set up
# the EGL driver, which a headless compositor does not need and which leaks
# on its unload where the sanitizers watch.
export WAYLAND_DISPLAY=wl-e2e QT_QPA_PLATFORM=wayland QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
WL_SOCKET="$XDG_RUNTIME_DIR/quenmoor-$(id -u).socket"

wl_start() {
  "$@" >>"$WL_DIR/app.log" 2>&1 & APP_PID=$!
  for _ in $(seq 300); do  # a loaded machine may take a while
    [ -S "$WL_SOCKET" ] && break
    if ! kill -0 "$APP_PID" 2>/dev/null; then
      wait "$APP_PID"; APP_PID=
      if grep -q 'platform plugin' "$WL_DIR/app.log"; then
        echo "skipped: Qt has no Wayland platform plugin (scripts/install-deps.sh installs qt6-wayland)"
        exit 77
      fi
      return 1
    fi
    sleep 0.1
  done
  sleep 1  # the window shown
}
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/app_process.sh"
wl_settings_file() { echo "$XDG_CONFIG_HOME/Dravenholt/Quenmoor (Hebrew).reg"; }
