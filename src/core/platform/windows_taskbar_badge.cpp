/*
 * Forwards a badge count to the host over a platform channel and skips a repeated one. The last
 * count sits in one function-local static that sync shares with the two test helpers, and it is
 * empty until the first sync or after a reset.
 */
#include "core/platform/windows_taskbar_badge.h"

#include "core/platform/platform_channel.h"


namespace kivo {

namespace {
std::optional<int>& lastSentBadgeCount() {
  static std::optional<int> count;
  return count;
}
}  // namespace

QCoro::Task<void> WindowsTaskbarBadge::sync(int count) {
  std::optional<int>& last = lastSentBadgeCount();
  // An empty optional differs from any number, so a first count of 0 is still sent.
  if (last == count) co_return;
  last = count;
  try {
    const engine::EncodableValue arguments =
        engine::EncodableMap{{engine::EncodableValue("count"), engine::EncodableValue(static_cast<int32_t>(count))}};
    auto call = invokePlatformMethod(kChannel, "setCount", arguments);
    co_await std::move(call);
  } catch (...) {
    // No host handler or a channel error: the badge is decoration, nothing to report.
  }
}

std::optional<int> WindowsTaskbarBadge::lastCountForTests() { return lastSentBadgeCount(); }

void WindowsTaskbarBadge::resetForTests() { lastSentBadgeCount().reset(); }

}  // namespace kivo
