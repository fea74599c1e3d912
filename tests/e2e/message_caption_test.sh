#!/usr/bin/env bash
# A message box under a window manager shows its caption whole in its title
# bar: "Not Found!" after a search that finds nothing, titled as the main
# window is, shows the same title text as the main window's wide bar.
#   message_caption_test.sh READER
set -u
reader=${1:?usage: message_caption_test.sh READER}
E2E_NEEDS=xwd
. "$(dirname "$0")/session.sh"
here=$(dirname "$0")

# Where a window's frame is, and how high its title bar: "left top width height bar".
frame_and_bar() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  echo "$(e2e_frame "$1") $(cut -d, -f3 <<<"$extents")"
}

printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n' \
  >"$(e2e_settings_file)"
e2e_start "$reader"
[ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
xdotool windowactivate --sync "$WIN"
sleep 0.5
main=$(frame_and_bar "$WIN")
xwd -root -silent >"$E2E_DIR/main.xwd"

# A search for what no lesson holds.
xdotool key --clearmodifiers alt+F3
sleep 0.5
e2e_type "zzzzzzzz"
e2e_keys Return
box=
for _ in $(seq 50); do
  # The box is the narrowest window of the program with the title.
  box=$(for w in $(xdotool search --all --pid "$APP_PID" --onlyvisible --name '^Quenmoor \(Hebrew\)$'); do
          [ "$w" = "$WIN" ] || echo "$(xwininfo -id "$w" | awk '/^ *Width:/ { print $2 }') $w"
        done | sort -n | head -1 | cut -d' ' -f2)
  [ -n "$box" ] && [ "$(xwininfo -id "$box" | awk '/^ *Height:/ { print $2 }')" -lt 150 ] && break
  box=
  sleep 0.1
done
[ -n "$box" ] || { echo "FAIL: no \"Not Found!\" box"; exit 1; }
sleep 0.5
boxed=$(frame_and_bar "$box")
xwd -root -silent >"$E2E_DIR/box.xwd"
xdotool key --clearmodifiers Return

if ! python3 "$here/title_shown.py" "$E2E_DIR/main.xwd" "$main" "$E2E_DIR/box.xwd" "$boxed"; then
  echo "FAIL: the message box ($boxed) cuts its caption"
  exit 1
fi
echo "the message box shows its caption whole"
