#!/usr/bin/env bash
# The lesson chooser used from the keyboard alone, under a window manager:
# it opens with the current lesson marked by a frame, the arrows and Home and
# End move the mark, Right closes the marked heading and Left opens it, and
# Enter opens the marked lesson (the lesson stored at the end tells which).
#   chooser_keys_test.sh READER
set -u
reader=${1:?usage: chooser_keys_test.sh READER}
E2E_NEEDS=xwd
. "$(dirname "$0")/session.sh"

# The rows of the window holding chromatic pixels: the mark's frame, as the
# outline's text, glyphs and background are black, grey and white.
marked_rows() {
  xwd -id "$1" -silent | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
f = struct.unpack(">25I", d[:100])
header, width, height, order, bpp, stride, ncolors = f[0], f[4], f[5], f[7], f[11], f[12], f[19]
masks = f[14:17]
pixels = d[header + 12 * ncolors:]
rows = []
for y in range(height):
    line = pixels[y * stride:(y + 1) * stride]
    for x in range(width):
        v = int.from_bytes(line[x * bpp // 8:(x + 1) * bpp // 8], "little" if order == 0 else "big")
        r, g, b = ((v & m) // (m & -m) for m in masks)
        if not (r == g == b):
            rows.append(y)
            break
print(" ".join(map(str, rows)))'
}

# Name, the lesson current at the start, the keys in the chooser, the lesson stored at the end.
cases=(
  "down_enter 3 Down,Return 4"
  "end_up_enter 1 End,Up,Return 4"
  "heading_closed_and_opened 2 Home,Right,Down,Left,Down,Return 1"
  "home_down_enter 5 Home,Down,Down,Return 2"
)
for entry in "${cases[@]}"; do
  read -r name start keys want <<<"$entry"
  printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' '"FontName"="DejaVu Sans"' \
    "\"Lesson\"=dword:0000000$start" >"$(e2e_settings_file)"
  e2e_start "$reader"
  [ -n "$WIN" ] || { fail "$name: no window"; continue; }
  xdotool windowactivate --sync "$WIN" key ctrl+d
  dialog=$(e2e_window "Choose Section") || { fail "$name: Ctrl+D opened no chooser"; e2e_stop_app; continue; }
  sleep 0.5
  if [ "$name" = down_enter ]; then
    before=$(marked_rows "$dialog")
    [ -n "$before" ] || fail "$name: no mark is drawn"
  fi
  IFS=, read -ra pressed <<<"$keys"
  e2e_keys "${pressed[@]}"
  sleep 0.3
  if xdotool search --all --pid "$APP_PID" --onlyvisible --name '^Choose Section$' >/dev/null 2>&1; then
    fail "$name: Enter left the chooser open"
    xdotool key Escape
  fi
  e2e_stop_app
  grep -q "^\"Lesson\"=dword:0000000$want" "$(e2e_settings_file)" ||
    fail "$name: $(grep '^"Lesson"' "$(e2e_settings_file)"), not lesson $want"
done

# The mark moves down with Down.
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' '"FontName"="DejaVu Sans"' >"$(e2e_settings_file)"
e2e_start "$reader"
xdotool windowactivate --sync "$WIN" key ctrl+d
if dialog=$(e2e_window "Choose Section"); then
  sleep 0.5
  first=$(marked_rows "$dialog")
  e2e_keys Down
  sleep 0.3
  second=$(marked_rows "$dialog")
  [ -n "$first" ] && [ -n "$second" ] && [ "${second%% *}" -gt "${first%% *}" ] ||
    fail "the mark did not move down: rows $first then $second"
  xdotool key Escape
else
  fail "Ctrl+D opened no chooser"
fi
e2e_stop_app

e2e_verdict "the chooser was used from the keyboard alone: the mark moved, headings closed and opened, Enter chose" 20
