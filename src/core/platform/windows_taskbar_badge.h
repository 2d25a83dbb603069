#pragma once

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The count drawn on the application's taskbar button: sent to the host over the channel
// "kivo/windows_taskbar_badge" ("setCount" {"count": n}); 0 clears it.
class WindowsTaskbarBadge {
public:
  static constexpr const char* kChannel = "kivo/windows_taskbar_badge";

  // Sends `count` unless it equals the last count sent. The count is noted before the call, so a
  // second call with it sends nothing, also after a failed send. Never fails.
  static QCoro::Task<void> sync(int count);

  static std::optional<int> lastCountForTests();
  static void resetForTests();
};

}  // namespace kivo
