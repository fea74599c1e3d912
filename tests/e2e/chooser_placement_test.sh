#!/usr/bin/env bash
# The lesson chooser under a window manager opens where its placement says:
# its outer rectangle three quarters of the main window's extent (the outer
# rectangle less the gutter), set in by an eighth from the window's corner.
# Once where the window manager chooses the window's place (a first start)
# and once at a stored place.
#   chooser_placement_test.sh READER
set -u
reader=${1:?usage: chooser_placement_test.sh READER}
. "$(dirname "$0")/session.sh"

for placed in no yes; do
  {
    printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' '"FontName"="DejaVu Sans"'
    [ "$placed" = yes ] && printf '%s\n' '"Left"=dword:00000032' '"Top"=dword:00000046' \
      '"Width"=dword:000002bc' '"Height"=dword:00000212'
  } >"$(e2e_settings_file)"
  e2e_start "$reader"
  [ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
  sleep 0.5
  xdotool windowactivate --sync "$WIN" key ctrl+d
  dialog=$(e2e_window "Choose Section") || { fail "Ctrl+D opened no chooser (stored place: $placed)"; e2e_stop_app; continue; }
  for _ in $(seq 30); do xprop -id "$dialog" _NET_FRAME_EXTENTS | grep -q '=' && break; sleep 0.1; done
  sleep 0.5
  read -r ml mt mw mh <<<"$(e2e_frame)"
  read -r dl dt dw dh <<<"$(e2e_frame "$dialog")"
  W=$((mw - 30)) H=$((mh - 30))
  expected="$((ml + W / 8)) $((mt + H / 8)) $((W * 3 / 4)) $((H * 3 / 4))"
  [ "$dl $dt $dw $dh" = "$expected" ] ||
    fail "stored place $placed: the chooser is at $dl $dt $dw $dh, not $expected (main window $ml $mt $mw $mh)"
  xdotool key Escape
  e2e_stop_app
done

e2e_verdict "the chooser opened at its place over the main window, placed by the window manager and at a stored place"
