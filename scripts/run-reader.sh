#!/usr/bin/env bash
# Starts the reader from a build folder; without a display it runs under a
# virtual X server and says so.
set -euo pipefail
build=${1:-build}
reader="$build/app/quenmoor"
if [ ! -x "$reader" ]; then
  echo "The reader's window is not built yet; printing the book instead."
  for blob in "$build"/book/blobs/*.bin; do  # the lessons, then the table of contents
    "$build/bin/bookc" dump "$blob"
  done
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the reader under a virtual X server (xvfb-run)."
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$reader"
fi
exec "$reader"
