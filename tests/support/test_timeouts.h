#pragma once

// How long the tests' waits may last. A passing wait ends as soon as its condition holds, so a
// limit only decides when a failing one gives up. Code built with AddressSanitizer runs several
// times slower, and starts its programs far slower, so every limit stretches there alike.

#include <QTest>

#include <utility>

namespace kivo::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kWaitStretch = 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kWaitStretch = 4;
#else
inline constexpr int kWaitStretch = 1;
#endif
#else
inline constexpr int kWaitStretch = 1;
#endif

// A wait's limit in this build.
constexpr int waitLimitMs(int ms) { return ms * kWaitStretch; }

// QTest::qWaitFor with its limit stretched alike.
template <typename Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 5000) {
  return QTest::qWaitFor(std::move(predicate), waitLimitMs(timeoutMs));
}

}  // namespace kivo::test
