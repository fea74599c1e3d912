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
