#!/usr/bin/env bash
# The search box bound to a tree, one keystroke at a time, under a record
# with 300 children, in one process under Wine
# (build/win/bench/search_bench.exe, built by the Windows tree). Prints the
# median and slowest keystroke and the slowest as a ratio to the fastest
# key repeat (33 ms; goal at most 1).
#
#   bench/searchbench.sh
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

bench="$BUILD/win/bench/search_bench.exe"
[ -x "$bench" ] || { echo "searchbench: build the Windows tree first ($bench)" >&2; exit 1; }
trap 'wineserver -k >/dev/null 2>&1 || true; stop_xvfb' EXIT
start_bench_wine
"$WINE" "$bench"
