#pragma once

#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"

#include <QNetworkCookieJar>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace kivo::test {

// The API client as repositories use it, pointed at `service`: English, nobody signed in, a
// cookie jar of its own; its time-outs run on `clock` when one is given.
inline std::unique_ptr<KivoHttpClient> makeTestHttpClient(const FakeService& service, TimeSource* clock = nullptr) {
  HttpClientSettings settings;
  settings.timeSource = clock;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  settings.languageCode = [] { return QStringLiteral("en"); };
  settings.accessToken = [] { return std::optional<QString>(); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// A repository over the test API client, pointed at a fake service of its own.
template <typename Repository>
class RepositoryTest : public ::testing::Test {
protected:
  RepositoryTest() {
    EXPECT_TRUE(m_service.start());
    m_http = makeTestHttpClient(m_service);
    m_repository = std::make_unique<Repository>(*m_http);
  }

  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<Repository> m_repository;
};

}  // namespace kivo::test
