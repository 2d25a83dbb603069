/*
 * Turns setCount calls into an overlay icon on the taskbar button. HandleMethodCall reads the
 * count, and ApplyCount fetches the window and a fresh taskbar object each time, then sets or
 * clears the overlay. m_icon holds the icon on show, and the early returns in ApplyCount leave it
 * as it was.
 */
#include "host/taskbar_badge.h"

namespace kivo::host {

TaskbarBadge::TaskbarBadge(std::function<NativeWindow()> windowHandle) : m_windowHandle(std::move(windowHandle)) {}

TaskbarBadge::~TaskbarBadge() {
  ReleaseChannel();
  DestroyHeldIcon();
}

void TaskbarBadge::Attach(engine::BinaryMessenger* messenger) {
  m_channel = std::make_unique<engine::MethodChannel>(messenger, kTaskbarBadgeChannel);
  m_channel->setMethodCallHandler(
      [this](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
        HandleMethodCall(call, std::move(result));
      });
}

void TaskbarBadge::ReleaseChannel() { m_channel.reset(); }

std::optional<int> TaskbarBadge::CountFromArguments(const engine::EncodableValue& arguments) {
  if (!arguments.getIf<engine::EncodableMap>()) return std::nullopt;
  const engine::EncodableValue* count = arguments.find("count");
  if (!count) return 0;
  if (const auto* small = count->getIf<int32_t>()) return *small;
  // Keeps the low 32 bits: 4294967301 becomes 5.
  if (const auto* large = count->getIf<int64_t>()) return static_cast<int32_t>(*large);
  return 0;
}

void TaskbarBadge::HandleMethodCall(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
  if (call.method != "setCount") {
    result->notImplemented();
    return;
  }
  // A map without a count gives 0 and clears the badge; arguments that are no map give nullopt and
  // leave it.
  if (const auto count = CountFromArguments(call.arguments)) ApplyCount(*count);
  // Whatever happened to the taskbar, the caller hears success.
  result->success();
}

void TaskbarBadge::ApplyCount(int count) {
  const NativeWindow window = m_windowHandle ? m_windowHandle() : nullptr;
  if (!window) return;
  std::unique_ptr<TaskbarList> taskbar = CreateTaskbarList();
  if (!taskbar) return;
  if (!taskbar->HrInit()) return;
  if (count >= 1) {
    BadgeIconHandle icon = CreateBadgeIcon(count);
    // When no icon could be made, the earlier badge and m_icon stay.
    if (icon) {
      taskbar->SetOverlayIcon(window, icon, kPendingOrdersDescription);
      DestroyHeldIcon();
      m_icon = icon;
    }
  } else {
    // Zero and negative counts come here; the overlay is taken off before its icon is destroyed.
    taskbar->SetOverlayIcon(window, nullptr, "");
    DestroyHeldIcon();
  }
}

void TaskbarBadge::DestroyHeldIcon() {
  if (m_icon) {
    DestroyBadgeIcon(m_icon);
    // Cleared so that a second call, such as the destructor's after the window is gone, does
    // nothing.
    m_icon = nullptr;
  }
}

}  // namespace kivo::host
