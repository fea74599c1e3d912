#!/usr/bin/env bash
# The search field types by key position: the same keys give the same
# pattern whether the desktop's own layout is Latin (us) or Hebrew (il).
# The keys where a US keyboard has t, w, /, ', comma and period type alef,
# an apostrophe, a period, a comma, tav and final tsadi (the Israeli
# layout), stored as the letter codes and signs the reader writes at exit.
#   hebrew_layout_test.sh READER
set -u
reader=${1:?usage: hebrew_layout_test.sh READER}
E2E_NEEDS=setxkbmap
. "$(dirname "$0")/session.sh"

# The same six keys, named as each layout names what they type.
declare -A keys=(
  [us]="t w slash apostrophe comma period"
  [il]="hebrew_aleph apostrophe period comma hebrew_taw hebrew_finalzade"
)
# In the field right to left: final tsadi, tav, comma, period, apostrophe,
# alef; as letter codes v { , . ' a.
expected='"SearchString"=hex:76,7b,2c,2e,27,61'

for layout in us il; do
  settings=$(e2e_settings_file)
  mkdir -p "$(dirname "$settings")"
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n' \
    >"$settings"
  setxkbmap "$layout" || { fail "$layout: setxkbmap failed"; continue; }
  e2e_start "$reader"
  [ -n "$WIN" ] || { fail "$layout: no window"; e2e_stop_app; continue; }
  xdotool windowactivate --sync "$WIN"
  sleep 0.3
  xdotool key alt+F3  # F3 is on every layout; a letter may not be
  dialog=
  for _ in $(seq 200); do
    active=$(xdotool getactivewindow 2>/dev/null)
    [ -n "$active" ] && [ "$active" != "$WIN" ] && { dialog=$active; break; }
    sleep 0.05
  done
  [ -n "$dialog" ] || { fail "$layout: Alt+F3 opened no search dialog"; e2e_stop_app; continue; }
  sleep 0.3
  for k in ${keys[$layout]}; do xdotool key "$k"; sleep 0.1; done
  xdotool key Return  # nothing matches: "Not Found!" over the dialog
  sleep 0.5
  xdotool key Return Escape
  sleep 0.3
  e2e_stop_app
  [ "$APP_STATUS" = 0 ] || fail "$layout: ended with status $APP_STATUS"
  stored=$(grep -a '"SearchString"' "$settings" | tr -d '\r')
  [[ "$stored" == "$expected"* ]] || fail "$layout: stored ${stored:-no pattern}, not $expected"
done
setxkbmap us

e2e_verdict "the same keys typed the same pattern under the us and il layouts"
