#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole test suite two ways, with warnings as
# errors and required to pass:
#   default   g++ 12 at -O2: the program scripts/run.sh builds for users, with its benchmarks and
#             screenshot programs
#   sanitize  clang 14 at -O1 under AddressSanitizer and UndefinedBehaviorSanitizer, leak checks on:
#             the second compiler, which lays out lifetimes differently, and the memory-safety run
# then the MinGW check of the Windows-only sources, their run under Wine, and the fuzz targets
# (clang 14, libFuzzer, ASan and UBSan). Prints each build's and each run's duration and the
# compiler cache's hit rate.
# What a cold run (fresh clone, empty compiler cache) costs is in the README's developer notes.
# KIVO_TEST_PRESETS="default" (a list) runs fewer of the two for a quicker round by hand; "clang"
# (clang 14 at -O2, not part of the run otherwise) may be named there too.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# As many compilations at once as there are cores, but no more than the memory holds: the heaviest
# batch of the test code takes about 3 GiB to compile (2.4 GiB under g++ -O2, 2.8 GiB under clang
# with the sanitizers), and a machine with many cores and little memory would otherwise kill the
# compiler half-way.
cores="$(nproc)"
memory_gib=$(($(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) / 1048576))
jobs=$((memory_gib / 3))
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt "$cores" ] && jobs="$cores"
echo "== $cores cores, $memory_gib GiB available: $jobs jobs"
source scripts/ccache_env.sh
report=()
note() { report+=("$1"); echo "== $1"; }

hit_rate() {
  ccache --print-stats | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { total = hits + misses; if (total) printf "%d of %d compilations (%.0f %%)", hits, total, 100 * hits / total; else print "no compilations" }'
}

# One build and its whole suite. The suite runs in shards of about 40 tests a process (tests/
# CMakeLists.txt); they wait on the program's timers and the loopback services more than they
# compute, so twice as many run at once as there are cores.
build_and_test() {
  local preset="$1" timeout="$2"
  ccache --zero-stats >/dev/null
  local start built tested
  start=$(date +%s)
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  built=$(date +%s)
  note "$preset build: $((built - start)) s; ccache hits: $(hit_rate)"
  # clang 14's LeakSanitizer now and then crashes in its own tracer while it stops the process's
  # threads for the exit-time leak check ("Tracer caught signal 11 ... LeakSanitizer has encountered
  # a fatal error"; a known fault of the runtime, google/sanitizers issue 1353): a shard whose tests
  # all passed then fails without a report. Such a shard runs once more; a real failure or report
  # fails both times.
  local repeat=()
  [ "$preset" = sanitize ] && repeat=(--repeat until-pass:2)
  ctest --preset "$preset" -j "$((2 * jobs))" --timeout "$timeout" "${repeat[@]}"
  tested=$(date +%s)
  note "$preset tests: $((tested - built)) s"
  if [ "$preset" = default ]; then
    # Each test executable once more whole, in one process (tests/CMakeLists.txt): a test that
    # leaves something behind for a later one of another shard fails here.
    ctest --preset whole -j "$((2 * jobs))"
    note "$preset tests run whole: $(($(date +%s) - tested)) s"
  fi
}

# The leak suppressions name functions, which only the symbolizer can read off a report's frames:
# without it every suppressed leak of Qt's own fails its shard. The sanitize preset names it by path.
require_symbolizer() {
  local symbolizer
  symbolizer="$(grep -o '"ASAN_SYMBOLIZER_PATH": *"[^"]*"' CMakePresets.json | head -n 1 | cut -d '"' -f 4)"
  if [ -z "$symbolizer" ] || [ ! -x "$symbolizer" ]; then
    echo "test.sh: the sanitized suite needs llvm-symbolizer at ${symbolizer:-(not named in CMakePresets.json)} (Debian package llvm-14); stopping before it" >&2
    exit 1
  fi
}

all_start=$(date +%s)
presets="${KIVO_TEST_PRESETS:-default sanitize}"
for preset in default sanitize clang; do
  case " $presets " in
    *" $preset "*) ;;
    *) continue ;;
  esac
  # A shard of the sanitized suite runs several times slower.
  if [ "$preset" = sanitize ]; then timeout=1800; else timeout=600; fi
  if [ "$preset" = sanitize ]; then require_symbolizer; fi
  build_and_test "$preset" "$timeout"
done

# The Windows-only sources are plain Win32 code: compile them with MinGW so they cannot rot, then
# run the Qt-free ones under Wine (tests/windows/), in a fresh prefix on an Xvfb display.
checked_start=$(date +%s)
bash scripts/check_windows_sources.sh
note "MinGW check of the Windows-only sources: $(($(date +%s) - checked_start)) s"
wine_start=$(date +%s)
bash tests/windows/run_under_wine.sh
note "Windows-only sources run under Wine (fresh prefix included): $(($(date +%s) - wine_start)) s"

# The fuzz targets (clang's libFuzzer under ASan and UBSan): a lean build of the readers of outside
# input, then each target for 20 s over its seed corpus and fresh inputs.
fuzz_start=$(date +%s)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"
note "fuzz build and runs: $(($(date +%s) - fuzz_start)) s"

echo
echo "Summary (cache: $CCACHE_DIR, $jobs jobs):"
printf '  %s\n' "${report[@]}"
echo "  all: $(($(date +%s) - all_start)) s"
