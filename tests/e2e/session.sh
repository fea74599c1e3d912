#!/usr/bin/env bash
# What every desktop test here starts with: the tools it needs, those of
# every test and the ones it names in E2E_NEEDS before sourcing this (else it
# is skipped with 77, as CTest is told), then a session of scripts/xsession.sh
# that ends with the test, and the count of its failures.
for tool in Xvfb openbox xwininfo xprop wmctrl xdotool ${E2E_NEEDS-}; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
trap 'e2e_stop; rm -rf "$E2E_DIR"' EXIT

# A failure is told and counted; the test goes on. e2e_verdict ends it: with
# status 1 after any failure (and the last LOG_LINES of the reader's output
# when given), else with its summary.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
e2e_verdict() {  # SUMMARY [LOG_LINES]
  if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)"
    if [ -n "${2-}" ]; then tail -"$2" "$E2E_DIR/app.log"; fi
    exit 1
  fi
  echo "$1"
}

# A number in the reader's settings file (0 when it is not there), and the
# stored placement as "Left Top Width Height showCmd".
stored() {  # name -> its number
  local hex
  hex=$(sed -n "s/^\"$1\"=dword:\([0-9a-fA-F]*\).*/\1/p" "$(e2e_settings_file)")
  echo $((16#${hex:-0}))
}
stored_placement() { echo "$(stored Left) $(stored Top) $(stored Width) $(stored Height) $(stored showCmd)"; }
