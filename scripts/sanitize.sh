#!/usr/bin/env bash
# Sanitizer runs. With no argument: every test under AddressSanitizer + UndefinedBehaviorSanitizer,
# then what a player runs (below) on that build, then the ad and service tests (the code that
# crosses threads) under ThreadSanitizer.
#   --player   only what a player runs, under ASan + UBSan: every input script under
#              resources/Scripts/ and monkey runs of random input. It builds only the game and the
#              resources it reads, so it fits a CI job.
# Warnings stay warnings here: the sanitizers make GCC see false "maybe uninitialized" paths in the
# standard library. Any sanitizer report, and any leak outside tests/lsan.supp, fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
mode=${1:-all}
bash scripts/setup.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$repo/tests/lsan.supp:print_suppressions=0
sanitize=(-DFIRELANE_SANITIZE=address,undefined -DFIRELANE_BUILD_BENCH=OFF -DFIRELANE_WERROR=OFF)

# Plays every input script (each names its scene on a "# Run: firelane ..." line) and the monkey
# over the game, the board and the gallery, headless, with the given executable, in a scratch folder.
player_runs() {
  local exe=$1 scratch
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  local script words args w skip runs=0
  for script in "$repo"/resources/Scripts/*.txt; do
    read -r -a words <<<"$(sed -n 's/^# Run: firelane //p' "$script" | head -n 1)"
    args=()
    skip=0
    for w in "${words[@]}"; do
      if ((skip)); then skip=0; continue; fi
      case $w in
        --script) skip=1 ;;
        --headless) ;;
        *) args+=("$w") ;;
      esac
    done
    echo "sanitize: $(basename "$script") (${args[*]:-default scene})"
    (cd "$scratch" && timeout 900 "$exe" "${args[@]}" --headless --data-dir "$scratch/data" --script "$script")
    runs=$((runs + 1))
  done
  # A sanitized monkey takes about 50 ms an event here: a long run by hand gets the time it needs.
  local events=${FIRELANE_MONKEY_EVENTS:-3000}
  local limit=$((900 + events / 10))
  echo "sanitize: monkey over the game"
  (cd "$scratch" && timeout "$limit" "$exe" --headless --data-dir "$scratch/game-data" \
    --monkey "$events" --monkey-seed 3)
  # Started on a stage's game screen, so the short run plays boards, the result and the way back.
  echo "sanitize: monkey over the game from its game screen"
  (cd "$scratch" && timeout "$limit" "$exe" --play 100 --progress 0 --headless --data-dir "$scratch/play-data" \
    --monkey "$events" --monkey-seed 4)
  echo "sanitize: monkey over the board"
  (cd "$scratch" && timeout "$limit" "$exe" --stage 100 --headless --data-dir "$scratch/data" \
    --monkey "$events" --monkey-seed 1)
  echo "sanitize: monkey over the gallery"
  (cd "$scratch" && timeout "$limit" "$exe" --gallery --headless --data-dir "$scratch/data" \
    --monkey "$events" --monkey-seed 2)
  runs=$((runs + 4))
  # Any report or leak ended the script above (set -e): every run got here clean.
  echo "sanitize: $runs passed, 0 failed"
}

if [[ $mode == --player ]]; then
  dir=build-asan-player
  # Line tables and -O1 are enough for the sanitizers' reports and cost half the compile time.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
    "${sanitize[@]}" -DFIRELANE_BUILD_TESTS=OFF >/dev/null
  # The resources do not depend on the sanitizers: those of the normal build serve when it has them.
  if [[ -d build/resources/Atlas && -d build/resources/CSV ]]; then
    cmake --build "$dir" -j "$(nproc)" --target firelane
    export FIRELANE_RESOURCES=$repo/build/resources
  else
    cmake --build "$dir" -j "$(nproc)" --target firelane encrypted_tables art sounds
  fi
  player_runs "$repo/$dir/src/app/firelane"
  exit 0
fi

FIRELANE_BUILD_DIR=build-asan bash scripts/build.sh "${sanitize[@]}"
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E '^WindowTest'
# A real window loads the GL drivers, which keep allocations past their unloading, where no
# suppression can name them: the window tests run with leak checking off.
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -R '^WindowTest'
player_runs "$repo/build-asan/src/app/firelane"
FIRELANE_BUILD_DIR=build-tsan bash scripts/build.sh -DFIRELANE_SANITIZE=thread -DFIRELANE_BUILD_BENCH=OFF -DFIRELANE_WERROR=OFF
ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R 'Ad|Geo|Http|Notification|Services'
