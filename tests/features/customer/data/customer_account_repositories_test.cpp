/*
 * Runs the address, profile and wallet repositories against a scripted HTTP service, checking both
 * the requests they build and the values they read back. Each fixture alias supplies m_service, on
 * which a test registers a reply, and m_repository, whose task is run with runTask to a result or
 * an exception. The reply has to be registered before the call that needs it, and
 * requests().last() has to be read before the next call adds another request. Bodies are compared
 * as exact text, so key order, trimming and number format are part of what is checked.
 */
#include "features/customer/data/address_repository.h"
#include "features/customer/data/customer_profile_repository.h"
#include "features/customer/data/customer_wallet_repository.h"

#include "core/errors/state_error.h"
#include "core/utils/json_read.h"
#include "features/customer/data/recorded_parts.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::partNames;
using test::runTask;

TEST(CustomerAddressReading, DisplayLabelAndCoordinates) {
  const CustomerAddress address = CustomerAddress::fromJson(Json::parse(
      R"({"id": "12", "label": "  ", "line1": " 5 Nile St ", "region": "", "city": "Cairo", "latitude": "30.05", "longitude": ""})"));
  EXPECT_EQ(address.id, 12);
  EXPECT_EQ(address.label, std::nullopt);
  // The blank label is passed over and the non-empty parts are joined: " 5 Nile St " is trimmed,
  // the empty region is skipped and "Cairo" follows, giving "5 Nile St, Cairo".
  EXPECT_EQ(address.displayLabel(), "5 Nile St, Cairo");
  EXPECT_EQ(address.latitude, 30.05);
  EXPECT_EQ(address.longitude, std::nullopt);
  // With neither a label nor any address part, the id is the last fallback.
  EXPECT_EQ(CustomerAddress::fromJson(Json::parse(R"({"id": 7})")).displayLabel(), "Address #7");
  EXPECT_EQ(CustomerAddress::fromJson(Json::parse(R"({"id": 7, "label": " Home "})")).displayLabel(), "Home");
  EXPECT_EQ(CustomerAddress::fromJson(Json::parse(R"({"latitude": "north"})")).latitude, std::nullopt);
  // A fractional id is not rounded here: 7.5 reads as 0, the value that the list test below treats
  // as no id.
  EXPECT_EQ(CustomerAddress::fromJson(Json::parse(R"({"id": 7.5})")).id, 0);
}

using AddressRepositoryTest = test::RepositoryTest<AddressRepository>;

TEST_F(AddressRepositoryTest, ListsTheFirstPageWithoutIdlessAddresses) {
  // Of the five entries only ids 1 and 2 survive; the zero id, the unreadable id "x" and the bare
  // text "y" are all dropped.
  m_service.on("GET", "/api/addresses", FakeResponse::json(200, Json::parse(
      R"({"data": [{"id": 1, "line1": "A"}, {"id": 0}, {"id": "x"}, "y", {"id": 2}]})")));
  const auto addresses = runTask(m_repository->fetchAddresses());
  ASSERT_EQ(addresses.size(), 2u);
  EXPECT_EQ(addresses[1].id, 2);
  EXPECT_EQ(m_service.requests().last().rawQuery, "page=1&per_page=50");
  // Registering the same route again replaces its reply. A bare empty list gives no addresses and
  // no exception.
  m_service.on("GET", "/api/addresses", FakeResponse::json(200, Json::array()));
  EXPECT_TRUE(runTask(m_repository->fetchAddresses()).empty());
}

TEST_F(AddressRepositoryTest, CreateSendsItsFieldsInOrder) {
  m_service.on("POST", "/api/addresses", FakeResponse::json(201, Json::parse(R"({"data": {"id": 9, "line1": "A"}})")));
  // The values are positional. The blank first one, the label, leaves no key in the body, the
  // blank second address line is sent as an empty text, and the blank country becomes "Egypt".
  NewCustomerAddress address{" ", " A ", "", " Cairo ", " Maadi ", "  ", 30.0, 31.25, QString(" gps ")};
  EXPECT_EQ(runTask(m_repository->createAddress(address)).id, 9);
  EXPECT_EQ(m_service.requests().last().body,
            R"({"line1":"A","line2":"","city":"Cairo","region":"Maadi","country":"Egypt","latitude":30.0,"longitude":31.25,)"
            R"("location_source":"gps"})");
  m_service.on("POST", "/api/addresses", FakeResponse::json(201, Json::array()));
  // A try block is used instead of EXPECT_THROW because the message text is checked as well as the
  // type.
  try {
    runTask(m_repository->createAddress(address));
    FAIL() << "a list must fail";
  } catch (const StateError& error) {
    EXPECT_EQ(error.message(), "Unexpected create address response");
  }
}

using CustomerProfileRepositoryTest = test::RepositoryTest<CustomerProfileRepository>;

TEST_F(CustomerProfileRepositoryTest, UpdateIsAPostWithAMethodOverrideFirst) {
  m_service.on("POST", "/api/profile/me", FakeResponse::json(200, Json::object()));
  // The phone is trimmed to "0100", while the blank full name and the two absent values produce no
  // part at all.
  runTask(test::asBool(m_repository->updateProfile({QString(" 0100 "), QString("  "), std::nullopt, std::nullopt})));
  const auto sent = m_service.requests().last();
  EXPECT_EQ(partNames(sent), (QList<QByteArray>{"_method", "phone"}));
  // The request travels as a POST, and this leading part names the method it stands for.
  EXPECT_EQ(sent.parts[0].body, "PUT");
  EXPECT_EQ(sent.parts[1].body, "0100");
  // The picked file has contents but no name, so the upload has to supply its own file name and
  // type.
  runTask(test::asBool(m_repository->updateProfile(
      {std::nullopt, QString("Mona"), QString("m@x.eg"), PickedFile{"", "", QByteArray("JPEG")}})));
  const auto withImage = m_service.requests().last();
  EXPECT_EQ(partNames(withImage), (QList<QByteArray>{"_method", "full_name", "email", "profile_image"}));
  EXPECT_EQ(withImage.parts.last().filename, "profile.jpg");
  EXPECT_EQ(withImage.parts.last().contentType, "image/jpeg");
}

TEST_F(CustomerProfileRepositoryTest, PasswordsGoExactlyAsTyped) {
  m_service.on("POST", "/api/profile/change-password", FakeResponse::json(200, Json::object()));
  // Spaces may belong to a password, so all three values keep them, unlike the phone above, which
  // is trimmed.
  runTask(test::asBool(m_repository->changePassword(" old pass ", " new pass ", " new pass ")));
  EXPECT_EQ(m_service.requests().last().body,
            R"({"current_password":" old pass ","password":" new pass ","password_confirmation":" new pass "})");
}

TEST_F(CustomerProfileRepositoryTest, ProfileReading) {
  m_service.on("GET", "/api/customer/profile", FakeResponse::json(200, Json::parse(R"({
      "user": {"id": "3", "full_name": "Mona", "avatar_url": ""}, "stats": {"orders": 4.5, "total_spent": "120.5"},
      "wallet": {"balance": "80", "is_blocked": 1}})")));
  const CustomerProfilePayload profile = runTask(m_repository->fetchProfile());
  EXPECT_EQ(profile.user.id, 3);
  EXPECT_EQ(profile.user.avatarUrl, std::nullopt);
  // A fractional count is rounded: 4.5 orders read as 5.
  EXPECT_EQ(profile.stats.ordersCount, 5);
  EXPECT_EQ(profile.stats.totalSpent, 120.5);
  EXPECT_EQ(profile.walletBalance, 80.0);
  // The reply sends the number 1 for the flag, which does not count as blocked; the wallet test
  // below shows the same for the text "true".
  EXPECT_FALSE(profile.walletBlocked);
}

using CustomerWalletRepositoryTest = test::RepositoryTest<CustomerWalletRepository>;

TEST_F(CustomerWalletRepositoryTest, WalletListsMustBeListsOrNull) {
  m_service.on("GET", "/api/customer/wallet", FakeResponse::json(200, Json::parse(R"({
      "wallet": {"balance": 20, "is_blocked": "true"}, "transactions": [{"amount": "5", "created_at": "yesterday"}, 3],
      "topups": null})")));
  const CustomerWalletData wallet = runTask(m_repository->fetchWallet());
  EXPECT_EQ(wallet.balance, 20.0);
  EXPECT_FALSE(wallet.isBlocked);
  // The number 3 in the list is not an object and is skipped, leaving one transaction.
  ASSERT_EQ(wallet.transactions.size(), 1u);
  // The transaction carries no type, so it gets this default, and its unreadable date becomes
  // absent instead of failing the whole wallet.
  EXPECT_EQ(wallet.transactions[0].transactionType, "adjustment");
  EXPECT_EQ(wallet.transactions[0].createdAt, std::nullopt);
  EXPECT_EQ(wallet.collectionSettings, WalletCollectionSettings{});
  EXPECT_TRUE(wallet.topups.empty());
  // Null was accepted as an empty list above, but an object or a text in place of a list has to
  // throw, so a malformed reply is not shown as an empty wallet.
  m_service.on("GET", "/api/customer/wallet", FakeResponse::json(200, Json::parse(R"({"transactions": {}})")));
  EXPECT_THROW(runTask(m_repository->fetchWallet()), json::JsonReadError);
  m_service.on("GET", "/api/customer/wallet", FakeResponse::json(200, Json::parse(R"({"topups": "none"})")));
  EXPECT_THROW(runTask(m_repository->fetchWallet()), json::JsonReadError);
}

TEST_F(CustomerWalletRepositoryTest, TopupFormAndResult) {
  m_service.on("POST", "/api/customer/wallet/topup-request", FakeResponse::json(200, Json::parse(R"({"message": "Sent"})")));
  const CustomerWalletTopupResult result = runTask(m_repository->requestTopup(
      {20.0, "insta", PickedFile{"", "", QByteArray("IMG")}, QString(" ref-1 "), QString("  ")}));
  const auto sent = m_service.requests().last();
  EXPECT_EQ(partNames(sent), (QList<QByteArray>{"amount", "method", "reference", "receipt"}));
  // Amounts are written with two decimals: 20.0 becomes "20.00", and 99.5 below becomes "99.50".
  EXPECT_EQ(sent.parts[0].body, "20.00");
  // The padded reference is trimmed, and the blank text after it in the request yields no part.
  EXPECT_EQ(sent.parts[2].body, "ref-1");
  EXPECT_EQ(sent.parts[3].filename, "receipt.jpg");
  EXPECT_EQ(result.message, "Sent");
  // The reply holds just a message, so the ticket id falls back to 0, the status to "pending" and
  // the provider to the method that was requested.
  EXPECT_EQ(result.ticketId, 0);
  EXPECT_EQ(result.topup.status, "pending");
  EXPECT_EQ(result.topup.provider, "insta");
  runTask(m_repository->requestTopup({99.5, "wallet", PickedFile{"r.png", "", QByteArray("IMG")}, {}, {}}));
  EXPECT_EQ(m_service.requests().last().parts[0].body, "99.50");
  // Counting the requests before and after shows that an unreadable receipt stops the top-up
  // before anything is sent.
  const int sentBefore = m_service.requestCount();
  EXPECT_THROW(runTask(m_repository->requestTopup({10.0, "insta", PickedFile{"r.png", "/missing/r.png", {}}, {}, {}})),
               PickedFileError);
  EXPECT_EQ(m_service.requestCount(), sentBefore);
}

}  // namespace
}  // namespace kivo
