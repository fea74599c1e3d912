#!/usr/bin/env bash
# Full screen under a window manager: F11 makes the window cover the
# screen with the window manager's full-screen state, the menu bar hides and
# comes back while the pointer is at the top edge, Esc leaves it with the
# frame where it was (maximised where it was so), and leaving in full screen
# stores the placement under it.
#   full_screen_test.sh READER
set -u
reader=${1:?usage: full_screen_test.sh READER}
E2E_NEEDS=xwd
. "$(dirname "$0")/session.sh"

placement='"Left"=dword:00000064\n"Top"=dword:0000003c\n"Width"=dword:00000258\n"Height"=dword:000001a4\n"showCmd"=dword:00000001\n'
printf "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\\\Software\\\\Dravenholt\\\\Quenmoor (Hebrew)]\n\"FontName\"=\"DejaVu Sans\"\n$placement" \
  >"$(e2e_settings_file)"

full_screen() { xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
wait_for() {  # command...: up to four seconds
  for _ in $(seq 40); do "$@" && return 0; sleep 0.1; done
  return 1
}
covers_screen() { [ "$(e2e_frame)" = "0 0 1280 1024" ]; }
# Whether the band at the screen's top left, where the menu bar's first
# titles are, holds anything but the page's white.
menu_bar_shown() {
  xwd -root -silent | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
header, width, bpp, bpl, ncolors = h[0], h[4], h[11], h[12], h[19]
px = d[header + 12 * ncolors:]
step = bpp // 8
for y in range(2, 20):
    for x in range(2, 120):
        p = px[y * bpl + x * step: y * bpl + x * step + 3]
        if p != b"\xff\xff\xff":
            sys.exit(0)
sys.exit(1)'
}

xdotool mousemove 640 600
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
xdotool windowactivate --sync "$WIN"
wait_for covers_screen && fail "the window covers the screen before F11"
before=$(e2e_frame)

e2e_keys F11
wait_for full_screen || fail "F11: no _NET_WM_STATE_FULLSCREEN"
wait_for covers_screen || fail "F11: the frame is '$(e2e_frame)', not the whole screen"
wait_for eval '! menu_bar_shown' || fail "F11: the menu bar is still shown"
xdotool mousemove 300 0
wait_for menu_bar_shown || fail "pointer at the top edge: no menu bar"
xdotool mousemove 640 600
wait_for eval '! menu_bar_shown' || fail "pointer away from the top: the menu bar stays"

e2e_keys Escape
wait_for eval '! full_screen' || fail "Esc: still full screen"
for _ in $(seq 40); do [ "$(e2e_frame)" = "$before" ] && break; sleep 0.1; done
[ "$(e2e_frame)" = "$before" ] || fail "Esc: the frame is '$(e2e_frame)', before F11 '$before'"
wait_for menu_bar_shown || fail "Esc: no menu bar"
# Esc in a window leaves it as it is.
e2e_keys Escape
sleep 0.5
full_screen && fail "Esc in a window: full screen"
e2e_stop_app
[ "$APP_STATUS" = 0 ] || fail "first run: exit status $APP_STATUS"
normal=$(stored_placement)
[ "$normal" = "100 60 600 420 1" ] || fail "a window left as it was: stored '$normal'"

# Ended while in full screen: the normal placement is stored, and the next
# start is a window again.
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window at the second start"; exit 1; }
xdotool windowactivate --sync "$WIN"
e2e_keys F11
wait_for full_screen || fail "second start, F11: no _NET_WM_STATE_FULLSCREEN"
wait_for covers_screen || fail "second start, F11: the frame is '$(e2e_frame)'"
e2e_stop_app
[ "$APP_STATUS" = 0 ] || fail "second run: exit status $APP_STATUS"
[ "$(stored_placement)" = "$normal" ] || fail "ended in full screen: stored '$(stored_placement)', before '$normal'"
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window at the third start"; exit 1; }
sleep 0.5
full_screen && fail "third start: full screen"
[ "$(e2e_frame)" = "$before" ] || fail "third start: frame '$(e2e_frame)', expected '$before'"
e2e_stop_app

# From a maximised window: Esc gives the maximised window back, and ending
# in full screen stores it maximised over the same normal rectangle.
maximised() { xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window at the maximised start"; exit 1; }
xdotool windowactivate --sync "$WIN"
wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
wait_for maximised || fail "the window is not maximised"
sleep 0.3
e2e_keys F11
wait_for full_screen || fail "maximised, F11: no _NET_WM_STATE_FULLSCREEN"
wait_for covers_screen || fail "maximised, F11: the frame is '$(e2e_frame)'"
e2e_keys Escape
wait_for eval '! full_screen' || fail "maximised, Esc: still full screen"
maximised || fail "maximised, Esc: no longer maximised"
e2e_keys F11
wait_for full_screen || fail "maximised, F11 again: no _NET_WM_STATE_FULLSCREEN"
e2e_stop_app
[ "$(stored_placement)" = "100 60 600 420 3" ] || fail "ended in full screen from maximised: stored '$(stored_placement)'"
# Left for the maximised window again, which is what is stored.
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window at the last start"; exit 1; }
xdotool windowactivate --sync "$WIN"
wait_for maximised || fail "last start: not maximised"
sleep 0.3
e2e_keys F11
wait_for full_screen || fail "last start, F11: no _NET_WM_STATE_FULLSCREEN"
e2e_keys Escape
wait_for eval '! full_screen' || fail "last start, Esc: still full screen"
wait_for maximised || fail "last start, Esc: no longer maximised"
sleep 0.3
e2e_stop_app
[ "$(stored_placement)" = "100 60 600 420 3" ] || fail "ended maximised after full screen: stored '$(stored_placement)'"

e2e_verdict "ok"
