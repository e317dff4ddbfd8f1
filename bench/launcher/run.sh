#!/usr/bin/env bash
# Builds and runs the launcher benchmarks (Release, build-bench/). They take
# port 8753, so they run in a network namespace of their own when possible.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVK_BUILD_BENCH=ON -DVK_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target launcher_startup_bench launcher_throughput_bench launcher_stress main
b=build-bench/bench
run() {
  "$b/launcher_startup_bench"
  "$b/launcher_throughput_bench" --benchmark_counters_tabular=true
  "$b/launcher_stress"
}
if unshare -n true 2>/dev/null; then
  export -f run; export b
  unshare -n bash -c 'ip link set lo up && run'
else
  run
fi
