#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with. Safe to run again:
# packages already present are skipped, and the package lists are refreshed only when needed.
# With --web it also installs the web build's toolchain and browser, and adds Debian's source
# lines so that scripts/web.sh can fetch the web libraries' sources with apt-get source.
set -euo pipefail

web=0
if [ "${1:-}" = "--web" ]; then web=1; fi

PACKAGES=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk
  libpugixml-dev libsodium-dev libcurl4-openssl-dev
  nlohmann-json3-dev libcli11-dev
  librsvg2-dev libcairo2-dev libstb-dev zlib1g-dev vorbis-tools webp
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb fonttools libfast-float-dev
)
if [ "$web" = 1 ]; then
  PACKAGES+=(emscripten chromium dpkg-dev autoconf automake libtool vorbis-tools optipng pngquant binaryen brotli)
  # Debian's own node is enough for the browser test; an image may bring a newer one.
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then PACKAGES+=(nodejs npm); fi
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
refreshed=0
if [ "$web" = 1 ] && ! grep -rqs "^Types:.*deb-src" /etc/apt/sources.list.d/ && ! grep -qs "^deb-src" /etc/apt/sources.list; then
  # The same archives as the binary lines, for source packages only.
  src=/etc/apt/sources.list.d/firelane-sources.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: .*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src" >/dev/null
  else
    grep "^deb " /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/firelane-sources.list >/dev/null
  fi
  $SUDO apt-get update -qq
  refreshed=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$refreshed" = 0 ]; then $SUDO apt-get update -qq; fi
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
