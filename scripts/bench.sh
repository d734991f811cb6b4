#!/usr/bin/env bash
# Builds a Release door and the benchmark driver in build-bench/, then prints
# the benchmark's table: start to menu against the process floors, bytes and
# writes per channel, peak memory, CPU while waiting and animating, system
# calls a frame, what ends a pause, a flood into a full liner, a whole visit
# with its keys typed ahead against exec and every byte it writes written once
# (its wall saved durably), 50 to 1,000 doors at once against as many frame
# floors, saves alone and together.
# Figures only: nothing here fails on time.
#   scripts/bench.sh           the full set of runs (a few minutes)
#   scripts/bench.sh --quick   fewer and shorter runs
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --bench

runs=()
[ "${1:-}" = "--quick" ] && runs=(--quick)
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELTRIN_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target door_bench >/dev/null
build-bench/bench/door_bench "${runs[@]}"
