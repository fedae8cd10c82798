#!/usr/bin/env bash
# Builds the game and starts it; any arguments go to the game (see: firelane --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${FIRELANE_BUILD_DIR:-build}/src/app/firelane" "$@"
