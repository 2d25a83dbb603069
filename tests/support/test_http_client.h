#pragma once

#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"

#include <QNetworkCookieJar>
#include <QUrl>

#include <memory>

namespace kivo::test {

// The API client as repositories use it, pointed at `service`: English, nobody signed in, a
// cookie jar of its own.
inline std::unique_ptr<KivoHttpClient> makeTestHttpClient(const FakeService& service) {
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  settings.languageCode = [] { return QStringLiteral("en"); };
  settings.accessToken = [] { return std::optional<QString>(); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

}  // namespace kivo::test
