#!/bin/bash
# Ending the program a desktop session started in the background (its id in
# APP_PID), for scripts/xsession.sh and the Wayland session of tests/e2e/.
# Source it:
#   e2e_stop_app  -> ends the program (SIGTERM) and waits; its exit status in APP_STATUS
e2e_stop_app() {
  [ -n "$APP_PID" ] || return 0
  kill -TERM "$APP_PID" 2>/dev/null
  wait "$APP_PID"
  APP_STATUS=$?
  APP_PID=
}
