#pragma once

#include "host/plugins/host_plugins.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kivo::host {

// The links that open the application: the launch link taken from the entry arguments
// ("getInitialLink" on "kivo/deep_links") and the links that arrive while it runs, sent as events
// on "kivo/deep_links/events". Later links reach the plugin through "deliverLink" {"link": text}
// (the application's hand-over socket calls it); links that come while nobody listens are kept
// until the next listener.
class DeepLinkPlugin final : public HostPlugin {
public:
  // At most this many links wait for a listener; older ones are dropped first.
  static constexpr std::size_t kMaxWaitingLinks = 16;

  DeepLinkPlugin(engine::BinaryMessenger* messenger, std::vector<std::string> entryArguments);
  ~DeepLinkPlugin() override;
  const char* name() const override { return "DeepLinkPlugin"; }

  // The launch link: the first entry argument that, trimmed, parses strictly as an absolute
  // address whose scheme has at least two letters.
  static std::optional<std::string> launchLinkFrom(const std::vector<std::string>& arguments);
  // `text` trimmed when it is such an address.
  static std::optional<std::string> acceptableLink(const std::string& text);

  // Sends `link` to the listener, or keeps it for the next one; false when it is no link.
  bool deliverLink(const std::string& link);

private:
  void handle(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result);

  std::optional<std::string> m_initialLink;
  std::unique_ptr<engine::MethodChannel> m_methods;
  std::unique_ptr<engine::EventChannel> m_events;
  std::shared_ptr<engine::EventSink> m_sink;
  std::deque<std::string> m_waiting;
};

}  // namespace kivo::host
