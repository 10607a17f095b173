#!/usr/bin/env bash
# Installs what building, running and testing KEXTBAR needs on Debian 12
# (run as root). Quick when everything is already there.
set -euo pipefail

packages=(
  cmake g++ make pkg-config dpkg-dev libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libsdl2-dev libpixman-1-dev
  libfreetype-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  clang-format shellcheck
  xvfb xdotool imagemagick
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
