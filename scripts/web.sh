#!/usr/bin/env bash
# The game in the browser. Installs what it needs (scripts/setup.sh --web), builds the web
# libraries once into a cache outside the clone (scripts/web-libs.sh), makes the resources with
# the desktop build's tools, builds the page into build-web/ with the same CMake tree under
# emscripten's toolchain, and serves build-web/ on 127.0.0.1 (port 8080, or --port N), each file
# compressed where the browser takes it (scripts/serve_web.py).
#   --test        instead of serving, check that two runs on one library cache wait for each
#                 other and run the browser test (tests/web) in headless Chromium; with
#                 FIRELANE_WEB_SHOTS=DIR it keeps its screenshots there
#   --build-only  build and stop
# Any other argument is an error. Emscripten's ports are never used: they fetch from the net.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --test) mode=test ;;
    --build-only) mode=build ;;
    --port) port="$2"; shift ;;
    *) echo "web.sh: unknown argument $1 (see the top of scripts/web.sh)" >&2; exit 2 ;;
  esac
  shift
done

bash scripts/setup.sh --web
# Emscripten's optimiser needs Debian's acorn module; a node from elsewhere does not look there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
prefix=$(bash scripts/web-libs.sh)

# The resources the desktop build's tools make (atlases, encrypted tables, sounds, the font
# subset): only those targets, so this is quick when the desktop build has run.
host="${FIRELANE_BUILD_DIR:-build}"
if [ ! -f "$host/build.ninja" ]; then
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE="${FIRELANE_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
# (and the level tool, which gives the browser test a stage's solution; atlas_pack draws the
# page's icons and judges its images).
cmake --build "$host" -j "$(nproc)" --target art sounds encrypted_tables fonts levels atlas_pack

web="${FIRELANE_WEB_BUILD_DIR:-build-web}"
# A new prefix (new library versions) leaves the old one's package paths in the cache.
if [ -f "$web/CMakeCache.txt" ] && ! grep -qx "FIRELANE_WEB_PREFIX:PATH=$prefix" "$web/CMakeCache.txt"; then
  rm -f "$web/CMakeCache.txt"
fi
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DFIRELANE_WEB_PREFIX="$prefix" -DFIRELANE_HOST_RESOURCES="$PWD/$host/resources" \
  -DFIRELANE_HOST_ATLAS_PACK="$PWD/$host/tools/atlas_pack/atlas_pack" >/dev/null
cmake --build "$web" -j "$(nproc)"

case "$mode" in
  build) ;;
  test)
    # puppeteer-core only (no browser download), at the version the lock file names.
    bash tests/web/cache_lock_test.sh
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    node tests/web/browser_test.mjs --dir "$web" --host "$host" ${FIRELANE_WEB_SHOTS:+--shots "$FIRELANE_WEB_SHOTS"} ;;
  serve)
    exec /usr/bin/python3 scripts/serve_web.py --dir "$web" --port "$port" ;;
esac
