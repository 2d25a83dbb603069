#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors and runs the whole test suite.
# Prints the build, MinGW check and test durations and the compiler cache's hit rate.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs="$(nproc)"
source scripts/ccache_env.sh
ccache --zero-stats >/dev/null

start=$(date +%s)
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
built=$(date +%s)
hit_rate="$(ccache --print-stats | awk -F'\t' '
  $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
  $1 == "cache_miss" { misses += $2 }
  END { total = hits + misses; if (total) printf "%d of %d compilations (%.0f %%)", hits, total, 100 * hits / total; else print "no compilations" }')"

# The Windows-only sources are plain Win32 code: compile them with MinGW so they cannot rot.
bash scripts/check_windows_sources.sh
checked=$(date +%s)

ctest --preset default -j "$jobs" --timeout 300
tested=$(date +%s)

echo "build time: $((built - start)) s"
echo "ccache hits: $hit_rate (cache: $CCACHE_DIR)"
echo "MinGW check of the Windows-only sources: $((checked - built)) s"
echo "test time: $((tested - checked)) s"

# The fuzz targets (clang's libFuzzer under ASan and UBSan): a lean build of the readers of outside
# input, then each target for 20 s over its seed corpus and fresh inputs.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
echo "fuzz build and runs: $(($(date +%s) - tested)) s"
