/*
 * Asks the host to check or open an address by sending a small argument map over the platform
 * channel and reading a boolean back. Errors thrown by the channel call pass through to whoever
 * awaits the task.
 */
#include "core/platform/url_launcher.h"

#include "core/platform/platform_channel.h"

#include <optional>
#include <utility>

namespace kivo {

namespace {

constexpr const char* kUrlLauncherChannel = "kivo/url_launcher";

// The "mode" entry is left out when no mode is given, as for canLaunch. Launching "tel:1" with the
// default mode sends {url: "tel:1", mode: "platformDefault"}.
engine::EncodableValue urlLauncherArguments(const QString& url, std::optional<UrlLaunchMode> mode) {
  engine::EncodableMap args{{engine::EncodableValue("url"), engine::EncodableValue(url.toStdString())}};
  if (mode) {
    args.emplace(engine::EncodableValue("mode"),
                 engine::EncodableValue(*mode == UrlLaunchMode::externalApplication ? "externalApplication"
                                                                                      : "platformDefault"));
  }
  return engine::EncodableValue(std::move(args));
}

// An answer that is empty or not a boolean counts as no.
bool urlLauncherSaidYes(const engine::EncodableValue& value) {
  const bool* flag = value.getIf<bool>();
  return flag && *flag;
}

}  // namespace

QCoro::Task<bool> canLaunchUrl(QString url) {
  const engine::EncodableValue answer =
      co_await invokePlatformMethod(kUrlLauncherChannel, "canLaunch", urlLauncherArguments(url, std::nullopt));
  co_return urlLauncherSaidYes(answer);
}

QCoro::Task<bool> launchUrl(QString url, UrlLaunchMode mode) {
  const engine::EncodableValue answer =
      co_await invokePlatformMethod(kUrlLauncherChannel, "launch", urlLauncherArguments(url, mode));
  co_return urlLauncherSaidYes(answer);
}

}  // namespace kivo
