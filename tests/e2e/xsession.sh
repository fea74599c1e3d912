#!/usr/bin/env bash
# A private X server with a window manager that draws frames, and a fresh
# per-user environment, for driving the reader as a person would. Source it:
#   e2e_begin                 X server, window manager, empty settings
#   e2e_start PROGRAM [ARG]   starts it in the background, waits for its window (APP_PID, WIN)
#   e2e_frame [WINDOW]        "left top width height" of WIN's (or WINDOW's) outer rectangle
#   e2e_window TITLE          waits for a window of the program with this title, prints its id
#   e2e_stop_app              ends the program with SIGTERM, waits, sets APP_STATUS
#   e2e_end                   ends the window manager and the X server
# Exits with 77 (skipped) when the tools are not installed.
for tool in Xvfb openbox xwininfo xprop wmctrl xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

E2E_DIR=$(mktemp -d /tmp/qm-e2e.XXXXXX)
APP_PID=
WIN=
APP_STATUS=
XVFB_PID=
WM_PID=

e2e_settings_file() { echo "$XDG_CONFIG_HOME/Dravenholt/Quenmoor (Hebrew).reg"; }

e2e_begin() {
  export XDG_CONFIG_HOME=$E2E_DIR/config XDG_RUNTIME_DIR=$E2E_DIR/run HOME=$E2E_DIR/home
  mkdir -p "$XDG_CONFIG_HOME/Dravenholt" "$XDG_RUNTIME_DIR" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  # The server picks a free display number itself and tells it on fd 3.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$E2E_DIR/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(head -1 "$E2E_DIR/display")
  for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
  openbox --sm-disable >"$E2E_DIR/wm.log" 2>&1 &
  WM_PID=$!
  for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
}

e2e_start() {
  "$@" >>"$E2E_DIR/app.log" 2>&1 &
  APP_PID=$!
  WIN=
  for _ in $(seq 600); do  # a loaded machine may take a while
    WIN=$(wmctrl -lp 2>/dev/null | awk -v pid="$APP_PID" '$3 == pid { print $1; exit }')
    [ -n "$WIN" ] && break
    sleep 0.05
  done
  [ -n "$WIN" ] || { echo "no window from $*"; cat "$E2E_DIR/app.log"; return 1; }
  sleep 1  # let the window manager and the program settle
}

e2e_window() {
  local id
  for _ in $(seq 200); do
    id=$(wmctrl -lp 2>/dev/null | awk -v pid="$APP_PID" -v title="$1" \
      '$3 == pid { t = $5; for (i = 6; i <= NF; i++) t = t " " $i; if (t == title) { print $1; exit } }')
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

e2e_stop_app() {
  [ -n "$APP_PID" ] || return 0
  kill -TERM "$APP_PID" 2>/dev/null
  wait "$APP_PID"
  APP_STATUS=$?
  APP_PID=
}

e2e_end() {
  [ -n "$APP_PID" ] && kill -KILL "$APP_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null && wait "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$E2E_DIR"
}
trap e2e_end EXIT
