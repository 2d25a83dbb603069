/*
 * Derives front-end addresses from a backend address by cutting one leading "api." from its host,
 * either as a bare origin string or as a full URL.
 */
#include "core/network/frontend_origin.h"

namespace kivo {

std::optional<QString> guessFrontendOrigin(const QUrl& backendBaseUri) {
  QString host = backendBaseUri.host().trimmed();
  if (host.isEmpty()) return std::nullopt;
  if (host.startsWith(QLatin1String("api."))) {
    host = host.mid(4);
    if (host.isEmpty()) return std::nullopt;
  }
  // Host "api.shop.test" with port 8443 gives "shop.test" here, without the port.
  return backendBaseUri.scheme() + QStringLiteral("://") + host;
}

QUrl guessFrontendBaseUri(const QUrl& uri) {
  const QString host = uri.host().trimmed();
  if (host.isEmpty() || !host.startsWith(QLatin1String("api."))) return uri;
  const QString rest = host.mid(4).trimmed();
  if (rest.isEmpty()) return uri;
  QUrl out = uri;
  out.setHost(rest);
  return out;
}

}  // namespace kivo
