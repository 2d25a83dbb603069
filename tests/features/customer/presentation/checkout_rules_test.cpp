/*
 * Checks the plain functions behind the checkout: reading order replies, wording transfers,
 * collecting card secrets, reading preview amounts and normalising phone numbers. The tests need
 * no window and no service; they pass in small JSON texts, cart items or strings and compare the
 * result. Where many inputs share one check they stand in a table, and a failing row prints its
 * input or key. A rule that runs through the JSON cases is that a missing or mistyped value gives
 * a fallback or is skipped, and does not throw.
 */
#include "features/customer/presentation/cart/checkout_rules.h"
#include "features/customer/presentation/cart/customer_phone_dialog.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

using checkout::StoreMessage;

// The "order" object is tried first, then the entries of "orders" in turn. Within one object a
// non-null id decides, and order_id is read only when id is null or absent. So {"id": 57,
// "order_id": 9} gives 57, and the text "x" in a list is passed over for the entry after it. An
// order_id of 3 beside the id "abc" is not used, so there is no result.
TEST(CheckoutOrderIdTest, TakesTheOrderThenTheFirstListedOrderThatGivesAnId) {
  struct Case {
    const char* reply;
    std::optional<std::int64_t> id;
  };
  const Case cases[] = {
      {R"({"order": {"id": "57"}})", 57},
      {R"({"order": {"id": 57, "order_id": 9}})", 57},
      {R"({"orders": [{"order_id": 12}, {"id": 13}]})", 12},
      {R"({"orders": ["x", {"id": null, "order_id": "14"}]})", 14},
      {R"({"order": {"id": 5.0}, "orders": [{"id": 21}]})", 21},     // a real is no id
      {R"({"order": {"id": "abc", "order_id": 3}})", std::nullopt},  // a present id is not replaced
      {R"({"order": {"id": true}})", std::nullopt},
      {R"({"order": [1], "orders": {"id": 4}})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(checkout::extractOrderId(Json::parse(c.reply)), c.id) << c.reply;
}

// customer_total comes first, then total when the former is null or absent, then "0". A number
// keeps its JSON form, so 150 and 150.0 give different texts, and a text passes through unchanged.
TEST(CheckoutInstaTest, TheAmountIsTheJsonValueAsText) {
  struct Case {
    const char* order;
    const char* amount;
  };
  const Case cases[] = {
      {R"({"customer_total": 150})", "150"},
      {R"({"customer_total": 150.0})", "150.0"},
      {R"({"customer_total": 99.5, "total": 10})", "99.5"},
      {R"({"customer_total": "1,200 EGP"})", "1,200 EGP"},
      {R"({"customer_total": null, "total": 80})", "80"},
      {R"({})", "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkout::instaAmountText(Json::parse(c.order)), QString::fromUtf8(c.amount)) << c.order;
}

// The three orders cover full, partial and missing recipient details. A line without a value is
// left out: order 8 has no provider, so its wallet line holds the number alone. The third order
// has neither id nor transfer_to, so its number stays blank and a sentence takes the place of the
// recipient. The name loses its outer blanks.
TEST(CheckoutInstaTest, TransferTextListsEveryOrderWithItsRecipient) {
  const Json reply = Json::parse(R"({"orders": [
    {"id": 7, "customer_total": 150.0, "transfer_to": {"account_name": " Kivo ", "wallet_provider": "Vodafone",
      "wallet_number": "0100", "insta_email": "pay@insta"}},
    {"id": 8, "total": 20, "transfer_to": {"wallet_number": "0111"}},
    {"total": 5}]})");
  EXPECT_EQ(checkout::instaTransferText(reply, false),
            "Order #7\nAmount: EGP 150.0\nName: Kivo\nWallet: Vodafone 0100\nInsta email: pay@insta"
            "\n\n---\n\nOrder #8\nAmount: EGP 20\nWallet: 0111"
            "\n\n---\n\nOrder #\nAmount: EGP 5\nRecipient details are missing.");
  // A single "order" works like a list of one, and the flag true switches the labels to Arabic.
  EXPECT_EQ(checkout::instaTransferText(Json::parse(R"({"order": {"id": 3, "total": 9, "transfer_to": {"bank_account": "EG1"}}})"), true),
            QString::fromUtf8("طلب #3\nالمبلغ: 9 جنيه\nالبنك / IBAN: EG1"));
  EXPECT_EQ(checkout::instaTransferText(Json::parse(R"({"orders": []})"), false), "InstaPay transfer details are not available.");
}

TEST(CheckoutCardTest, ClientSecretsComeFromAListOrOneObject) {
  // Blank secrets and entries that are not objects are dropped, and the rest keep their order. An
  // empty result is what the cases below expect when no secret is usable.
  EXPECT_EQ(checkout::cardClientSecrets(Json::parse(R"({"stripe": [{"client_secret": "a"}, {"client_secret": ""}, 3, {"client_secret": "b"}]})")),
            QStringList({"a", "b"}));
  EXPECT_EQ(checkout::cardClientSecrets(Json::parse(R"({"stripe": {"client_secret": "only"}})")), QStringList({"only"}));
  EXPECT_TRUE(checkout::cardClientSecrets(Json::parse(R"({"stripe": [{"id": 1}]})")).isEmpty());
  EXPECT_TRUE(checkout::cardClientSecrets(Json::parse(R"({"stripe": "x"})")).isEmpty());
}

TEST(CheckoutPreviewTest, LenientReadersTruncateAndParse) {
  const Json values = Json::parse(R"({"i": 7, "r": 7.9, "t": "12", "bad": "x", "b": true, "n": null, "neg": -2.5, "rt": "2.5"})");
  // Reals are cut towards zero, so 7.9 gives 7 and -2.5 gives -2, where rounding down would give
  // -3. Booleans, null, unreadable text and absent keys all give 0.
  const std::pair<const char*, std::int64_t> ints[] = {{"i", 7}, {"r", 7}, {"t", 12}, {"bad", 0}, {"b", 0}, {"n", 0}, {"neg", -2}, {"none", 0}};
  for (const auto& [key, expected] : ints) EXPECT_EQ(checkout::previewInt(values, key), expected) << key;
  const std::pair<const char*, double> reals[] = {{"i", 7.0}, {"r", 7.9}, {"rt", 2.5}, {"bad", 0.0}, {"b", 0.0}, {"none", 0.0}};
  for (const auto& [key, expected] : reals) EXPECT_DOUBLE_EQ(checkout::previewDouble(values, key), expected) << key;
  EXPECT_DOUBLE_EQ(checkout::previewNumber(values, "t"), 0.0);  // a text is no amount
}

TEST(CheckoutPreviewTest, BaseAndDiscountFallBackToTheOrdersSums) {
  // A zero in the summary, even as the text "0", counts as no value, and the orders are added up:
  // 30 + 20.5 = 50.5 for the base, and 10 for the discount because the second order has none. The
  // text entry is skipped.
  const Json summed = Json::parse(R"({"summary": {"delivery_fee_base": 0, "delivery_fee_discount": "0"},
    "orders": [{"delivery_fee_base": 30, "delivery_fee_discount": "10"}, {"delivery_fee_base": 20.5}, "skip"]})");
  EXPECT_DOUBLE_EQ(checkout::deliveryFeeBase(summed), 50.5);
  EXPECT_DOUBLE_EQ(checkout::deliveryFeeDiscount(summed), 10.0);
  // A summary value other than zero wins, so the order's 1 is ignored.
  const Json direct = Json::parse(R"({"summary": {"delivery_fee_base": 40, "delivery_fee_discount": 4}, "orders": [{"delivery_fee_base": 1}]})");
  EXPECT_DOUBLE_EQ(checkout::deliveryFeeBase(direct), 40.0);
  EXPECT_DOUBLE_EQ(checkout::deliveryFeeDiscount(direct), 4.0);
  EXPECT_TRUE(checkout::previewSummary(Json::parse(R"({"summary": [1]})")).empty());
}

TEST(CheckoutPreviewTest, MessagesOnceUnderTheFirstStoreAndDepositsByTheManualFlag) {
  // Messages are trimmed before they are compared, so Market's repeats Bakery's and is dropped, as
  // is Pharmacy's blank one. For deposits the manual flag decides when it is set: false rules
  // Market out despite deposit_required, while null lets Bakery fall back to it.
  const Json preview = Json::parse(R"({"orders": [
    {"seller_name": " Bakery ", "order_alert_message": " Closed at 10 ", "manual_deposit_required": null, "deposit_required": true},
    {"seller_name": "Market", "order_alert_message": "Closed at 10", "manual_deposit_required": false, "deposit_required": true},
    {"seller_name": "Pharmacy", "order_alert_message": "  ", "manual_deposit_required": true},
    {"seller_name": "Grill", "order_alert_message": "Spicy"}]})");
  EXPECT_EQ(checkout::orderAlertMessages(preview),
            (std::vector<StoreMessage>{{"Bakery", "Closed at 10"}, {"Grill", "Spicy"}}));
  const std::vector<Json> deposits = checkout::depositOrders(preview);
  ASSERT_EQ(deposits.size(), 2u);
  // The deposit orders come back as the original JSON, so the name keeps the blanks that the
  // messages lose.
  EXPECT_EQ(deposits[0].at("seller_name"), " Bakery ");
  EXPECT_EQ(deposits[1].at("seller_name"), "Pharmacy");
}

TEST(CheckoutPreviewTest, TransferDestinationText) {
  // A blank provider is left out, so no gap stands before the number.
  EXPECT_EQ(checkout::transferDestinationText(Json::parse(R"({"transfer_to": {"wallet_provider": " ", "wallet_number": "010", "insta_email": "a@b"}})"), false),
            "Wallet: 010\nInstaPay: a@b");
  EXPECT_EQ(checkout::transferDestinationText(Json::parse(R"({"transfer_to": {"wallet_provider": "Orange", "wallet_number": "012"}})"), true),
            QString::fromUtf8("المحفظة: Orange 012"));
  EXPECT_EQ(checkout::transferDestinationText(Json::parse(R"({"transfer_to": "x"})"), false), "Transfer destination is not available.");
}

// Entries follow the order in which sellers first appear. Seller 2 never sets its pickup flag, so
// the expected true also fixes the default.
TEST(CheckoutStoreEntriesTest, OneEntryPerSellerFromItsFirstLine) {
  CustomerCartItem a;
  a.sellerId = 1;
  a.sellerPickupAvailable = false;
  CustomerCartItem b;
  b.sellerId = 2;
  CustomerCartItem c = a;
  c.sellerPickupAvailable = true;  // a later line of seller 1 changes nothing
  EXPECT_EQ(checkout::storeEntries({a, b, c}),
            (std::vector<checkout::CheckoutStoreEntry>{{1, false}, {2, true}}));
}

// An accepted number comes out as eleven digits starting 010, 011, 012 or 015. Separators go,
// other digit scripts become 0 to 9, and the country prefix is removed with or without the local
// zero after it: 002001012345678 loses 0020 and leaves 01012345678. Other third digits, or one
// digit too few or too many, give no number.
TEST(CustomerPhoneNormalizationTest, AcceptsLocalAndInternationalFormsInEveryDigitScript) {
  struct Case {
    const char* input;
    std::optional<QString> expected;
  };
  const QString number = QStringLiteral("01012345678");
  const Case cases[] = {
      {"01012345678", number},
      {"1012345678", number},
      {"+20 101 234 5678", number},
      {"00201012345678", number},
      {"002001012345678", number},   // "0020" and the full local form
      {"0021012345678", number},     // "002" and the ten digits
      {"201012345678", number},
      {" 010-1234-5678 ", number},
      {"٠١٠١٢٣٤٥٦٧٨", number},        // Arabic-Indic
      {"۰۱۰۱۲۳۴۵۶۷۸", number},        // Extended Arabic-Indic
      {"+٢٠ ١٥ ١٢٣٤ ٥٦٧٨", QStringLiteral("01512345678")},
      {"01112345678", QStringLiteral("01112345678")},
      {"01212345678", QStringLiteral("01212345678")},
      {"01312345678", std::nullopt},
      {"01412345678", std::nullopt},
      {"01612345678", std::nullopt},
      {"0101234567", std::nullopt},
      {"010123456789", std::nullopt},
      {"phone", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(normalizeEgyptCustomerPhone(QString::fromUtf8(c.input)), c.expected) << c.input;
}

}  // namespace
}  // namespace kivo
