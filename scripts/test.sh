#!/usr/bin/env bash
# Installs what is needed, then builds and runs the whole test suite two ways, with warnings as
# errors and required to pass:
#   default   g++ 12 at -O2: the program scripts/run.sh builds for users, with its benchmarks and
#             screenshot programs
#   sanitize  clang 14 at -O0 under AddressSanitizer and UndefinedBehaviorSanitizer, leak checks on:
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
compile_jobs() { # memory left to the compilers, in GiB [what one compilation takes, in GiB]
  local jobs=$(($1 / ${2:-3}))
  [ "$jobs" -lt 1 ] && jobs=1
  [ "$jobs" -gt "$cores" ] && jobs="$cores"
  echo "$jobs"
}
jobs="$(compile_jobs "$memory_gib")"
# The suites run in shards of about 40 tests a process (tests/CMakeLists.txt); they wait on the
# program's timers and the loopback services more than they compute, so twice as many run at once
# as there are cores. A shard process holds about half a GiB, one under the sanitizers: a build
# beside a suite gets what memory the suite leaves. The default suite runs beside the sanitize
# build, which the rest of the run waits for, so it runs as many shards as there are jobs and
# leaves the build the memory of one more compilation; the sanitized suite is the run's last long
# step and keeps its twice as many.
suite_jobs=$((2 * jobs))
default_suite_jobs="$jobs"
jobs_beside_default_suite="$(compile_jobs $((memory_gib - (default_suite_jobs + 1) / 2)))"
# The fuzz build compiles the readers in small batches, in under 1.5 GiB each.
jobs_beside_sanitized_suite="$(compile_jobs $((2 * (memory_gib - suite_jobs))) 3)"
echo "== $cores cores, $memory_gib GiB available: $jobs jobs, $suite_jobs test processes"
source scripts/ccache_env.sh
logs="$(mktemp -d "${TMPDIR:-/tmp}/kivo-test.XXXXXX")"
report=()
note() { report+=("$1"); echo "== $1"; }

hit_rate() {
  ccache --print-stats | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { total = hits + misses; if (total) printf "%d of %d compilations (%.0f %%)", hits, total, 100 * hits / total; else print "no compilations" }'
}

# The suites wait more than they compute, so each runs beside the next build instead of after it:
# the suite in the background at the usual priority, the build at a lower one, which only takes
# what the suite leaves of the cores. A step in the background writes its output to a log of its
# own, which is shown when the step has ended, and its report lines to a file beside it.
background_pids=()
stop_background() {
  local pid
  for pid in "${background_pids[@]}"; do
    pkill -TERM -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$logs"
}
trap stop_background EXIT
beside() { # name command...
  local name="$1"; shift
  : >"$logs/$name.notes"
  ( set -euo pipefail; note() { echo "$1" >>"$logs/$name.notes"; echo "== $1"; }; "$@" ) >"$logs/$name.log" 2>&1 &
  background_pids+=($!)
  eval "pid_of_$name=$!"
}
joined() { # name: waits for the step, shows its output and report lines, fails when it failed
  local name="$1" pid status=0
  eval "pid=\$pid_of_$name"
  wait "$pid" || status=$?
  cat "$logs/$name.log"
  while IFS= read -r line; do report+=("$line"); done <"$logs/$name.notes"
  if [ "$status" -ne 0 ]; then
    echo "test.sh: $name failed ($status)" >&2
    exit "$status"
  fi
}

build() { # preset jobs [nice]
  local preset="$1" build_jobs="$2" start
  start=$(date +%s)
  ccache --zero-stats >/dev/null
  cmake --preset "$preset" >/dev/null
  ${3:+nice -n "$3"} cmake --build --preset "$preset" -j "$build_jobs"
  note "$preset build: $(($(date +%s) - start)) s ($build_jobs jobs${3:+, beside a suite}); ccache hits: $(hit_rate)"
}

suite() { # preset
  local preset="$1" start timeout repeat=()
  start=$(date +%s)
  # A shard of the sanitized suite runs several times slower.
  if [ "$preset" = sanitize ]; then timeout=1800; else timeout=600; fi
  # clang 14's LeakSanitizer now and then crashes in its own tracer while it stops the process's
  # threads for the exit-time leak check ("Tracer caught signal 11 ... LeakSanitizer has encountered
  # a fatal error"; a known fault of the runtime, google/sanitizers issue 1353): a shard whose tests
  # all passed then fails without a report. Such a shard runs once more; a real failure or report
  # fails both times.
  [ "$preset" = sanitize ] && repeat=(--repeat until-pass:2)
  local processes="$suite_jobs"
  [ "$preset" = default ] && processes="$default_suite_jobs"
  ctest --preset "$preset" -j "$processes" --timeout "$timeout" "${repeat[@]}"
  note "$preset tests: $(($(date +%s) - start)) s"
  if [ "$preset" = default ]; then
    # Each test executable once more whole, in one process (tests/CMakeLists.txt): a test that
    # leaves something behind for a later one of another shard fails here.
    start=$(date +%s)
    ctest --preset whole -j "$processes"
    note "$preset tests run whole: $(($(date +%s) - start)) s"
  fi
}

# The Windows-only sources are plain Win32 code: compile them with MinGW so they cannot rot, then
# run the Qt-free ones under Wine (tests/windows/), in a fresh prefix on an Xvfb display.
windows_checks() {
  local start
  start=$(date +%s)
  bash scripts/check_windows_sources.sh
  note "MinGW check of the Windows-only sources: $(($(date +%s) - start)) s"
  start=$(date +%s)
  bash tests/windows/run_under_wine.sh
  note "Windows-only sources run under Wine (fresh prefix included): $(($(date +%s) - start)) s"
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

wanted() { case " ${KIVO_TEST_PRESETS:-default sanitize} " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }

# The order: the default build alone; its suite with the whole runs, and the Windows checks, beside
# the sanitize build; the sanitized suite beside the fuzz build (and beside what is left of the
# default suite's whole runs); the fuzz runs last, on quiet cores.
all_start=$(date +%s)
if wanted sanitize; then require_symbolizer; fi
if wanted default; then
  build default "$jobs"
  beside default_checks suite default
fi
beside windows windows_checks
if wanted sanitize; then
  if wanted default; then build sanitize "$jobs_beside_default_suite" 10; else build sanitize "$jobs"; fi
  beside sanitized_suite suite sanitize
fi
if wanted clang; then
  build clang "$jobs" 10
  beside clang_suite suite clang
fi

# The fuzz targets (clang's libFuzzer under ASan and UBSan): a lean build of the readers of outside
# input, then each target for 20 s over its seed corpus and fresh inputs.
if wanted sanitize; then build fuzz "$jobs_beside_sanitized_suite" 10; else build fuzz "$jobs" 10; fi
joined windows
if wanted default; then joined default_checks; fi
if wanted sanitize; then joined sanitized_suite; fi
if wanted clang; then joined clang_suite; fi
fuzz_start=$(date +%s)
ctest --preset fuzz -j "$jobs"
note "fuzz runs: $(($(date +%s) - fuzz_start)) s"

echo
echo "Summary (cache: $CCACHE_DIR, $jobs jobs):"
printf '  %s\n' "${report[@]}"
echo "  all: $(($(date +%s) - all_start)) s"
