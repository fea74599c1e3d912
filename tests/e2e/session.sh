#!/usr/bin/env bash
# What every desktop test here starts with: the tools it needs (else it is
# skipped with 77, as CTest is told), then a session of scripts/xsession.sh
# that ends with the test.
for tool in Xvfb openbox xwininfo xprop wmctrl xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
trap 'e2e_stop; rm -rf "$E2E_DIR"' EXIT

# A number in the reader's settings file (0 when it is not there), and the
# stored placement as "Left Top Width Height showCmd".
stored() {  # name -> its number
  local hex
  hex=$(sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]*\).*/\1/p" "$(e2e_settings_file)")
  echo $((16#${hex:-0}))
}
stored_placement() { echo "$(stored Left) $(stored Top) $(stored Width) $(stored Height) $(stored showCmd)"; }
