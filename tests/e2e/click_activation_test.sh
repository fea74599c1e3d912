#!/usr/bin/env bash
# Clicks on a real X server with a window manager: the click that brings
# the reader to the front from behind another window turns no page, nor
# does a drag over the page (it selects, and Esc clears that again); a plain
# click in the lower half then does.
#   click_activation_test.sh READER
set -u
reader=${1:?usage: click_activation_test.sh READER}
E2E_NEEDS="xwd xlogo"
. "$(dirname "$0")/session.sh"

printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n"FontSize"=dword:0000000e\n"Lesson"=dword:00000001\n"Left"=dword:00000028\n"Top"=dword:00000028\n"Width"=dword:00000280\n"Height"=dword:000001e0\n' \
  >"$(e2e_settings_file)"

# The window's pixels as xwd gives them, without its header (which names
# the window's place), with the pointer away from the window.
capture() {
  xdotool mousemove 1270 1010
  sleep 0.5
  xwd -id "$WIN" -silent | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
header, ncolors = struct.unpack(">I", d[:4])[0], struct.unpack(">I", d[76:80])[0]
sys.stdout.buffer.write(d[header + 12 * ncolors:])' >"$1"
}
# A point in the lower half of the page, in the window's coordinates.
lower() { xdotool mousemove --window "$WIN" 320 380; }

e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
xlogo -geometry 300x300+800+100 >/dev/null 2>&1 & OTHER_PID=$!
trap 'kill "$OTHER_PID" 2>/dev/null; e2e_stop; rm -rf "$E2E_DIR"' EXIT
other=
for _ in $(seq 100); do
  other=$(xdotool search --onlyvisible --class "^xlogo$" 2>/dev/null | head -1)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || { echo "FAIL: the other window did not show"; exit 1; }
xdotool windowactivate --sync "$other"
sleep 0.3
[ "$(xdotool getactivewindow)" = "$other" ] || { echo "FAIL: the other window is not active"; exit 1; }
capture "$E2E_DIR/before"

lower
sleep 0.3
xdotool click 1
sleep 0.5
[ "$(xdotool getactivewindow)" = "$WIN" ] || { echo "FAIL: the click did not bring the reader to the front"; exit 1; }
capture "$E2E_DIR/activated"
cmp -s "$E2E_DIR/before" "$E2E_DIR/activated" || { echo "FAIL: the click that activated the window turned the page"; exit 1; }

lower
sleep 0.3
xdotool mousedown 1
sleep 0.1
xdotool mousemove_relative -- 0 -40
sleep 0.1
xdotool mouseup 1
# A loaded machine may show the new page a little later: up to ten looks.
for _ in $(seq 10); do
  capture "$E2E_DIR/dragged"
  cmp -s "$E2E_DIR/before" "$E2E_DIR/dragged" || break
done
cmp -s "$E2E_DIR/before" "$E2E_DIR/dragged" && { echo "FAIL: a drag over the page selected nothing"; exit 1; }
xdotool key Escape
for _ in $(seq 10); do
  capture "$E2E_DIR/escaped"
  cmp -s "$E2E_DIR/before" "$E2E_DIR/escaped" && break
done
cmp -s "$E2E_DIR/before" "$E2E_DIR/escaped" || { echo "FAIL: a drag over the page turned it, or Esc left its selection"; exit 1; }

lower
sleep 0.7
xdotool click 1
capture "$E2E_DIR/clicked"
cmp -s "$E2E_DIR/before" "$E2E_DIR/clicked" && { echo "FAIL: a plain click in the lower half turned no page"; exit 1; }

e2e_stop_app
line=$(sed -n 's/^"LastPosition"=dword://p' "$(e2e_settings_file)")
[ -n "$line" ] && [ "$((16#$line))" -gt 0 ] || { echo "FAIL: the plain click did not page (LastPosition '$line')"; exit 1; }
echo "clicks on the desktop: activating and dragging turned no page, Esc cleared the drag's selection, a plain click paged to line $((16#$line))"
