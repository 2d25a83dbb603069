/*
 * Checks the rewards, support, favourites and applications repositories through a scripted
 * service, along with the readers that turn JSON into their types. Reader tests call fromJson
 * directly, while repository tests register a reply, run the task and then inspect the recorded
 * body, path or multipart parts. The favourites tests also watch a shared signal object, so the
 * spy has to exist before the calls it counts. Many cases pin how a missing or malformed value is
 * treated, and that differs from one type to another.
 */
#include "features/customer/data/customer_applications_repository.h"
#include "features/customer/data/customer_rewards_repository.h"
#include "features/customer/data/customer_support_repository.h"
#include "features/customer/data/favorites_repository.h"
#include "features/customer/data/favorites_signal.h"

#include "core/errors/state_error.h"
#include "core/utils/json_read.h"
#include "features/customer/data/recorded_parts.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace kivo {
namespace {

using test::FakeResponse;
using test::partNames;
using test::runTask;

TEST(CustomerRewardsReading, CountedNumbersDefaultsAndLists) {
  const Json inner = Json::parse(R"({"points_balance": 250.0, "points_per_egp": "many", "free_delivery_points": null,
      "referral_installs_count": "3", "app_rating_task_completed": "1",
      "referral_recent_installs": [{"status": "rewarded"}, {"status": "pending", "rewarded_at": " 2026-01-01 "}, {"status": "pending"}, 4],
      "history": [{"points": "20", "order_id": 9}]})");
  const CustomerRewards wrapped = CustomerRewards::fromJson(Json{{"data", inner}});
  // The payload is accepted either inside "data" or bare, with equal results.
  EXPECT_EQ(wrapped, CustomerRewards::fromJson(inner));
  // A real number is not taken as a count: 250.0 reads as 0, although the text "250" further down
  // reads as 250.
  EXPECT_EQ(wrapped.pointsBalance, 0);
  // An unreadable text falls back to this field's own default, as does the null for free delivery
  // points below, rather than to 0.
  EXPECT_EQ(wrapped.pointsPerEgp, 100);
  EXPECT_EQ(wrapped.freeDeliveryPoints, 1000);
  EXPECT_EQ(wrapped.referralInstallsCount, 3);
  EXPECT_TRUE(wrapped.appRatingTaskCompleted);
  // The number 4 at the end of the list is not an object and is dropped, leaving three installs.
  ASSERT_EQ(wrapped.referralRecentInstalls.size(), 3u);
  EXPECT_TRUE(wrapped.referralRecentInstalls[0].isRewarded());
  // The status here is still "pending", but the reward date is filled in, and that alone marks the
  // install as rewarded. The third install has neither sign.
  EXPECT_TRUE(wrapped.referralRecentInstalls[1].isRewarded());
  EXPECT_FALSE(wrapped.referralRecentInstalls[2].isRewarded());
  EXPECT_EQ(wrapped.history[0].points, 20);
  // The order id is kept as text even though it is sent as the number 9.
  EXPECT_EQ(wrapped.history[0].orderId, "9");
  EXPECT_EQ(CustomerRewards::fromJson(Json::parse(R"({"points_balance": "250"})")).pointsBalance, 250);
  // The flag accepts 1 as a number or as text, but not the word "true".
  EXPECT_FALSE(CustomerRewards::fromJson(Json::parse(R"({"app_rating_task_completed": "true"})")).appRatingTaskCompleted);
  EXPECT_TRUE(CustomerRewards::fromJson(Json::parse(R"({"app_rating_task_completed": 1})")).appRatingTaskCompleted);
  // Single values fall back quietly, but a list field of the wrong shape throws, so a broken reply
  // is not mistaken for an empty history.
  EXPECT_THROW(CustomerRewards::fromJson(Json::parse(R"({"history": {}})")), json::JsonReadError);
  EXPECT_THROW(CustomerRewards::fromJson(Json::parse(R"({"referral_recent_installs": "x"})")), json::JsonReadError);
}

using CustomerRewardsRepositoryTest = test::RepositoryTest<CustomerRewardsRepository>;

TEST_F(CustomerRewardsRepositoryTest, ReferralInstallBodyAndActions) {
  // One wildcard route answers all three actions, so the recorded path is what shows that each
  // call went to its own address.
  m_service.on("POST", "/api/customer/rewards/*", FakeResponse::json(200, Json::object()));
  runTask(test::asBool(m_repository->markReferralInstall(" windows ", "  ")));
  // The platform is trimmed, and the blank source is replaced by "app_open".
  EXPECT_EQ(m_service.requests().last().body, R"({"platform":"windows","source":"app_open"})");
  runTask(m_repository->redeemFreeDelivery());
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/rewards/redeem-free-delivery");
  runTask(m_repository->claimAppRatingTask());
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/rewards/claim-app-rating");
}

TEST(CustomerSupportReading, TicketOrderSellerAddressAndRide) {
  const CustomerSupportTicket ticket = CustomerSupportTicket::fromJson(Json::parse(R"({
      "id": 4, "order": {"id": 15, "seller": {"full_name": "", "store_name": " Nada Bakery "},
                         "delivery_address": {"label": "Home", "region": "Maadi"}},
      "ride": {"code": " R-9 "}, "metadata": [1], "messages": [{"message": "hi", "sender": {"name": "Agent"}}, 5]})"));
  EXPECT_EQ(ticket.orderId, 15);
  // The seller's full name is empty, so the trimmed store name is used instead.
  EXPECT_EQ(ticket.storeName, QString("Nada Bakery"));
  // The address object is flattened into one text from the parts that are present, here the label
  // and the region.
  EXPECT_EQ(ticket.deliveryAddress, QString("Home, Maadi"));
  EXPECT_EQ(ticket.rideCode, QString("R-9"));
  // The metadata is a list rather than an object, so it reads as absent.
  EXPECT_FALSE(ticket.metadata);
  EXPECT_EQ(ticket.subject, "");
  // Unlike the reward lists above, this one keeps an entry that is not an object: the number 5
  // becomes a message without a sender.
  ASSERT_EQ(ticket.messages.size(), 2u);
  EXPECT_EQ(ticket.messages[0].sender->fullName, "Agent");
  EXPECT_FALSE(ticket.messages[1].sender);
  // Without an order the address is absent, not an empty text.
  EXPECT_FALSE(CustomerSupportTicket::fromJson(Json::object()).deliveryAddress);
}

using CustomerSupportRepositoryTest = test::RepositoryTest<CustomerSupportRepository>;

TEST_F(CustomerSupportRepositoryTest, TicketPagesComeFromTheTopLevel) {
  m_service.on("GET", "/api/customer/support", FakeResponse::json(200, Json::parse(
      R"({"data": [{"id": 1}, {"id": 2}], "current_page": 2, "meta": {"current_page": 7, "last_page": 9}})")));
  const auto page = runTask(m_repository->fetchTickets(1));
  // The top-level page 2 wins over both the requested page 1 and the 7 inside "meta".
  EXPECT_EQ(page.currentPage, 2);
  // There is no top-level last page, so the current page 2 stands in for it and the 9 inside
  // "meta" is ignored. The total likewise comes from the two rows.
  EXPECT_EQ(page.lastPage, 2);
  EXPECT_EQ(page.total, 2);
  EXPECT_EQ(m_service.requests().last().rawQuery, "page=1&per_page=10");
  // A reply that is not an object gives a default page, and the requested page 3 is not carried
  // into it.
  EXPECT_EQ(customerSupportTicketsFromResponse(Json("x"), 3), Paginated<CustomerSupportTicket>{});
}

TEST_F(CustomerSupportRepositoryTest, ShapesOtherThanObjectsFailWithTheirTexts) {
  m_service.on("*", "/api/customer/support/*", FakeResponse::json(200, Json::array()));
  // Ticket creation posts to the bare path and gets a text instead of a list, so two wrong shapes
  // are covered.
  m_service.on("POST", "/api/customer/support", FakeResponse::json(200, Json("ok")));
  // The task is taken by value and moved into runTask, which lets one helper serve tasks with
  // different result types. The expected text also labels the failure if nothing is thrown.
  const auto expectState = [](auto task, const char* text) {
    try {
      runTask(std::move(task));
      ADD_FAILURE() << text;
    } catch (const StateError& error) {
      EXPECT_EQ(error.message(), text);
    }
  };
  expectState(m_repository->fetchTicket(3), "Unexpected ticket response");
  expectState(m_repository->createTicket({"S", "D"}), "Unexpected create ticket response");
  expectState(m_repository->addMessage(3, " hello "), "Unexpected message response");
  // The request was recorded although its reply was rejected, and the message kept its surrounding
  // spaces.
  EXPECT_EQ(m_service.requests().last().body, R"({"message":" hello "})");
}

TEST_F(CustomerSupportRepositoryTest, CreateSendsOnlyWhatIsGiven) {
  m_service.on("POST", "/api/customer/support", FakeResponse::json(201, Json{{"id", 8}}));
  // The values after the description are priority, message, order id, ride id, category and
  // metadata. The blank message, empty category and empty metadata object are left out just like
  // the absent values.
  EXPECT_EQ(runTask(m_repository->createTicket({"Late", "Order late", std::nullopt, QString("  "), 15, std::nullopt,
                                                QString(""), Json::object()}))
                .id,
            8);
  EXPECT_EQ(m_service.requests().last().body, R"({"subject":"Late","description":"Order late","order_id":15})");
  // Here the optional values are filled in except the order id. The body puts the message before
  // the priority, the reverse of the order in this initializer, and the message is trimmed.
  runTask(m_repository->createTicket({"S", "D", QString("high"), QString(" more "), std::nullopt, 4, QString("ride"),
                                      Json{{"k", "v"}}}));
  EXPECT_EQ(m_service.requests().last().body,
            R"({"subject":"S","description":"D","message":"more","priority":"high","ride_id":4,"category":"ride","metadata":{"k":"v"}})");
}

using FavoritesRepositoryTest = test::RepositoryTest<FavoritesRepository>;

TEST_F(FavoritesRepositoryTest, TheSignalFollowsOnlyAcceptedChanges) {
  // The signal object is shared by the whole process, but a new spy starts counting at zero, so
  // earlier tests do not affect the counts here.
  QSignalSpy spy(&FavoritesSignal::instance(), &FavoritesSignal::changed);
  m_service.on("POST", "/api/customer/favorites", FakeResponse::json(422, Json{{"message", "Invalid"}}));
  EXPECT_ANY_THROW(runTask(test::asBool(m_repository->addFavorite(5))));
  // The rejected change must not be announced, or listeners would react to a favourite that the
  // service refused.
  EXPECT_EQ(spy.count(), 0);
  m_service.on("POST", "/api/customer/favorites", FakeResponse::json(201, Json::object()));
  runTask(test::asBool(m_repository->addFavorite(5)));
  EXPECT_EQ(m_service.requests().last().body, R"({"product_id":5})");
  m_service.on("DELETE", "/api/customer/favorites/*", FakeResponse::json(200, Json::object()));
  runTask(test::asBool(m_repository->removeFavorite("fav-1")));
  EXPECT_EQ(m_service.requests().last().path, "/api/customer/favorites/fav-1");
  // One signal comes from the accepted add and one from the accepted removal.
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(FavoritesRepositoryTest, ABlankFavouriteIdSendsNothing) {
  // A successful reply is registered on purpose: if a blank id did reach the service, the call
  // would succeed and the checks below would fail.
  m_service.on("DELETE", "/api/customer/favorites/*", FakeResponse::json(200, Json::object()));
  QSignalSpy spy(&FavoritesSignal::instance(), &FavoritesSignal::changed);
  EXPECT_THROW(runTask(test::asBool(m_repository->removeFavorite(""))), StateError);
  EXPECT_THROW(runTask(test::asBool(m_repository->removeFavorite("   "))), StateError);
  // The id is checked before the request is built, so both the empty and the spaces-only id leave
  // the service and the signal untouched.
  EXPECT_EQ(m_service.requestCount(), 0);
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(FavoritesRepositoryTest, FavouriteItems) {
  m_service.on("GET", "/api/customer/favorites", FakeResponse::json(200, Json::parse(
      R"({"items": [{"id": 3, "product_id": "7", "original_price": null, "tag": ""}, {"original_price": "x"}, 9]})")));
  const auto items = runTask(m_repository->fetchFavorites());
  // Entries that are not objects stay in this list, so the number 9 still counts as the third
  // item.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].id, "3");
  EXPECT_EQ(items[0].productId, 7);
  // A null original price means there is none, whereas the unreadable text "x" in the second item
  // reads as 0.0.
  EXPECT_EQ(items[0].originalPrice, std::nullopt);
  EXPECT_EQ(items[0].tag, std::nullopt);
  EXPECT_EQ(items[1].originalPrice, 0.0);
}

using CustomerApplicationsRepositoryTest = test::RepositoryTest<CustomerApplicationsRepository>;

// The path is empty and the bytes are held in memory, so the application tests need no files on
// disk.
PickedFile document(const char* name) { return PickedFile{name, "", QByteArray("DOC")}; }

TEST_F(CustomerApplicationsRepositoryTest, DeliveryApplicationParts) {
  m_service.on("POST", "/api/customer/apply/delivery", FakeResponse::json(200, Json{{"message", "Received"}}));
  DeliveryApplication application;
  application.fullName = " Hany ";
  application.hasVehicleLicense = true;
  application.city = "  ";
  application.governorate = " Cairo ";
  application.payout.walletNumber = " 0100 ";
  application.nationalIdImage = document("id.jpg");
  application.profileImage = document("me.jpg");
  // A file without a name is still uploaded and goes out under the fallback name "upload".
  application.vehicleLicenseImage = document("");
  EXPECT_EQ(runTask(m_repository->applyDelivery(application)), QString("Received"));
  const auto sent = m_service.requests().last();
  // The phone, vehicle type and licence numbers were not set, yet their parts are present. The
  // blank city is left out, while the governorate and wallet number appear because they hold text.
  EXPECT_EQ(partNames(sent),
            (QList<QByteArray>{"full_name", "phone", "vehicle_type", "has_vehicle_license", "national_id_number",
                               "vehicle_license_number", "driving_license_number", "governorate", "payout_wallet_number",
                               "national_id_image", "profile_image", "vehicle_license_image"}));
  EXPECT_EQ(sent.parts[0].body, "Hany");
  EXPECT_EQ(sent.parts[3].body, "1");
  EXPECT_EQ(sent.parts.last().filename, "upload");
  // Adding the optional driving licence puts it after the other images, and its type follows from
  // the ".pdf" ending since no type is given.
  application.drivingLicenseImage = document("drive.pdf");
  runTask(m_repository->applyDelivery(application));
  EXPECT_EQ(m_service.requests().last().parts.last().name, "driving_license_image");
  EXPECT_EQ(m_service.requests().last().parts.last().contentType, "application/pdf");
}

TEST_F(CustomerApplicationsRepositoryTest, SellerApplicationParts) {
  m_service.on("POST", "/api/customer/apply/seller", FakeResponse::json(200, Json::object()));
  SellerApplication application;
  application.storeName = "Nada";
  // A coordinate that is not a number is left out by itself; the valid longitude is still sent.
  application.latitude = std::numeric_limits<double>::quiet_NaN();
  application.longitude = 31.0;
  application.nationalIdImage = document("a.jpg");
  application.profileImage = document("b.jpg");
  application.placeImage = document("c.jpg");
  // The reply has no message, which comes back as absent rather than as an empty text.
  EXPECT_EQ(runTask(m_repository->applySeller(application)), std::nullopt);
  const auto sent = m_service.requests().last();
  EXPECT_EQ(partNames(sent), (QList<QByteArray>{"store_name", "phone", "description", "line1", "line2", "city", "region",
                                                "country", "longitude", "national_id_number", "national_id_image",
                                                "profile_image", "place_image"}));
  // No country was set in this test, so the value sent is the default.
  EXPECT_EQ(sent.parts[7].body, "Egypt");
  EXPECT_EQ(sent.parts[8].body, "31.0");
  // The place image now names a file that cannot be read. The whole application has to fail before
  // sending, so that it does not arrive without that image.
  application.placeImage = PickedFile{"c.jpg", "/missing/c.jpg", std::nullopt};
  const int before = m_service.requestCount();
  EXPECT_THROW(runTask(m_repository->applySeller(application)), PickedFileError);
  EXPECT_EQ(m_service.requestCount(), before);
}

}  // namespace
}  // namespace kivo
