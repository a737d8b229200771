#!/usr/bin/env bash
# Builds the benchmark tree (build/bench: optimised, no sanitizers) and runs
# the conversion benchmark, or the benchmarks named as arguments
# (conversion_bench, font_bench). Figures taken on a busy machine are noisy:
# each benchmark compares with its reference in the same run.
set -euo pipefail
source "$(dirname "$0")/common.sh"

benches=("$@")
[ "${#benches[@]}" -gt 0 ] || benches=(conversion_bench)
configure_bench
ninja -C "$BUILD/bench" -j3 "${benches[@]}"
for bench in "${benches[@]}"; do
  "$BUILD/bench/bench/$bench"
done
