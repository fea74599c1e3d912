#!/usr/bin/env bash
# What the desktop checks (scripts/check-*-desktop.sh) start with; source it
# with the check's arguments BUILD OUTDIR SCALE. Sets build, out, scale,
# reader and measure, makes OUTDIR, stops (exit 2) without a built reader,
# and gives need_packages PACKAGE..., which installs the Debian packages that
# are missing when run as root and else stops naming them.
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
out=${2:-$build/desktop-check}
scale=${3:-1}
reader=$build/app/quenmoor
measure="python3 scripts/screen_measure.py"
[ -x "$reader" ] || { echo "no reader at $reader: build first" >&2; exit 2; }
mkdir -p "$out"

need_packages() {
  local p missing=()
  for p in "$@"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || { echo "missing packages: ${missing[*]}" >&2; exit 2; }
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
