#pragma once

// Marks of the way to the first frame, for the start-up benchmark. The benchmark starts the program
// with KIVO_STARTUP_TRACE set to the moment it started it (nanoseconds of the steady clock, which is
// the same clock in every process); each mark then writes "startup-mark <ms since start> <name>" to
// standard output. Without the variable a mark does nothing. The lines are buffered and reach the
// benchmark with the program's "first-frame" line, so writing them costs no pipe round trips.

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kivo::engine {

inline void startupMark(const char* name) {
  static const long long origin = [] {
    const char* value = std::getenv("KIVO_STARTUP_TRACE");
    return value && *value ? std::atoll(value) : -1LL;
  }();
  if (origin < 0) return;
  const long long now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  std::printf("startup-mark %.2f %s\n", static_cast<double>(now - origin) / 1e6, name);
}

}  // namespace kivo::engine
