#pragma once

// Qt's QTRY_* macros report to Qt's test log and return quietly, which GoogleTest would count as a
// pass. These versions wait the same way and then assert through GoogleTest.

#include "support/test_timeouts.h"

#include <QTest>

#include <gtest/gtest.h>

namespace kivo::test {
// How long a plain QTRY waits: set for a loaded two-core machine, where a step that takes a second
// alone can take several (and stretched again in a sanitized build, see test_timeouts.h).
inline constexpr int kQtryTimeoutMs = 15000;
}  // namespace kivo::test

#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE

#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)               \
  do {                                                        \
    (void)kivo::test::waitFor([&]() { return bool(expr); }, (timeout)); \
    ASSERT_TRUE(expr) << "still false after waiting";        \
  } while (false)
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, kivo::test::kQtryTimeoutMs)

#define QTRY_COMPARE_WITH_TIMEOUT(actual, expected, timeout)                \
  do {                                                                      \
    (void)kivo::test::waitFor([&]() { return (actual) == (expected); }, (timeout)); \
    ASSERT_EQ(actual, expected) << "still different after waiting";        \
  } while (false)
#define QTRY_COMPARE(actual, expected) QTRY_COMPARE_WITH_TIMEOUT(actual, expected, kivo::test::kQtryTimeoutMs)
