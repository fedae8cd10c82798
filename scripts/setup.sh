#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Safe to run again:
# packages already present are skipped, and the package lists are refreshed only when needed.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk
  libpugixml-dev libsodium-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcli11-dev
  librsvg2-dev libcairo2-dev libstb-dev vorbis-tools webp
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
