#pragma once

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace kivo::test {

// Whether the tests run in CI (the CI environment variable set, and not to "false" or "0"), where
// the set-up installs every system program the tests start.
inline bool runningInCi() {
  const QString ci = qEnvironmentVariable("CI").trimmed().toLower();
  return !ci.isEmpty() && ci != QLatin1String("false") && ci != QLatin1String("0");
}

}  // namespace kivo::test

// A test that needs a system program (cupsd, dbus-daemon) skips when it is missing on a
// developer's machine; in CI a missing one fails the test, so a run that tested nothing cannot
// pass. Use in a test body or SetUp.
#define KIVO_REQUIRE_SYSTEM_PROGRAM(available, what)                                         \
  do {                                                                                       \
    if (!(available)) {                                                                      \
      if (::kivo::test::runningInCi()) FAIL() << what << " is missing, and CI must run this test"; \
      GTEST_SKIP() << what << " is not available";                                           \
    }                                                                                        \
  } while (false)
