#!/usr/bin/env bash
# `make` checks the packages when its build folder has no stamp of a run,
# not again while the stamp is newer than scripts/install-deps.sh, and again
# once the script changes. Dry runs (make -n) of a copy of the Makefile and
# the script, so nothing is installed and the tree is not touched.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$root/Makefile" "$work/"
cp "$root/scripts/install-deps.sh" "$work/scripts/"

checks_packages() {
  local plan
  plan=$(make -s -n -C "$work" deps BUILD=build)
  [[ "$plan" == *install-deps.sh* ]]
}

checks_packages || { echo "a fresh build folder does not check the packages" >&2; exit 1; }
mkdir -p "$work/build"
touch -d '-2 minutes' "$work/scripts/install-deps.sh"
touch -d '-1 minute' "$work/build/.deps-installed"
if checks_packages; then echo "the packages are checked again with the stamp in place" >&2; exit 1; fi
touch "$work/scripts/install-deps.sh"
checks_packages || { echo "a changed install-deps.sh does not check the packages again" >&2; exit 1; }
echo "packages checked once per build folder and again after the list changes"
