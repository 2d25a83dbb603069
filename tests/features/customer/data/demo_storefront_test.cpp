/*
 * Reads the demo service's catalogue, pictures, promotions, coverage and addresses through the
 * same repositories that the storefront uses. Most checks ask whether the demo data holds a
 * certain variety, such as a paused store, an inactive product or a city without a store, so that
 * the screens have such cases to show. Counts and positions are tied to that data, and a change
 * there has to be matched here. The last test needs a signed-in customer and therefore builds its
 * own client and logs in first.
 */
#include "features/customer/data/catalog_repository.h"

#include "core/network/reverse_geocoding.h"
#include "features/customer/data/address_repository.h"

#include "core/network/api_exceptions.h"
#include "support/demo_data.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QEventLoop>
#include <QNetworkCookieJar>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <algorithm>

namespace kivo {
namespace {

using test::runTask;

// The demo service's storefront, read through the catalogue client as the storefront reads it.
class DemoStorefrontTest : public test::RepositoryTest<CatalogRepository> {
protected:
  DemoStorefrontTest() { test::installDemoData(m_service); }
};

TEST_F(DemoStorefrontTest, ServesItsOwnPictures) {
  // The service's address is put in front of the logo to form the URL, so the logo has to be a
  // path and not a full address.
  const auto stores = runTask(m_repository->fetchStores(CatalogFilter{}, 20)).data;
  ASSERT_FALSE(stores.empty());
  ASSERT_TRUE(stores[0].logo.has_value());
  EXPECT_TRUE(stores[0].distanceKm.has_value());
  QNetworkAccessManager network;
  QNetworkReply* reply = network.get(QNetworkRequest(QUrl(m_service.baseUrl() + *stores[0].logo)));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The reply is delivered by the event loop, so the test has to run one until finished arrives;
  // the connection is made before that, or the loop would have nothing to end it.
  loop.exec();
  EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "image/svg+xml");
  EXPECT_TRUE(reply->readAll().startsWith("<svg"));
  reply->deleteLater();
}

TEST_F(DemoStorefrontTest, StoresInTwoCitiesWithEachStoreState) {
  const auto stores = runTask(m_repository->fetchStores({}, 20)).data;
  ASSERT_EQ(stores.size(), 4u);
  EXPECT_TRUE(stores[0].isOpen);
  EXPECT_FALSE(stores[1].isOpen);
  EXPECT_TRUE(stores[2].isOrdersPaused);
  // A paused store has to carry its message, its picture and its end time together; one missing
  // value fails the check.
  EXPECT_TRUE(stores[2].ordersPauseMessage && stores[2].ordersPauseImage && stores[2].ordersPauseUntil);
  const auto locations = runTask(m_repository->fetchLocations());
  EXPECT_EQ(locations.cities.size(), 2);
  CatalogFilter inCairo;
  inCairo.city = locations.cities.first();
  // Three of the four stores lie in the first city, which shows that the filter is applied.
  EXPECT_EQ(runTask(m_repository->fetchStores(inCairo, 20)).data.size(), 3u);
}

TEST_F(DemoStorefrontTest, ProductsCarryOptionsWeightsAndOffers) {
  const auto page = runTask(m_repository->fetchProducts({}, 1, 50));
  EXPECT_GE(page.data.size(), 10u);
  // The product is found by its shape and not by its id: exactly two option groups, the first
  // required and the second allowing several choices.
  const auto withOptions = std::find_if(page.data.begin(), page.data.end(), [](const CatalogProduct& p) {
    return p.optionGroups.size() == 2 && p.optionGroups[0].required && p.optionGroups[1].selectionType == "multiple";
  });
  // Has to hold before the iterator is read below, as the end iterator must not be dereferenced.
  ASSERT_NE(withOptions, page.data.end());
  EXPECT_TRUE(std::any_of(withOptions->optionGroups[0].values.begin(), withOptions->optionGroups[0].values.end(),
                          [](const ProductOptionValue& v) { return v.isDefault; }));
  // The same product needs one offer that runs and one that does not, so that both states can be
  // seen side by side.
  EXPECT_TRUE(std::any_of(withOptions->offers.begin(), withOptions->offers.end(), [](const CatalogOffer& o) { return o.isActive; }));
  EXPECT_TRUE(std::any_of(withOptions->offers.begin(), withOptions->offers.end(), [](const CatalogOffer& o) { return !o.isActive; }));
  EXPECT_TRUE(std::any_of(page.data.begin(), page.data.end(), [](const CatalogProduct& p) { return p.isWeight; }));
  CatalogFilter ownPage;
  ownPage.sellerId = 301;
  // Asks for inactive products as well; the check below fails if the answer leaves them out.
  ownPage.includeInactive = true;
  const auto storePage = runTask(m_repository->fetchProducts(ownPage, 1, 50)).data;
  EXPECT_TRUE(std::any_of(storePage.begin(), storePage.end(), [](const CatalogProduct& p) { return !p.isActive; }));
  EXPECT_EQ(runTask(m_repository->fetchProduct(withOptions->id)).id, withOptions->id);
  EXPECT_EQ(runTask(m_repository->fetchProductReviews(std::nullopt, withOptions->id)).reviews.size(), 2u);

  // The burger shows every kind of group, offers around the service's start and eight pictures.
  const CatalogProduct burger = runTask(m_repository->fetchProduct(1007));
  // The size is asserted first because the lines below index the groups up to 3.
  ASSERT_EQ(burger.optionGroups.size(), 4u);
  EXPECT_EQ(burger.optionGroups[1].maxSelect, 2);
  EXPECT_EQ(burger.optionGroups[2].displayStyle, "expandable_list");
  EXPECT_TRUE(burger.optionGroups[3].usesAbsolutePricing());
  EXPECT_EQ(burger.images.size(), 8);
  ASSERT_EQ(burger.offers.size(), 2u);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // The texts are parsed into times, so the comparison is between moments and not strings: the
  // first offer has begun and has not yet ended.
  EXPECT_LT(QDateTime::fromString(*burger.offers[0].startAt, Qt::ISODate), now);
  EXPECT_GT(QDateTime::fromString(*burger.offers[0].endAt, Qt::ISODate), now);
  EXPECT_FALSE(burger.offers[1].isActive);
  EXPECT_THROW(runTask(m_repository->fetchProduct(1999)), ApiException);  // a favourite that left the catalogue
}

TEST_F(DemoStorefrontTest, PromotionsHomeContentAndPlaces) {
  const auto promotions = runTask(m_repository->fetchPromotions("", 10));
  ASSERT_EQ(promotions.size(), 8u);
  EXPECT_TRUE(promotions[0].isBundle());
  EXPECT_FALSE(promotions[0].products.empty());
  // The details are fetched by the id from the list and have to describe that same promotion.
  EXPECT_EQ(runTask(m_repository->fetchPromotionDetails(promotions[1].id))->id, promotions[1].id);
  const auto home = runTask(m_repository->fetchHomeContent(std::nullopt));
  EXPECT_FALSE(home.banners.empty());
  ASSERT_FALSE(home.sections.empty());
  EXPECT_FALSE(runTask(m_repository->fetchHomeSectionStores(home.sections[0].id)).empty());
  // At least one section comes without a picture and one banner leads to a web address, so the
  // home page meets both cases.
  EXPECT_TRUE(std::any_of(home.sections.begin(), home.sections.end(), [](const CatalogHomeSection& s) { return s.imageUrl.isEmpty(); }));
  EXPECT_TRUE(std::any_of(home.banners.begin(), home.banners.end(), [](const CatalogHomeBanner& b) { return b.linkUrl.startsWith("http"); }));
  EXPECT_EQ(runTask(m_repository->fetchStoreActivities()).size(), 3u);
  // The category filter has to accept the city by its Arabic name.
  EXPECT_FALSE(runTask(m_repository->fetchCategories(QString::fromUtf8("القاهرة"))).isEmpty());

  const auto governorates = runTask(m_repository->fetchActiveGovernorates());
  std::vector<CityItem> cities;
  // The cities are nested in their governorates; they are flattened into one list so that the
  // count and the coverage check span all of them.
  for (const GovernorateItem& governorate : governorates) cities.insert(cities.end(), governorate.cities.begin(), governorate.cities.end());
  ASSERT_EQ(cities.size(), 3u);
  // Both coordinates are needed by the coverage calls below, which pass no other place, so a city
  // without them ends the test here.
  for (const CityItem& city : cities) ASSERT_TRUE(city.lat && city.lng) << city.nameEn.toStdString();
  int served = 0;
  for (const CityItem& city : cities) {
    if (runTask(m_repository->checkCoverage(std::nullopt, city.lat, city.lng)).isServed) ++served;
  }
  EXPECT_EQ(served, 2);  // the third city has no store yet
}

TEST_F(DemoStorefrontTest, ANewAddressIsKeptForTheRunAndTheGeocoderAnswersInCairo) {
  // The client is built before there is a token. Its lambda keeps a copy of the shared pointer, so
  // the value written after the login is seen by later requests, while the login itself goes out
  // with an empty one.
  auto token = std::make_shared<std::optional<QString>>();
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(m_service.apiBaseUrl());
  settings.backendBaseUri = QUrl(m_service.baseUrl());
  settings.languageCode = [] { return QStringLiteral("en"); };
  settings.accessToken = [token] { return *token; };
  KivoHttpClient customer(settings, new QNetworkCookieJar);
  const Json credentials{{"email", test::kDemoCustomerEmail}, {"password", test::kDemoPassword}};
  const HttpResponse login = runTask(customer.post(QStringLiteral("/auth/login"), credentials));
  *token = QString::fromStdString(login.data.at("data").at("token").get<std::string>());

  AddressRepository addresses(customer);
  const auto before = runTask(addresses.fetchAddresses());
  NewCustomerAddress incomplete;
  incomplete.line1 = "3 Road 9";
  incomplete.city = "Cairo";
  // The refused address must not be stored either: the list read later may be longer by one entry
  // only, the complete address.
  EXPECT_THROW(runTask(addresses.createAddress(incomplete)), ApiException);  // no region
  NewCustomerAddress address = incomplete;
  address.region = "Maadi";
  address.latitude = 29.960213;
  address.longitude = 31.256901;
  address.locationSource = QStringLiteral("map");
  const CustomerAddress created = runTask(addresses.createAddress(address));
  EXPECT_GT(created.id, 0);
  const auto after = runTask(addresses.fetchAddresses());
  ASSERT_EQ(after.size(), before.size() + 1);
  // The new address comes last in the list and equals the created one as a whole, not just by its
  // id.
  EXPECT_EQ(after.back(), created);
  // The coordinate has to survive the way to the service and back without rounding.
  EXPECT_EQ(after.back().latitude, 29.960213);

  // The full address is built from the service's base and not from the API base. The point is the
  // stored address rounded to three decimals, and the query asks for Arabic, hence the Arabic
  // names expected below.
  const Json maadi = runTask(customer.get(m_service.baseUrl() + "/reverse?format=jsonv2&lat=29.96&lon=31.257&accept-language=ar")).data;
  const std::optional<ResolvedAddress> resolved = ReverseGeocoding::parseNominatim(maadi, true);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->city, QStringLiteral("القاهرة"));
  EXPECT_EQ(resolved->neighbourhood, QStringLiteral("المعادي"));
}

}  // namespace
}  // namespace kivo
