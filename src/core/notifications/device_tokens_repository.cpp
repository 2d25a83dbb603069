/*
 * Registers a push token with the service by building one JSON body and posting it through a
 * borrowed HTTP client, which must outlive the repository.
 */
#include "core/notifications/device_tokens_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/json.h"

namespace kivo {

QCoro::Task<void> DeviceTokensRepository::registerDeviceToken(std::optional<QString> appVersion, QString languageCode,
                                                              QString token) {
  Json body = Json::object();
  body["token"] = token.trimmed().toStdString();
  body["platform"] = "unknown";
  body["locale"] = languageCode.toStdString();
  // A missing version and one of blanks both end up empty here, so the key is left out.
  if (const QString version = appVersion.value_or(QString()).trimmed(); !version.isEmpty()) {
    body["app_version"] = version.toStdString();
  }
  body["supports_admin_order_alarm"] = true;
  body["order_alert_channel"] = "kivo.seller.orders.v4";
  const HttpResponse response = co_await m_http->post(QStringLiteral("/device-tokens"), std::move(body));
  Q_UNUSED(response);
}

}  // namespace kivo
