#!/usr/bin/env bash
# The layer check (scripts/check_layers.py) over this tree; CI runs it first.
set -euo pipefail
exec python3 "$(dirname "$0")/check_layers.py" "$(cd "$(dirname "$0")/.." && pwd)"
