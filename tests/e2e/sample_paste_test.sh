#!/usr/bin/env bash
# Pasting into the font dialog's sample while the X clipboard and the
# selection are empty (no program owns them, as after a fresh login) leaves
# the reader running: Ctrl+V, Shift+Insert and a middle click.
#   sample_paste_test.sh READER
set -u
reader=${1:?usage: sample_paste_test.sh READER}
. "$(dirname "$0")/session.sh"

# From the face list, two tabs reach the sample.
paste_ctrl_v() { e2e_keys Tab Tab ctrl+v; }
paste_shift_insert() { e2e_keys Tab Tab shift+Insert; }
paste_middle_click() {  # the sample spans the dialog below the lists
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT * 70 / 100)) click 2
}

printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n' \
  >"$(e2e_settings_file)"
for paste in ctrl_v shift_insert middle_click; do
  e2e_start "$reader"
  [ -n "$WIN" ] || { fail "$paste: no window"; e2e_stop_app; continue; }
  xdotool windowactivate --sync "$WIN" key ctrl+f
  if ! dialog=$(e2e_window "Choose Font"); then
    fail "$paste: Ctrl+F opened no font dialog"
    e2e_stop_app
    continue
  fi
  sleep 0.3
  "paste_$paste" "$dialog"
  sleep 0.5
  kill -0 "$APP_PID" 2>/dev/null || fail "$paste: the reader is gone"
  e2e_stop_app
  [ "$APP_STATUS" = 0 ] || fail "$paste: ended with status $APP_STATUS"
done

e2e_verdict "paste into the sample with an empty clipboard: the reader kept running"
