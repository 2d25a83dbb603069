#pragma once

#include "core/network/kivo_http_client.h"
#include "support/demo_data.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QNetworkCookieJar>

#include <memory>

namespace kivo::test {

// The API client of the demo user `email`, signed in at `service` (which serves the demo data)
// with the bearer token its sign-in hands out, speaking `language`.
inline std::unique_ptr<KivoHttpClient> makeDemoSignedInClient(const FakeService& service, const char* email,
                                                              QString language = QStringLiteral("en")) {
  auto anonymous = makeTestHttpClient(service);
  Json login{{"email", email}, {"password", kDemoPassword}};
  const HttpResponse reply = runTask(anonymous->post(QStringLiteral("/auth/login"), login));
  const QString token = QString::fromStdString(reply.data["data"]["token"].get<std::string>());
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  settings.languageCode = [language] { return language; };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// The demo customer's client.
inline std::unique_ptr<KivoHttpClient> makeDemoCustomerClient(const FakeService& service) {
  return makeDemoSignedInClient(service, kDemoCustomerEmail);
}

}  // namespace kivo::test
