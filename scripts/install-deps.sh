#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config
  nlohmann-json3-dev libcli11-dev libgmp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librecast-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libpng-dev
  libgl-dev libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core xvfb xauth
  mono-mcs mono-runtime tzdata
  clang libclang-rt-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
