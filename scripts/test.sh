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

log "checking that the libraries depend one way"
mkdir -p "$BUILD/layers"
(cd "$BUILD/layers" && cmake --graphviz="$BUILD/layers/targets.dot" "$BUILD/win" >/dev/null)
python3 "$ROOT/scripts/check_layers.py" "$ROOT" "$BUILD/layers/targets.dot"

# 32-bit Wine cannot start on these machines, so the 32-bit tree is only
# compiled and linked: enough to keep anything 64-bit-only out.
# It builds at the lowest priority while the tests run: the Windows tests
# run one program at a time and leave most of the cores idle.
log "building the 32-bit Windows tree (compile and link only), beside the tests"
configure_win32
win32_log="$BUILD/win32-build.log"
nice -n 19 ninja -C "$BUILD/win32" >"$win32_log" 2>&1 &
win32_build=$!
trap 'kill "$win32_build" 2>/dev/null || true' EXIT

results="$BUILD/test-results"
rm -rf "$results"; mkdir -p "$results/native" "$results/win"

log "native tests"
native_temp=$(make_memory_temp)
trap 'kill "$win32_build" 2>/dev/null || true; rm -rf "$native_temp"' EXIT
TMPDIR="$native_temp" GTEST_OUTPUT="xml:$results/native/" \
  ctest --test-dir "$BUILD/native" --output-on-failure -j "$(nproc)"
rm -rf "$native_temp"

desktop_holder=
cleanup() {
  kill "$win32_build" 2>/dev/null || true
  [ -z "$desktop_holder" ] || kill "$desktop_holder" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  unmount_small_drives
  unmount_wine_temp
  stop_xvfb
}
trap cleanup EXIT
start_xvfb
ensure_wine_prefix
mount_small_drives
mount_wine_temp
# A server left over from an aborted run (or a developer's own session on
# this prefix) would make the persistent start below fail.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
# The first Wine process of a session starts the prefix's background
# services, which inherit its output; started under CTest they would hold
# the test's output pipe open until the time-out. Start them here instead.
"$WINE" wineboot >/dev/null 2>&1 </dev/null
# Wine ends the desktop's window manager a moment after the desktop's last
# program ends, and the next program starts a new one, which inherits its
# output: under CTest a test's pipe, held open until the desktop's other
# programs (the windowless tests beside) have ended too. One program holds
# the desktop through the run, started with its output elsewhere.
ready="$results/desktop-ready"
rm -f "$ready"
"$WINE" "$BUILD/win/tests/support/desktopholder.exe" "$("$WINE" winepath -w "$ready" 2>/dev/null)" \
  </dev/null >/dev/null 2>&1 &
desktop_holder=$!
for _ in $(seq 600); do
  [ -f "$ready" ] && break
  kill -0 "$desktop_holder" 2>/dev/null || break
  sleep 0.1
done
if [ ! -f "$ready" ]; then
  echo "The desktop of the Wine session did not start." >&2
  exit 1
fi
log "Windows tests under Wine"
# The window tests move focus and capture on the one display: CTest runs
# them one at a time (their lock "display"), and the windowless programs
# of the portable core beside them.
# The programs under Wine need the result folder as a Windows path.
win_results=$("$WINE" winepath -w "$results/win" 2>/dev/null)
GTEST_OUTPUT="xml:$win_results\\" \
  ctest --test-dir "$BUILD/win" --output-on-failure -j "$(nproc)"

# Test cases counted from GoogleTest's XML reports, one per program.
count() {
  local total=0 file n
  for file in "$1"/*.xml; do
    [ -f "$file" ] || continue
    n=$(sed -n 's/.*<testsuites tests="\([0-9]*\)".*/\1/p' "$file" | head -n 1)
    total=$((total + ${n:-0}))
  done
  echo "$total"
}
log "waiting for the 32-bit Windows tree"
if ! wait "$win32_build"; then
  tail -n 60 "$win32_log"
  echo "The 32-bit Windows tree did not build; its whole log: $win32_log" >&2
  exit 1
fi

native=$(count "$results/native")
win=$(count "$results/win")
echo "All tests passed: $((native + win)) tests ran ($native native with sanitizers, $win under Wine)."
