/*
 * Checks how seller profile data is read, saved and converted, running the repositories against a
 * local fake service and the POS records directly. Reading is lenient for numbers, flags and
 * missing sections but strict for a few optional texts. Both profile saves send a PUT and, if it
 * succeeds, fetch the profile again, so the tests give the PUT and the GET different replies to
 * see which one the result came from. The store switch uses the same address but returns the
 * requested flag without a second read.
 */
#include "features/dashboard/data/seller/seller_profile_repository.h"
#include "features/dashboard/data/seller/seller_store_repository.h"

#include "core/network/api_exceptions.h"
#include "core/utils/json_read.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

class SellerProfileRepositoryTest : public test::RepositoryTest<SellerProfileRepository> {
protected:
  // Can be called again within a test: the newest answer for this method and path is the one
  // served, which the loops below rely on.
  void answerProfile(const Json& body) { m_service.on("GET", "/api/seller-profiles/me", FakeResponse::json(200, body)); }
};

TEST_F(SellerProfileRepositoryTest, ReadsARealisticProfile) {
  // Most values are deliberately of an unexpected kind, such as numbers in quotes, words for
  // numbers and 1 for true, so that each conversion rule shows in one reply.
  answerProfile(Json::parse(R"({
    "user": {"id": 12, "full_name": "Omar Said", "email": "omar@example.com", "phone": "0100",
             "profile_image": " https://cdn/p.jpg "},
    "cover_image": "https://cdn/c.jpg", "store_name": "Omar Bakery", "description": "Fresh bread",
    "store_activity": "bakery", "is_active": true, "has_profile": 1,
    "wallet": {"balance": "150.5", "min_allowed_balance": -200, "credit_remaining": "x"},
    "payout": {"preferred_method": "wallet", "wallet_number": "0100", "is_configured": true},
    "order_settings": {"deposit_enabled": true, "deposit_threshold": "", "deposit_amount": 50,
                       "auto_accept_orders_on_print": true},
    "pos": {"enabled": "false", "commission_percent": "2.5", "effective_commission_percent": 3,
            "requires_paid_invoice": true, "payment_grace_days": "seven", "printer_config": {"width": 80},
            "can_operate": false, "blocked_reason": "  Unpaid invoice  ",
            "latest_invoice": {"month": "2024-05", "gross_sales": "1000", "sales_count": 12.5,
                               "commission_percent": 2.5, "invoice_amount": 25, "due_at": "2024-06-05",
                               "status": "unpaid"}},
    "billing": {"mode": "invoice", "can_operate": 0, "blocked_reason_code": " unpaid "},
    "address": {"line1": "12 Nile St", "city": "Cairo", "lat": "30.0444", "lng": "north"},
    "documents": [{"doc_type": "tax_card", "doc_number": 55, "status": "approved"}, 3, {"doc_type": "id"}]
  })"));
  const SellerMeProfilePayload profile = runTask(m_repository->fetchMeProfile());
  // The id arrives as the number 12 and is kept as text.
  EXPECT_EQ(profile.id, "12");
  EXPECT_EQ(profile.fullName, "Omar Said");
  EXPECT_EQ(profile.profileImage, QString(" https://cdn/p.jpg "));  // images are kept as sent
  EXPECT_EQ(profile.coverImage, QString("https://cdn/c.jpg"));
  EXPECT_EQ(profile.storeActivity, "bakery");
  EXPECT_TRUE(profile.isActive);
  EXPECT_FALSE(profile.hasProfile);  // 1 is not true
  EXPECT_EQ(profile.walletBalance, 150.5);
  EXPECT_EQ(profile.minAllowedBalance, -200.0);
  // "x" is no number and falls back to 0, while the quoted "150.5" above is parsed.
  EXPECT_EQ(profile.creditRemaining, 0.0);
  EXPECT_EQ(profile.payoutPreferredMethod, "wallet");
  EXPECT_EQ(profile.payoutBankAccount, "");
  EXPECT_TRUE(profile.payoutConfigured);
  EXPECT_TRUE(profile.depositEnabled);
  // An empty threshold means that none is set, which must stay distinct from a threshold of 0.
  EXPECT_EQ(profile.depositThreshold, std::nullopt);
  EXPECT_EQ(profile.depositAmount, 50.0);
  EXPECT_TRUE(profile.autoAcceptOrdersOnPrint);

  EXPECT_TRUE(profile.pos.enabled);  // only the boolean false disables it
  EXPECT_EQ(profile.pos.commissionPercent, 2.5);
  EXPECT_EQ(profile.pos.effectiveCommissionPercent, 3.0);
  EXPECT_TRUE(profile.pos.requiresPaidInvoice);
  EXPECT_EQ(profile.pos.paymentGraceDays, 0);
  EXPECT_EQ(profile.pos.printerConfig, (Json{{"width", 80}}));
  EXPECT_FALSE(profile.pos.canOperate);
  EXPECT_EQ(profile.pos.blockedReason, QString("Unpaid invoice"));
  // Fatal, because the next check dereferences the optional.
  ASSERT_TRUE(profile.pos.latestInvoice.has_value());
  // The sales count 12.5 is rounded to 13, and "1000" is parsed to 1000.0. paid_at is missing from
  // the reply, hence the nullopt before the status.
  EXPECT_EQ(*profile.pos.latestInvoice,
            (SellerPosInvoiceSummary{"2024-05", 1000.0, 13, 2.5, 25.0, QString("2024-06-05"), std::nullopt, "unpaid"}));

  // can_operate was 0, which is not the boolean false, so operating stays allowed. The code is
  // trimmed from " unpaid ".
  EXPECT_EQ(profile.billing, (SellerBillingSettings{"invoice", true, std::nullopt, QString("unpaid")}));
  ASSERT_TRUE(profile.address.has_value());
  // Coordinates are optional: the quoted latitude is parsed, and "north" gives no longitude
  // instead of 0, which would be a real place.
  EXPECT_EQ(*profile.address, (SellerMeAddress{"12 Nile St", "", "Cairo", "", "", 30.0444, std::nullopt}));
  // The bare 3 in the list is skipped, the number 55 becomes text, and the missing keys of the
  // second document become empty texts.
  EXPECT_EQ(profile.documents,
            (std::vector<SellerMeDocument>{{"tax_card", "55", "approved"}, {"id", "", ""}}));
}

TEST_F(SellerProfileRepositoryTest, AnEmptyOrMalformedReplyReadsAsDefaults) {
  // The first three bodies are empty or not an object at all. The last is an object whose sections
  // have the wrong shape; its documents value is a single object, not a list, so no document is
  // read from it.
  for (const Json& body : {Json::object(), Json::array({1}), Json("ok"),
                           Json{{"user", "x"}, {"pos", 3}, {"billing", Json::array()}, {"documents", {{"doc_type", "id"}}},
                                {"address", "Cairo"}}}) {
    answerProfile(body);
    const SellerMeProfilePayload profile = runTask(m_repository->fetchMeProfile());
    EXPECT_EQ(profile, SellerMeProfilePayload{}) << body.dump();
    // The comparison above would hold for whatever defaults the type has, so these lines pin the
    // ones that are not empty or zero.
    EXPECT_EQ(profile.storeActivity, "other");
    EXPECT_TRUE(profile.pos.enabled && profile.pos.canOperate);
    EXPECT_EQ(profile.pos.printerConfig, Json::object());
    EXPECT_EQ(profile.billing.mode, "wallet");
    EXPECT_TRUE(profile.billing.canOperate);
  }
}

// Images, blocked reasons and invoice dates may be missing, but a value of another kind throws
// instead of falling back as the numbers do.
TEST_F(SellerProfileRepositoryTest, AStrictlyTypedKeyOfTheWrongKindFailsTheRead) {
  // Each body has a single wrong key, so a case cannot pass because of another key's error.
  const Json cases[] = {
      {{"user", {{"profile_image", 5}}}},
      {{"cover_image", true}},
      {{"pos", {{"blocked_reason", 1}}}},
      {{"pos", {{"latest_invoice", {{"due_at", 3}}}}}},
      {{"pos", {{"latest_invoice", {{"paid_at", false}}}}}},
      {{"billing", {{"blocked_reason", Json::array()}}}},
      {{"billing", {{"blocked_reason_code", Json::object()}}}},
  };
  for (const Json& body : cases) {
    answerProfile(body);
    EXPECT_THROW(runTask(m_repository->fetchMeProfile()), json::JsonReadError) << body.dump();
  }
}

TEST_F(SellerProfileRepositoryTest, TheProfileFormSendsItsFieldsInOrderThenReadsTheProfileAgain) {
  QTemporaryDir folder;
  const QString imagePath = folder.filePath("shop front.png");
  QFile image(imagePath);
  ASSERT_TRUE(image.open(QIODevice::WriteOnly));
  image.write("PNGDATA");
  // Closing flushes the bytes to disk before the repository opens the same file by its path.
  image.close();

  m_service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(200, {{"message", "saved"}}));
  // The PUT reply has no store name, so "Read again" can come from this second request alone.
  answerProfile({{"store_name", "Read again"}});
  SellerProfileUpdate update;
  update.fullName = " Omar ";
  // The blank phone, store name and e-mail are left out of the form, whereas the empty description
  // is sent so that it can be cleared.
  update.phone = "   ";
  update.storeName = "";
  update.description = "";
  update.password = QString("  s3cret  ");
  update.payoutPreferredMethod = " wallet ";
  update.payoutWalletNumber = "0100";
  update.payoutInstaEmail = "  ";
  update.orderDepositEnabled = true;
  update.orderDepositThreshold = 50;
  update.orderDepositAmount = 12.5;
  update.line1 = " 12 Nile St ";
  update.lat = 30.0444;
  update.profileImage = PickedImageFile{imagePath, "shop front.png"};
  // Without a file name the cover is sent as "store-cover.jpg".
  update.coverImage = PickedImageFile{imagePath, ""};

  const SellerMeProfilePayload profile = runTask(m_repository->updateMeProfile(update));
  EXPECT_EQ(profile.storeName, "Read again");
  const auto puts = m_service.requestsTo("PUT", "/api/seller-profiles/me");
  ASSERT_EQ(puts.size(), 1);
  // Names and bodies are collected in sending order, so one comparison covers order, values and
  // absent fields.
  QList<QPair<QByteArray, QByteArray>> fields;
  for (const auto& part : puts[0].parts) fields.append({part.name, part.body});
  // Flags are written as 1 and 0, and the threshold 50 as "50.0". Unset address texts are sent
  // empty, but the unset longitude has no entry.
  const QList<QPair<QByteArray, QByteArray>> expected = {
      {"full_name", " Omar "},
      {"description", ""},
      {"password", "  s3cret  "},  // exactly as typed: sign-in sends it that way too
      {"payout_preferred_method", "wallet"},
      {"payout_wallet_number", "0100"},
      {"order_deposit_enabled", "1"},
      {"order_deposit_threshold", "50.0"},
      {"order_deposit_amount", "12.5"},
      {"auto_accept_orders_on_print", "0"},
      {"line1", "12 Nile St"},
      {"line2", ""},
      {"city", ""},
      {"region", ""},
      {"country", ""},
      {"lat", "30.0444"},
      {"profile_image", "PNGDATA"},
      {"cover_image", "PNGDATA"},
  };
  EXPECT_EQ(fields, expected);
  // Positions 15 and 16 are the two images, the last of the 17 parts expected above.
  EXPECT_EQ(puts[0].parts[15].filename, "shop front.png");
  EXPECT_EQ(puts[0].parts[16].filename, "store-cover.jpg");
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller-profiles/me").size(), 1);
}

TEST_F(SellerProfileRepositoryTest, ABlankPasswordIsNotSent) {
  m_service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(200, Json::object()));
  answerProfile(Json::object());
  for (const std::optional<QString>& password : {std::optional<QString>(), std::optional<QString>("   ")}) {
    // Keeps the count at one PUT for each of the two passwords.
    m_service.clearRequests();
    SellerProfileUpdate update;
    update.password = password;
    runTask(m_repository->updateMeProfile(update));
    const auto puts = m_service.requestsTo("PUT", "/api/seller-profiles/me");
    ASSERT_EQ(puts.size(), 1);
    for (const auto& part : puts[0].parts) EXPECT_NE(part.name, "password");
    EXPECT_EQ(puts[0].parts.size(), 9);  // full_name, description, two switches, five address keys
  }
}

TEST_F(SellerProfileRepositoryTest, AFailedSaveMakesNoSecondRead) {
  m_service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(422, {{"message", "invalid"}}));
  answerProfile(Json::object());
  EXPECT_THROW(runTask(m_repository->updateMeProfile({})), ApiException);
  EXPECT_THROW(runTask(m_repository->updatePosPrinterConfig(Json::object())), ApiException);
  // Counts over both failed saves: each one threw before asking for the profile.
  EXPECT_EQ(m_service.requestsTo("GET", "/api/seller-profiles/me").size(), 0);
}

TEST_F(SellerProfileRepositoryTest, ThePrinterConfigurationIsSavedAsGivenThenReadAgain) {
  m_service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(200, Json::object()));
  // This reply lacks the margin that is sent below, so the result shows whether the saved or the
  // re-read configuration is returned.
  answerProfile({{"pos", {{"printer_config", {{"paper", "80mm"}, {"copies", 2}}}}}});
  const Json config = {{"paper", "80mm"}, {"copies", 2}, {"margin", 1.0}};
  const SellerMeProfilePayload profile = runTask(m_repository->updatePosPrinterConfig(config));
  EXPECT_EQ(profile.pos.printerConfig, (Json{{"paper", "80mm"}, {"copies", 2}}));
  const auto puts = m_service.requestsTo("PUT", "/api/seller-profiles/me");
  ASSERT_EQ(puts.size(), 1);
  // Sent as JSON under pos_printer_config, although it is read back from printer_config inside
  // pos. The margin stays 1.0.
  EXPECT_EQ(puts[0].body, R"({"pos_printer_config":{"paper":"80mm","copies":2,"margin":1.0}})");
}

TEST(SellerStoreRepository, OpeningAndClosingAnswersTheRequestedFlagWhateverTheReply) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  auto http = test::makeTestHttpClient(service);
  SellerStoreRepository repository(*http);
  // The reply says open both times, so the false expected next can only be the requested flag.
  service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(200, {{"is_store_open", true}}));
  EXPECT_FALSE(runTask(repository.setStoreOpen(false)));
  EXPECT_TRUE(runTask(repository.setStoreOpen(true)));
  const auto puts = service.requestsTo("PUT", "/api/seller-profiles/me");
  ASSERT_EQ(puts.size(), 2);
  EXPECT_EQ(puts[0].body, R"({"is_store_open":false})");
  EXPECT_EQ(puts[1].body, R"({"is_store_open":true})");
  // The requested flag is returned for successful replies; an error status still throws.
  service.on("PUT", "/api/seller-profiles/me", FakeResponse::json(500, Json::object()));
  EXPECT_THROW(runTask(repository.setStoreOpen(true)), ApiException);
}

TEST(SellerPosRecords, AnInvoiceIsStoredInItsKeyOrderAndReadsBackEqual) {
  // The status is the last member here, but toJson writes it before the two dates. Missing dates
  // are written as null, not left out.
  const SellerPosInvoiceSummary withoutDates{"2024-05", 1000.0, 12, 2.5, 25.0, std::nullopt, std::nullopt, "open"};
  EXPECT_EQ(withoutDates.toJson().dump(),
            R"({"month":"2024-05","gross_sales":1000.0,"sales_count":12,"commission_percent":2.5,)"
            R"("invoice_amount":25.0,"status":"open","due_at":null,"paid_at":null})");
  // An empty paid date is a value of its own and must not come back as a missing one.
  const SellerPosInvoiceSummary withDates{"2024-06", 0.0, 0, 0.0, 0.0, QString("2024-07-05"), QString(""), ""};
  for (const SellerPosInvoiceSummary& invoice : {withoutDates, withDates}) {
    EXPECT_EQ(SellerPosInvoiceSummary::fromJson(invoice.toJson()), invoice);
  }
  EXPECT_EQ(SellerPosInvoiceSummary::fromJson({{"sales_count", "12"}}).salesCount, 12);
}

// For the reason and the invoice, leaving the argument out means keep, so "Unpaid" survives the
// first copy. Fields that copyWith does not take, such as the commission, are carried over.
TEST(SellerPosRecords, ACopyReplacesTheFlagAlwaysAndTheRestOnlyWhenGiven) {
  SellerPosSettings settings = SellerPosSettings::fromJson({{"blocked_reason", "Unpaid"}, {"commission_percent", 2}});
  settings.latestInvoice = SellerPosInvoiceSummary{};
  const SellerPosSettings kept = settings.copyWith(false);
  EXPECT_FALSE(kept.canOperate);
  EXPECT_EQ(kept.blockedReason, QString("Unpaid"));
  EXPECT_EQ(kept.latestInvoice, SellerPosInvoiceSummary{});
  EXPECT_EQ(kept.commissionPercent, 2.0);
  SellerPosInvoiceSummary paid;
  paid.status = "paid";
  const SellerPosSettings replaced = settings.copyWith(true, QString("Other"), paid);
  EXPECT_TRUE(replaced.canOperate);
  EXPECT_EQ(replaced.blockedReason, QString("Other"));
  EXPECT_EQ(replaced.latestInvoice, paid);
}

}  // namespace
}  // namespace kivo
