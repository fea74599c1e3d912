#!/usr/bin/env bash
# Scrolling line by line and by pages on a real X server: what the window
# shows afterwards is, pixel for pixel, what a new start at the same line
# shows, painted whole.
#   scroll_test.sh READER
set -u
reader=${1:?usage: scroll_test.sh READER}
E2E_NEEDS=xwd
. "$(dirname "$0")/session.sh"

printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n"FontSize"=dword:0000000e\n"Lesson"=dword:00000002\n"Left"=dword:00000028\n"Top"=dword:00000028\n"Width"=dword:00000320\n"Height"=dword:00000258\n' \
  >"$(e2e_settings_file)"

# The client area's pixels as xwd gives them, without its header (which
# names the window's place).
capture() {
  xdotool mousemove 1270 1010  # no hover over the toolbar
  sleep 0.5
  xwd -id "$WIN" -silent | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
header, ncolors = struct.unpack(">I", d[:4])[0], struct.unpack(">I", d[76:80])[0]
sys.stdout.buffer.write(d[header + 12 * ncolors:])' >"$1"
}

e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
xdotool windowactivate --sync "$WIN"
# By pages, then lines faster than a paint and one at a time, down and
# back, each run longer than the window's pixels can slide before they are
# moved back.
xdotool key --delay 40 Next Down Down Prior Down
xdotool key --delay 5 --repeat 45 Down
xdotool key --delay 40 --repeat 30 Up
capture "$E2E_DIR/scrolled"
e2e_stop_app
[ "$APP_STATUS" = 0 ] || { echo "FAIL: the first run ended with status $APP_STATUS"; exit 1; }
line=$(sed -n 's/^"LastPosition"=dword://p' "$(e2e_settings_file)")
[ -n "$line" ] && [ "$((16#$line))" -gt 0 ] || { echo "FAIL: the keys did not scroll (LastPosition '$line')"; exit 1; }

e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window on the second start"; exit 1; }
xdotool windowactivate --sync "$WIN"
capture "$E2E_DIR/painted"

size=$(stat -c %s "$E2E_DIR/painted")
[ "$size" -gt 0 ] && [ "$size" = "$(stat -c %s "$E2E_DIR/scrolled")" ] || { echo "FAIL: the two captures differ in size"; exit 1; }
if ! cmp -s "$E2E_DIR/scrolled" "$E2E_DIR/painted"; then
  echo "FAIL: the scrolled window differs from the page painted whole at line $((16#$line)):"
  cmp -l "$E2E_DIR/scrolled" "$E2E_DIR/painted" | wc -l | sed 's/$/ bytes differ/'
  exit 1
fi
echo "scrolling on the desktop: at line $((16#$line)) the window shows the page painted whole"
