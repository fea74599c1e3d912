#!/usr/bin/env bash
# The settings folder on a full disk (a small file system of its own where
# mounting is allowed, else a folder standing where the new file goes):
# Exit says so in a box over the window; Retry, once there is room, saves the
# run; a SIGTERM while the box is up ends the run with code 0 and one line on
# stderr. The old file stays whole until a save works.
#   full_disk_test.sh READER
set -u
reader=${1:?usage: full_disk_test.sh READER}
. "$(dirname "$0")/session.sh"

folder=$XDG_CONFIG_HOME/Dravenholt
settings=$(e2e_settings_file)
if mount -t tmpfs -o size=64k tmpfs "$folder" 2>/dev/null; then
  trap 'e2e_stop; umount "$folder"; rm -rf "$E2E_DIR"' EXIT
  fill() { dd if=/dev/zero of="$folder/filler" bs=1k 2>/dev/null; true; }
  make_room() { rm -f "$folder/filler"; }
  reason="No space left on device"
else
  fill() { mkdir "$settings.new"; }
  make_room() { rmdir "$settings.new"; }
  reason="Is a directory"
fi

# Starts on lesson 2 with the disk full, goes to lesson 3 and asks to exit;
# the box must come up, with the old file as it was.
start_and_exit() {
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n"Lesson"=dword:00000002\n' \
    >"$settings"
  fill
  : >"$E2E_DIR/app.log"
  e2e_start "$reader"
  [ -n "$WIN" ] || { echo "FAIL: no window"; exit 1; }
  xdotool windowactivate --sync "$WIN" key Right
  sleep 0.3
  xdotool key ctrl+q
  BOX=$(e2e_window "Error") || { echo "FAIL: a failed save at Exit showed no box"; exit 1; }
  grep -q '^"Lesson"=dword:00000002$' "$settings" || { echo "FAIL: the old file was not kept"; exit 1; }
}

saved_lines() { grep -c "settings could not be saved.*$reason" "$E2E_DIR/app.log"; }

# Retry once there is room: the run's lesson is saved and the run ends.
start_and_exit
make_room
xdotool windowactivate --sync "$BOX" key Return
for _ in $(seq 100); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
wait "$APP_PID"; status=$?; APP_PID=
[ "$status" = 0 ] || { echo "FAIL: ended with status $status after Retry"; exit 1; }
grep -q '^"Lesson"=dword:00000003$' "$settings" || { echo "FAIL: Retry did not save the run"; cat "$settings"; exit 1; }
[ "$(saved_lines)" = 0 ] || { echo "FAIL: a saved run wrote a failure line"; exit 1; }

# A SIGTERM while the box is up: code 0, one line on stderr, the old file.
start_and_exit
e2e_stop_app
make_room
[ "$APP_STATUS" = 0 ] || { echo "FAIL: ended with status $APP_STATUS under the box"; exit 1; }
[ "$(saved_lines)" = 1 ] || { echo "FAIL: not one line on stderr"; cat "$E2E_DIR/app.log"; exit 1; }
grep -q '^"Lesson"=dword:00000002$' "$settings" || { echo "FAIL: the old file was not kept"; exit 1; }
echo "full disk: told in a box at Exit, saved on Retry, one line at SIGTERM"
