#!/usr/bin/env bash
# The goal benchmarks in one go, each binary pinned to one core: the key
# presses beside the toolkit's floor and the full repaint (bench_window), the
# reader beside QPlainTextEdit and QTextBrowser (bench_peers), peak RSS beside
# QTextBrowser (bench_memory) and Ctrl+D beside a tree dialog (bench_chooser),
# offscreen and on a private X server with a window manager (Xvfb + openbox,
# scripts/xsession.sh), the key presses at pixel ratios 1 and 2
# (QT_SCALE_FACTOR); then the ratios beside their goals (scripts/goal_ratios.py).
# Usage: scripts/run-goal-benchmarks.sh [BUILD]   (`make goals`)
#   GOAL_CORE       the core to pin to (the last one unless set)
#   GOAL_PLATFORMS  "offscreen xcb" unless set
#   GOAL_OUT        the folder for the JSON results (a new one under /tmp unless set)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
core=${GOAL_CORE:-$(($(nproc) - 1))}
platforms=${GOAL_PLATFORMS:-offscreen xcb}
out=${GOAL_OUT:-$(mktemp -d /tmp/goal-benchmarks.XXXXXX)}
mkdir -p "$out"

one() {  # binary platform ratio filter
  echo "== $1 ($2, pixel ratio $3)"
  QT_QPA_PLATFORM=$2 QT_SCALE_FACTOR=$3 taskset -c "$core" "$build/bench/$1" --benchmark_filter="$4" \
    --benchmark_counters_tabular=true --benchmark_out="$out/$2-$3-$1.json" --benchmark_out_format=json
}

all_on() {  # platform
  for ratio in 1 2; do one bench_window "$1" "$ratio" '^BM_(Down|PageDown)_'; done
  one bench_peers "$1" 1 .
  one bench_memory "$1" 1 .
  one bench_chooser "$1" 1 .
}

echo "== $(uptime)"
for platform in $platforms; do
  case $platform in
    offscreen) all_on offscreen ;;
    # The screen holds the reader's window and three beside it at ratio 2.
    xcb) (E2E_SCREEN=6800x4400 source scripts/xsession.sh
          trap 'e2e_stop; rm -rf "$E2E_DIR"' EXIT
          all_on xcb) ;;
    *) echo "unknown platform: $platform" >&2; exit 2 ;;
  esac
done
echo "== $(uptime)"
echo "== results in $out"
python3 scripts/goal_ratios.py "$out"
