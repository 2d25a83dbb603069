#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kivo {

// A running subscription to the links that arrive while the application runs; destroying it
// cancels it.
class DeepLinkSubscription {
public:
  virtual ~DeepLinkSubscription() = default;
};

// Where the links that open the application come from: the one it was started with, and those
// that arrive later.
class DeepLinkSource {
public:
  virtual ~DeepLinkSource() = default;
  // The launch link; none when the application was started without one. May throw.
  virtual QCoro::Task<std::optional<QString>> initialLink() = 0;
  // Calls `onLink` for every later link until the subscription is destroyed; stream errors are
  // the subscriber's to ignore.
  virtual std::unique_ptr<DeepLinkSubscription> listen(std::function<void(const QString& link)> onLink) = 0;
};

// The host's deep-link plugin: "getInitialLink" on "kivo/deep_links", events on
// "kivo/deep_links/events". Without an engine there is no launch link and no stream.
class PluginDeepLinkSource final : public DeepLinkSource {
public:
  QCoro::Task<std::optional<QString>> initialLink() override;
  std::unique_ptr<DeepLinkSubscription> listen(std::function<void(const QString& link)> onLink) override;
};

// Gives a link handed over by another launch to the deep-link plugin, which sends it on its
// event channel; false when the plugin did not take it.
QCoro::Task<bool> deliverLinkToDeepLinkPlugin(QString link);

}  // namespace kivo
