#!/usr/bin/env bash
# Creating and painting a chart of 10,000 items in every kind and in several
# shapes of groups, in one process under Wine
# (build/win/bench/chart_bench.exe, built by the Windows tree). Prints each
# time in English and Persian and whether the goal is met: under one second
# for every shape and kind. Names of shapes (100x100, 1x10000, default,
# 10000x1, 300, label2000; and charts of damaged values: infinity, nan,
# fltmax, 3e38, damaged10000) choose some of them.
#
#   bench/chartbench.sh [shape ...]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

bench="$BUILD/win/bench/chart_bench.exe"
[ -x "$bench" ] || { echo "chartbench: build the Windows tree first ($bench)" >&2; exit 1; }
trap 'wineserver -k >/dev/null 2>&1 || true; stop_xvfb' EXIT
start_bench_wine
"$WINE" "$bench" "$@"
