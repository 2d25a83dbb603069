/*
 * Talks to the host's deep-link plugin over two channels: method calls fetch the launch link or
 * pass a link on, and an event channel brings the links that arrive later. Both initialLink and
 * listen ask EngineBinding for the messenger first; without one, they give no link and a
 * subscription that does nothing. Destroying the object that listen returns destroys the engine
 * subscription inside it.
 */
#include "app/deep_links/deep_link_source.h"

#include "core/platform/engine_binding.h"
#include "core/platform/platform_channel.h"

#include <kivo/engine/event_channel.h>

namespace kivo {

namespace {

constexpr const char* kDeepLinkChannel = "kivo/deep_links";
constexpr const char* kDeepLinkEventChannel = "kivo/deep_links/events";

class ChannelSubscription final : public DeepLinkSubscription {
public:
  ChannelSubscription(engine::BinaryMessenger* messenger, std::function<void(const QString&)> onLink)
      : m_subscription(messenger, kDeepLinkEventChannel, engine::EncodableValue(),
                       engine::EventSubscription::Callbacks{
                           [onLink](const engine::EncodableValue& event) {
                             // An event that holds anything but a string is dropped; an empty
                             // string is passed on, unlike in initialLink.
                             if (const std::string* text = event.getIf<std::string>()) {
                               onLink(QString::fromStdString(*text));
                             }
                           },
                           [](const std::string&, const std::string&) {},
                           [] {}}) {}

private:
  engine::EventSubscription m_subscription;
};

class NoSubscription final : public DeepLinkSubscription {};

}  // namespace

QCoro::Task<std::optional<QString>> PluginDeepLinkSource::initialLink() {
  if (!EngineBinding::messenger()) co_return std::nullopt;
  auto call = invokePlatformMethod(kDeepLinkChannel, "getInitialLink");
  const engine::EncodableValue value = co_await std::move(call);
  const std::string* text = value.getIf<std::string>();
  // A null answer, an answer of another type and an empty string all count as no launch link.
  if (!text || text->empty()) co_return std::nullopt;
  co_return QString::fromStdString(*text);
}

std::unique_ptr<DeepLinkSubscription> PluginDeepLinkSource::listen(std::function<void(const QString&)> onLink) {
  engine::BinaryMessenger* messenger = EngineBinding::messenger();
  if (!messenger) return std::make_unique<NoSubscription>();
  return std::make_unique<ChannelSubscription>(messenger, std::move(onLink));
}

QCoro::Task<bool> deliverLinkToDeepLinkPlugin(QString link) {
  try {
    auto call = invokePlatformMethod(kDeepLinkChannel, "deliverLink",
                                     engine::EncodableMap{{engine::EncodableValue("link"),
                                                           engine::EncodableValue(link.toStdString())}});
    const engine::EncodableValue value = co_await std::move(call);
    const bool* taken = value.getIf<bool>();
    // Only a reply of true counts as taken: a null or non-bool reply gives false, as does an
    // exception from the call.
    co_return taken && *taken;
  } catch (...) {
    co_return false;
  }
}

}  // namespace kivo
