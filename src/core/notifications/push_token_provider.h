#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The push-messaging provider's one operation this application uses: the device's current token.
class PushTokenProvider {
public:
  virtual ~PushTokenProvider() = default;
  // The token, none while the provider has none yet, or an exception when it cannot be asked.
  virtual QCoro::Task<std::optional<QString>> currentToken() = 0;
};

// Asks the host's messaging plugin ("kivo/push_messaging", method "getToken"). Hosts without
// one (the desktop host) answer with MissingPluginException.
class PlatformPushTokenProvider final : public PushTokenProvider {
public:
  QCoro::Task<std::optional<QString>> currentToken() override;
};

}  // namespace kivo
