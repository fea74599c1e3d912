#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Idempotent: a package that is already installed is left alone, and nothing
# is fetched when everything is present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libx11-dev libfontconfig-dev fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xclip poppler-utils openbox x11-utils x11-apps wmctrl xdotool x11-xkb-utils xkb-data
  weston qt6-wayland
  txt2pdbdoc
  fonts-dejavu-core culmus fonts-urw-base35
  desktop-file-utils appstream lintian dpkg-dev file
  dbus at-spi2-core python3-pyatspi xdotool orca
  locales
  python3
)

# The tests start the reader under a Hebrew locale too.
ensure_hebrew_locale() {
  locale -a 2>/dev/null | grep -qix 'he_IL.utf8' && return 0
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i he_IL -f UTF-8 he_IL.UTF-8
  elif command -v sudo >/dev/null 2>&1; then
    sudo localedef -i he_IL -f UTF-8 he_IL.UTF-8
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  ensure_hebrew_locale
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "Packages missing and neither root nor sudo available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
ensure_hebrew_locale
