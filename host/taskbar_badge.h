#pragma once

#include "host/badge_text.h"
#include "host/host_platform.h"

#include <kivo/engine/method_channel.h>

#include <functional>
#include <memory>

namespace kivo::host {

inline constexpr const char* kTaskbarBadgeChannel = "kivo/windows_taskbar_badge";
inline constexpr const char* kPendingOrdersDescription = "Pending orders";

// The count of pending orders on the taskbar button. It holds the icon the taskbar shows and
// destroys the previous one only after the new one was handed over.
class TaskbarBadge {
public:
  explicit TaskbarBadge(std::function<NativeWindow()> windowHandle);
  ~TaskbarBadge();
  TaskbarBadge(const TaskbarBadge&) = delete;
  TaskbarBadge& operator=(const TaskbarBadge&) = delete;

  // Serves the channel on a messenger; replaces an earlier channel.
  void Attach(engine::BinaryMessenger* messenger);
  void ReleaseChannel();

  void HandleMethodCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

  // The count a "setCount" argument asks for: the integer under "count" (a 64-bit one narrowed to
  // 32 bits), else 0. Not a map: std::nullopt (nothing changes).
  static std::optional<int> CountFromArguments(const engine::EncodableValue& arguments);

  // Destroys the held icon (window destroyed).
  void DestroyHeldIcon();
  BadgeIconHandle HeldIcon() const { return m_icon; }

private:
  void ApplyCount(int count);

  std::function<NativeWindow()> m_windowHandle;
  std::unique_ptr<engine::MethodChannel> m_channel;
  BadgeIconHandle m_icon = nullptr;
};

}  // namespace kivo::host
