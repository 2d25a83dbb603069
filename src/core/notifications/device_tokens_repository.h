#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

class KivoHttpClient;

// The device-token endpoint: tells the service which push token addresses this installation.
// Holds only the HTTP client.
class DeviceTokensRepository {
public:
  explicit DeviceTokensRepository(KivoHttpClient& http) : m_http(&http) {}

  // POST /device-tokens with {"token" (trimmed), "platform": "unknown", "locale", "app_version"
  // (trimmed, only when not empty), "supports_admin_order_alarm": true, "order_alert_channel":
  // "kivo.seller.orders.v4"}. The reply is not read; failures are the client's exceptions.
  QCoro::Task<void> registerDeviceToken(std::optional<QString> appVersion, QString languageCode, QString token);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
