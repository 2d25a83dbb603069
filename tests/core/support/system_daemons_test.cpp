#include "support/system_daemons.h"

#include <QByteArray>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

void needsAMissingProgram() { KIVO_REQUIRE_SYSTEM_PROGRAM(false, "cupsd"); }
void needsAPresentProgram() { KIVO_REQUIRE_SYSTEM_PROGRAM(true, "cupsd"); }

// Sets CI for its life and puts back what was there.
class ScopedCiVariable {
public:
  explicit ScopedCiVariable(const char* value) : m_had(qEnvironmentVariableIsSet("CI")), m_saved(qgetenv("CI")) {
    if (value) qputenv("CI", value);
    else qunsetenv("CI");
  }
  ~ScopedCiVariable() {
    if (m_had) qputenv("CI", m_saved);
    else qunsetenv("CI");
  }

private:
  bool m_had;
  QByteArray m_saved;
};

// A test that starts cupsd or dbus-daemon skips without it on a developer's machine; in CI, where
// the set-up installs both, the same absence fails it.
TEST(SystemPrograms, AMissingOneSkipsOutsideCiAndFailsInCi) {
  const struct {
    const char* ci;
    ::testing::TestPartResult::Type outcome;
  } cases[] = {{nullptr, ::testing::TestPartResult::kSkip},
               {"", ::testing::TestPartResult::kSkip},
               {"false", ::testing::TestPartResult::kSkip},
               {"0", ::testing::TestPartResult::kSkip},
               {"true", ::testing::TestPartResult::kFatalFailure},
               {"1", ::testing::TestPartResult::kFatalFailure}};
  for (const auto& c : cases) {
    const ScopedCiVariable ci(c.ci);
    ::testing::TestPartResultArray results;
    {
      const ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      needsAMissingProgram();
      needsAPresentProgram();
    }
    ASSERT_EQ(results.size(), 1) << (c.ci ? c.ci : "unset");
    EXPECT_EQ(results.GetTestPartResult(0).type(), c.outcome) << (c.ci ? c.ci : "unset");
  }
}

}  // namespace
}  // namespace kivo::test
