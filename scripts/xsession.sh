#!/bin/bash
# A private X server with a window manager and a fresh per-user environment,
# for driving the reader as a person would. Source it:
#   source scripts/xsession.sh  -> DISPLAY, XDG_CONFIG_HOME, XDG_RUNTIME_DIR, HOME of its own
#                                  (a screen of E2E_SCREEN pixels, 1280x1024 unless set)
#   e2e_start COMMAND...        -> starts it in the background, waits for its window (WIN, APP_PID)
#   e2e_window TITLE            -> waits for a window of the program with this title, prints its id
#   e2e_frame [WINDOW]          -> "left top width height" of WIN's (or WINDOW's) outer rectangle
#   e2e_keys KEY...             -> xdotool key to the focused window, one after another
#   e2e_type TEXT               -> types TEXT, key by key
#   e2e_shot FILE.png           -> a screenshot of the whole screen
#   e2e_stop_app                -> ends the program (SIGTERM) and waits; its exit status in APP_STATUS
#   e2e_stop                    -> ends the program, the window manager and the X server
#   e2e_settings_file           -> the path of the reader's settings file in this session
set -u
E2E_DIR=$(mktemp -d /tmp/e2e.XXXXXX)
export XDG_CONFIG_HOME=$E2E_DIR/config XDG_RUNTIME_DIR=$E2E_DIR/run HOME=$E2E_DIR/home
mkdir -p "$XDG_CONFIG_HOME/Dravenholt" "$XDG_RUNTIME_DIR" "$HOME"; chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The server picks a free display number itself and tells it on fd 3.
Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$E2E_DIR/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -1 "$E2E_DIR/display")
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
# A window manager, so that activation, raising, focus and frames behave as on a desktop.
# A window it manages before it is ready would lose its first map and size
# requests (and never show), so the manager is waited for: it names its
# check window on the root once it manages the screen.
if command -v openbox >/dev/null; then
  openbox --sm-disable >"$E2E_DIR/wm.log" 2>&1 & WM_PID=$!
  for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
  sleep 0.5  # it names the window a little before it takes requests
else WM_PID=; fi
APP_PID= WIN= APP_STATUS=
e2e_start() {
  "$@" >>"$E2E_DIR/app.log" 2>&1 & APP_PID=$!
  WIN=
  for _ in $(seq 300); do  # a loaded machine may take a while
    WIN=$(xdotool search --pid "$APP_PID" --onlyvisible 2>/dev/null | head -1)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  sleep 0.5
}
e2e_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --all --pid "$APP_PID" --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}
# The outer rectangle: the inside's place less the frame the window manager tells.
e2e_frame() {
  local window=${1:-$WIN} info extents l r t b x y w h
  info=$(xwininfo -id "$window")
  x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  w=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
  h=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
e2e_keys() { for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.15; done; }
e2e_type() { local i; for ((i = 0; i < ${#1}; i++)); do xdotool type --delay 0 "${1:i:1}"; sleep 0.15; done; }
e2e_shot() { import -window root "$1" 2>/dev/null || xwd -root -silent | convert xwd:- "$1"; }
. "$(dirname "${BASH_SOURCE[0]}")/app_process.sh"
e2e_stop() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null && wait "$APP_PID" 2>/dev/null
  APP_PID=
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null
}
e2e_settings_file() { echo "$XDG_CONFIG_HOME/Dravenholt/Quenmoor (Hebrew).reg"; }
