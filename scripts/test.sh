#!/usr/bin/env bash
# Builds both trees and runs every test: the portable core natively with the
# sanitizers, then the whole program's tests under Wine on a private Xvfb
# display with one persistent wineserver for the whole run.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ROOT/scripts/deps.sh"

log "building the native tree (sanitizers)"
configure_native
ninja -C "$BUILD/native"

log "building the Windows tree"
configure_win
ninja -C "$BUILD/win"

results="$BUILD/test-results"
rm -rf "$results"; mkdir -p "$results/native" "$results/win"

log "native tests"
GTEST_OUTPUT="xml:$results/native/" \
  ctest --test-dir "$BUILD/native" --output-on-failure -j "$(nproc)"

cleanup() {
  wineserver -k 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
ensure_wine_prefix
wineserver -p
log "Windows tests under Wine"
# Sequential: the window tests move focus and capture on the one display.
GTEST_OUTPUT="xml:$results/win/" \
  ctest --test-dir "$BUILD/win" --output-on-failure

count() {
  cat "$1"/*.xml 2>/dev/null | grep -o '<testsuites tests="[0-9]*"' |
    grep -o '[0-9]*' | awk '{ s += $1 } END { print s + 0 }'
}
native=$(count "$results/native")
win=$(count "$results/win")
echo "All tests passed: $((native + win)) tests ran ($native native with sanitizers, $win under Wine)."
