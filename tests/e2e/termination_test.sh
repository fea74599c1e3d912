#!/usr/bin/env bash
# A SIGTERM while a dialog that a command opened is up ends the run cleanly:
# code 0 and the settings saved.
#   termination_test.sh READER
set -u
reader=${1:?usage: termination_test.sh READER}
. "$(dirname "$0")/session.sh"

printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n' \
  >"$(e2e_settings_file)"
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
xdotool windowactivate --sync "$WIN" key ctrl+f
e2e_window "Choose Font" >/dev/null || { echo "FAIL: Ctrl+F opened no font dialog"; exit 1; }
sleep 0.3
e2e_stop_app
if [ "$APP_STATUS" != 0 ]; then
  echo "FAIL: ended with status $APP_STATUS"
  exit 1
fi
if ! grep -q '^"Flags"=dword:' "$(e2e_settings_file)"; then
  echo "FAIL: the settings were not saved"
  exit 1
fi
echo "termination under a dialog: the run ended cleanly"
