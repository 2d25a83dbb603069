/*
 * Starts the fake service with demo data, signs in as the seller and gathers the picture paths
 * named by the suggestions, the duplicates and the SKU matches. The shared set drops repeats, and
 * each path is then fetched from the same service. Paths not answered with 200 are listed together
 * at the end, so one run names them all.
 */
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/run_task.h"
#include "support/test_timeouts.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSet>

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

// Every stored picture `value` names, at any depth.
void collectPictures(const Json& value, QSet<QString>& pictures) {
  if (value.is_string()) {
    const QString text = QString::fromStdString(value.get<std::string>());
    // Only paths under "/storage/" count; full addresses and other strings are passed over.
    if (text.startsWith(QLatin1String("/storage/"))) pictures.insert(text);
  } else if (value.is_structured()) {
    for (const Json& item : value) collectPictures(item, pictures);
  }
}

TEST(DemoSellerCatalogueTools, EveryPictureTheToolsNameIsServed) {
  FakeService service;
  ASSERT_TRUE(service.start());
  installDemoData(service);
  const std::unique_ptr<KivoHttpClient> http = makeDemoSignedInClient(service, kDemoSellerEmail);
  QSet<QString> pictures;
  RequestOptions everySuggestion;
  everySuggestion.query.add(QStringLiteral("per_page"), 100);
  collectPictures(runTask(http->get(QStringLiteral("/seller/products/suggestions"), everySuggestion)).data, pictures);
  collectPictures(runTask(http->get(QStringLiteral("/seller/products/duplicates"))).data, pictures);
  // The pictures found by SKU, for every product that has one, its own picture or not.
  const Json started = runTask(http->post(QStringLiteral("/seller/products/preview-images-from-sku"),
                                          Json{{"overwriteExisting", true}}))
                           .data;
  const QString job = QStringLiteral("/seller/products/bulk-update/") + QString::fromStdString(started.value("operation_id", ""));
  Json outcome = Json::object();
  // Stops at the first "completed" or after ten reads; the assertion below tells the two endings
  // apart.
  for (int poll = 0; poll < 10 && outcome.value("status", "") != "completed"; ++poll) outcome = runTask(http->get(job)).data;
  ASSERT_EQ(outcome.value("status", ""), "completed");
  collectPictures(outcome, pictures);
  ASSERT_GE(pictures.size(), 8) << "the suggestions and the SKU matches name pictures";

  QNetworkAccessManager network;
  // Keeps a proxy configured on the machine out of requests to the local service.
  network.setProxy(QNetworkProxy::NoProxy);
  QStringList missing;
  for (const QString& picture : pictures) {
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(service.baseUrl() + picture)));
    ASSERT_TRUE(waitFor([reply] { return reply->isFinished(); })) << picture.toStdString();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) missing << picture;
    reply->deleteLater();
  }
  // A QSet has no fixed order, so sorting keeps the failure message the same between runs.
  missing.sort();
  EXPECT_EQ(missing, QStringList());
}

}  // namespace
}  // namespace kivo::test
