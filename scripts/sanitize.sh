#!/usr/bin/env bash
# Builds the tree with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test, then the
# ad and service tests (the code that crosses threads) under ThreadSanitizer. Warnings stay
# warnings here: the sanitizers make GCC see false "maybe uninitialized" paths in the standard library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
FIRELANE_BUILD_DIR=build-asan bash scripts/build.sh -DFIRELANE_SANITIZE=address,undefined -DFIRELANE_BUILD_BENCH=OFF -DFIRELANE_WERROR=OFF
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^WindowTest'
# A real window loads the GL drivers, which keep allocations past their unloading, where no
# suppression can name them: the window tests run with leak checking off.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -R '^WindowTest'
FIRELANE_BUILD_DIR=build-tsan bash scripts/build.sh -DFIRELANE_SANITIZE=thread -DFIRELANE_BUILD_BENCH=OFF -DFIRELANE_WERROR=OFF
ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R 'Ad|Geo|Http|Notification|Services'
