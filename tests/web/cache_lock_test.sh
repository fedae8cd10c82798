#!/usr/bin/env bash
# Two web library builds on one cache: while another run holds the cache's lock, web-libs.sh says
# it waits and returns only after that run has let go.
#   bash tests/web/cache_lock_test.sh   (after one scripts/web-libs.sh run has filled the cache)
set -euo pipefail
cd "$(dirname "$0")/../.."
cache="${FIRELANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/firelane-web}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$cache/lock"
# The other run holds the lock until the second says it waits (a minute at most), then a moment
# more, and marks when it lets go.
flock "$cache/lock" sh -c "touch '$tmp/held'
  for i in \$(seq 600); do grep -qs 'waiting for it' '$tmp/err' && break; sleep 0.1; done
  sleep 1; touch '$tmp/released'" &
holder=$!
while [ ! -f "$tmp/held" ]; do sleep 0.05; done
prefix=$(bash scripts/web-libs.sh 2>"$tmp/err")
[ -f "$tmp/released" ] && released=1 || released=0
wait "$holder"
fail=0
grep -q "waiting for it" "$tmp/err" || { echo "[FAIL] web-libs.sh did not say that it waits"; fail=1; }
[ "$released" = 1 ] || { echo "[FAIL] web-libs.sh went on while another run held the cache"; fail=1; }
[ -f "$prefix/.complete" ] || { echo "[FAIL] web-libs.sh printed no built prefix ($prefix)"; fail=1; }
if [ "$fail" = 0 ]; then echo "[ OK ] a second web library build waits for the first"; fi
echo "cache lock: $((1 - fail)) passed, $fail failed"
exit "$fail"
