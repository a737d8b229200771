#!/usr/bin/env bash
# The genealogy view's answer to a click and to Left, Up and Down on a chart
# of 3,280 people, each to the end of its repaint, against the fastest key
# repeat (about 33 ms).
#
#   bench/genbench.sh            (after the Windows tree is built)
#
# Prints each operation's best and median time and the median's ratio to
# 33 ms; the goal is a ratio of at most 1.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

bench="$BUILD/win/bench/gen_bench.exe"
[ -x "$bench" ] || { echo "genbench: build the Windows tree first ($bench)" >&2; exit 1; }
trap 'wineserver -k >/dev/null 2>&1 || true; stop_xvfb' EXIT
start_bench_wine
"$WINE" "$bench"
