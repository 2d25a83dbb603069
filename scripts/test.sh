#!/usr/bin/env bash
# Installs what is needed, builds everything with warnings as errors and runs the whole test suite.
# Prints the build and test durations.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs="$(nproc)"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"

start=$(date +%s)
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
built=$(date +%s)

# The Windows-only sources are plain Win32 code: compile them with MinGW so they cannot rot.
bash scripts/check_windows_sources.sh
checked=$(date +%s)

ctest --preset ci -j "$jobs" --timeout 300
tested=$(date +%s)

echo "build time: $((built - start)) s"
echo "windows sources check: $((checked - built)) s"
echo "test time: $((tested - checked)) s"

# The fuzz targets (clang's libFuzzer under ASan and UBSan): a lean build of the readers of outside
# input, then each target for 20 s over its seed corpus and fresh inputs.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
echo "fuzz build and runs: $(($(date +%s) - tested)) s"
