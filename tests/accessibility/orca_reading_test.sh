#!/usr/bin/env bash
# The reader read by a real screen reader: Orca on a private X server and
# session bus, speaking to nothing but its debug log, where orca_speaks.py
# reads what it says after Page Down and after a lesson change.
# Usage: orca_reading_test.sh READER BOOK_DIR. Exit 77 (skipped) when Orca,
# the X server, the bus or the AT-SPI client library is missing.
here=$(cd "$(dirname "$0")" && pwd)
command -v orca >/dev/null || { echo "missing orca"; exit 77; }
. "$here/desktop_bus.sh"
command -v openbox >/dev/null || { echo "missing openbox"; exit 77; }
# A window manager, so that the window is activated as on a desktop and
# the screen reader follows the active window.
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
PIDS+=($!)
# Ready once it names its check window on the root; a window mapped before
# would lose its map request.
for _ in $(seq 400); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done

# Orca's settings: speech on, with no speech server, so that what it says
# goes to its log alone.
mkdir -p "$WORK/orca"
cat >"$WORK/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "", "speechServerInfo": null, "enableSpeech": true},
 "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": "", "speechServerInfo": null}},
 "pronunciations": {}, "keybindings": {}}
JSON
log=$WORK/orca.log
"$PYTHON" "$here/orca_line_log.py" "$(command -v orca)" --debug --debug-file "$log" -u "$WORK/orca" \
  >"$WORK/orca.out" 2>&1 &
PIDS+=($!)
# The reader starts once Orca listens, as on a desktop where it runs already.
for _ in $(seq 300); do grep -aq 'SPEECH OUTPUT' "$log" 2>/dev/null && break; sleep 0.1; done
grep -aq 'SPEECH OUTPUT' "$log" || { cat "$WORK/orca.out"; echo "Orca did not start"; exit 1; }
start_reader "$1"
status=0
run_client "$here/orca_speaks.py" "$2" "$READER_PID" "$log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- what Orca said"
  grep -a 'SPEECH OUTPUT' "$log" || true
fi
exit "$status"
