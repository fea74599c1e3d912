#!/usr/bin/env bash
# A first run under a window manager: the font dialog opens over the main
# window, and OK alone stores the face the view uses at a size that reads well.
#   first_run_test.sh READER
set -u
reader=${1:?usage: first_run_test.sh READER}
. "$(dirname "$0")/session.sh"

e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
dialog=$(e2e_window "Choose Font") || { echo "FAIL: no font dialog"; exit 1; }
sleep 0.5
read -r ml mt mw mh <<<"$(e2e_frame)"
read -r dl dt dw dh <<<"$(e2e_frame "$dialog")"
cx=$((dl + dw / 2)) cy=$((dt + dh / 2))
if [ "$cx" -lt "$ml" ] || [ "$cx" -ge $((ml + mw)) ] || [ "$cy" -lt "$mt" ] || [ "$cy" -ge $((mt + mh)) ]; then
  fail "the dialog ($dl $dt $dw $dh) is not over the main window ($ml $mt $mw $mh)"
fi
xdotool windowactivate --sync "$dialog" key Return
for _ in $(seq 40); do xdotool search --all --pid "$APP_PID" --onlyvisible --name '^Choose Font$' >/dev/null || break; sleep 0.1; done
e2e_stop_app
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
settings=$(cat "$(e2e_settings_file)")
grep -q '^"FontSize"=dword:0000000e' <<<"$settings" || fail "OK alone did not store size 14: $settings"
grep -q '^"FontName"="..*"' <<<"$settings" || fail "OK alone did not store a face: $settings"
# The face offered is the desktop's own preferred Hebrew face, not the list's first.
if command -v fc-match >/dev/null; then
  preferred=$(fc-match -f '%{family[0]}' :lang=he:weight=regular)
  grep -qF "\"FontName\"=\"$preferred\"" <<<"$settings" || fail "OK alone did not keep the face $preferred: $settings"
fi

e2e_verdict "first run: the font dialog opened over the window and OK alone chose a readable page"
