#!/usr/bin/env bash
# The reader as a Wayland client of weston: a first run ends cleanly on
# SIGTERM under its font dialog; a first start opens at three quarters of
# the screen; a later start (with the token a launcher gives it)
# is answered by the running copy and ends; and as a Wayland client never
# learns where its window is, the place stored before stays as it was.
#   wayland_test.sh READER
set -u
reader=${1:?usage: wayland_test.sh READER}
. "$(dirname "$0")/wayland_session.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

settings() {  # extra lines after the face
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n%s' \
    "$1" >"$(wl_settings_file)"
}

stored() {  # name -> its number, or "none"
  local hex
  hex=$(sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]*\).*/\1/p" "$(wl_settings_file)")
  [ -n "$hex" ] && echo $((16#$hex)) || echo none
}

stored_placement() { echo "$(stored Left) $(stored Top) $(stored Width) $(stored Height) $(stored showCmd)"; }

# A first run, nothing stored: the font dialog opens over the window; a
# SIGTERM meanwhile ends the run cleanly, the settings saved.
wl_start "$reader" || fail "first run: the reader ended at once"
sleep 1
e2e_stop_app
[ "$APP_STATUS" = 0 ] || fail "first run: exit status $APP_STATUS"
[ -f "$(wl_settings_file)" ] || fail "first run: no settings saved"

# A face, no placement: 960 x 768 of the 1280 x 1024 output, and no place.
settings ''
wl_start "$reader" || fail "first start: the reader ended at once"
e2e_stop_app
[ "$APP_STATUS" = 0 ] || fail "first start: exit status $APP_STATUS"
[ "$(stored_placement)" = "none none 960 768 1" ] ||
  fail "first start: stored '$(stored_placement)', expected 'none none 960 768 1'"

settings "$(printf '"Left"=dword:00000064\n"Top"=dword:0000003c\n"Width"=dword:00000258\n"Height"=dword:000001a4\n"showCmd"=dword:00000001\n')"
wl_start "$reader" || fail "stored placement: the reader ended at once"
XDG_ACTIVATION_TOKEN=launcher-token-1 timeout 10 "$reader" >>"$WL_DIR/app.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "later start: exit status $status, expected 0 (answered by the running copy)"
kill -0 "$APP_PID" 2>/dev/null || fail "later start: the running copy has ended"
e2e_stop_app
[ "$APP_STATUS" = 0 ] || fail "stored placement: exit status $APP_STATUS"
[ "$(stored_placement)" = "100 60 600 420 1" ] ||
  fail "stored placement: stored '$(stored_placement)', expected '100 60 600 420 1'"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  cat "$WL_DIR/app.log"
  exit 1
fi
echo "wayland: the window opened as it should, a later start was answered, the stored place stayed"
