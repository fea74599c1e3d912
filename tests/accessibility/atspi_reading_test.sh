#!/usr/bin/env bash
# Starts the reader on a private X server and session bus with accessibility
# on, then lets read_reader.py find its reading view over AT-SPI and read it.
# Usage: atspi_reading_test.sh READER BOOK_DIR. Exit 77 (skipped) when the
# X server, the bus or the AT-SPI client library is missing.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/desktop_bus.sh"
start_reader "$1"
run_client "$here/read_reader.py" "$2" "$READER_PID"
