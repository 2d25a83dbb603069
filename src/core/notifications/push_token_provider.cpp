#include "core/notifications/push_token_provider.h"

#include "core/platform/platform_channel.h"

#include <string>

namespace kivo {

QCoro::Task<std::optional<QString>> PlatformPushTokenProvider::currentToken() {
  const engine::EncodableValue result =
      co_await invokePlatformMethod(std::string("kivo/push_messaging"), std::string("getToken"));
  if (const auto* text = result.getIf<std::string>()) co_return QString::fromStdString(*text);
  co_return std::nullopt;
}

}  // namespace kivo
