#!/bin/bash
# A private X server with a window manager and a fresh per-user environment,
# for driving the reader as a person would. Source it:
#   source scripts/xsession.sh  -> DISPLAY, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, HOME of its own
#   e2e_start COMMAND...        -> starts it in the background, waits for its window (WIN, APP_PID)
#   e2e_keys KEY...             -> xdotool key to the focused window, one after another
#   e2e_type TEXT               -> types TEXT, key by key
#   e2e_shot FILE.png           -> a screenshot of the whole screen
#   e2e_stop                    -> ends the program (SIGTERM), the window manager and the X server
set -u
E2E_DIR=$(mktemp -d /tmp/e2e.XXXXXX)
export XDG_CONFIG_HOME=$E2E_DIR/config XDG_RUNTIME_DIR=$E2E_DIR/run HOME=$E2E_DIR/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"; chmod 700 "$XDG_RUNTIME_DIR"
e2e_display=:$((RANDOM % 400 + 100))
Xvfb "$e2e_display" -screen 0 1280x1024x24 -nolisten tcp >"$E2E_DIR/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=$e2e_display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager, so that activation, raising and focus behave as on a desktop.
if command -v openbox >/dev/null; then openbox --sm-disable >"$E2E_DIR/wm.log" 2>&1 & WM_PID=$!; sleep 0.5; else WM_PID=; fi
APP_PID= WIN=
e2e_start() {
  "$@" >"$E2E_DIR/app.log" 2>&1 & APP_PID=$!
  for _ in $(seq 100); do
    WIN=$(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null | head -1)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  sleep 0.5
}
e2e_keys() { for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.15; done; }
e2e_type() { local i; for ((i = 0; i < ${#1}; i++)); do xdotool type --delay 0 "${1:i:1}"; sleep 0.15; done; }
e2e_shot() { import -window root "$1" 2>/dev/null || xwd -root -silent | convert xwd:- "$1"; }
e2e_stop() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null
}
