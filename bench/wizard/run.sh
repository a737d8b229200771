#!/usr/bin/env bash
# Times the setup wizard's first page and measures its peak memory beside a
# peer installer with the same languages and pages, built here with NSIS's
# Modern UI 2 (peer.nsi, amd64-unicode, so that it runs under the same
# wine64). Both run as whole processes, alternately, in one warm Wine
# session, on the user's display or on a private Xvfb display of 1024 by 768.
#
# usage: bench/wizard/run.sh [RUNS]     (default 9 runs of each)
set -euo pipefail
source "$(dirname "$0")/../../scripts/common.sh"

"$ROOT/scripts/deps.sh"
configure_win
ninja -C "$BUILD/win" Setup wizard_bench

work="$BUILD/bench-wizard"
mkdir -p "$work"
# The peer's welcome bitmap is one colour: the driver waits for it.
convert -size 164x314 'xc:rgb(12,200,34)' "BMP3:$work/mark.bmp"
makensis -V2 -DOUTFILE="$work/peer.exe" -DWELCOME_BITMAP="$work/mark.bmp" \
  -DLICENCE="$ROOT/bench/wizard/licence.txt" "$ROOT/bench/wizard/peer.nsi"

trap 'wineserver -k 2>/dev/null || true; stop_xvfb' EXIT
if ! display_answers; then
  start_xvfb
fi
ensure_wine_prefix
# A warm server for the whole run.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p
"$WINE" wineboot >/dev/null 2>&1 </dev/null

win() { "$WINE" winepath -w "$1" 2>/dev/null; }
"$WINE" "$BUILD/win/bench/wizard/wizard_bench.exe" "$(win "$BUILD/win/setup/Setup.exe")" \
  "$(win "$BUILD/win/setup/Er00324.cdf")" "$(win "$work/peer.exe")" "${1:-9}"
