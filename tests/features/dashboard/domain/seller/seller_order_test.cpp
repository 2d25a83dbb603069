/*
 * Reads seller orders, their lines and the chosen product options from small JSON texts and checks
 * how far the readers bend. Most wrong or missing values turn into a default or an empty optional,
 * while a few typed texts make the whole read throw. Orders go through the helper read, whereas
 * lines and option groups are also read directly by their own fromJson. The option tests cover the
 * repair of garbled text and the shape that is written back as well.
 */
#include "features/dashboard/domain/seller/seller_order.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

SellerOrder read(const char* text) { return SellerOrder::fromJson(Json::parse(text)); }

TEST(SellerOrderReader, DriverNameComesFromTheFirstPresentDriverKeyOnly) {
  // The driver key holds a text, so the courier object is never consulted.
  const SellerOrder order = read(R"({"driver":"Sami","courier":{"name":"Nour","id":4}})");
  EXPECT_EQ(order.driverName, QString("Sami"));
  EXPECT_EQ(order.deliveryUserId, std::nullopt);
}

TEST(SellerOrderReader, DriverPhoneIsFoundOneLevelDownInTheUser) {
  // The name is on the driver object and the phone one level below it, so the two are searched
  // separately. Neither level holds an id, which leaves deliveryUserId empty.
  const SellerOrder order = read(R"({"driver":{"full_name":"Ali","user":{"mobile":"0100"}}})");
  EXPECT_EQ(order.driverName, QString("Ali"));
  EXPECT_EQ(order.driverPhone, QString("0100"));
  EXPECT_EQ(order.deliveryUserId, std::nullopt);
}

TEST(SellerOrderReader, FlatDeliveryIdWinsOverTheDriverObject) {
  // Ids become text whatever their JSON type, so the number 7 is compared with "7".
  EXPECT_EQ(read(R"({"delivery_id":7,"driver":{"id":9}})").deliveryUserId, QString("7"));
  // The text "null" counts as no id. The search then goes on to the delivery object and accepts
  // its user_id.
  EXPECT_EQ(read(R"({"driver":{"id":"null"},"delivery":{"user_id":12}})").deliveryUserId, QString("12"));
}

TEST(SellerOrderReader, AnObjectWithoutANameIsNotPrintedAsTheDriverName) {
  // The driver is present but nameless. The name stays empty, so the object's JSON does not end up
  // as text on screen.
  EXPECT_EQ(read(R"({"driver":{"id":9}})").driverName, std::nullopt);
}

// The member pointer lets each row name the field it checks, so one table covers many fields. Its
// type fits plain QString members only; optional texts such as storeOrderNumber need checks of
// their own.
struct TextCase {
  const char* json;
  QString SellerOrder::*field;
  QString expected;
};

TEST(SellerOrderReader, TextFieldsFallBackAsDocumented) {
  // Blank text and the word NULL count as missing, after which the next alias or the default
  // applies. Trimming depends on the field: " shop " becomes "shop", but " Mona " keeps its
  // spaces.
  const TextCase cases[] = {
      {R"({"status":"  ","statusLabel":"Pending"})", &SellerOrder::status, "Pending"},
      {R"({"status":"NULL"})", &SellerOrder::status, ""},
      {R"({"source":""})", &SellerOrder::source, "app"},
      {R"({})", &SellerOrder::source, "app"},
      {R"({"order_source":" shop "})", &SellerOrder::source, "shop"},
      {R"({"fulfillment_type":null})", &SellerOrder::fulfillmentType, "delivery"},
      {R"({"fulfillment_type":"pickup"})", &SellerOrder::fulfillmentType, "pickup"},
      {R"({})", &SellerOrder::deliveryManagementMode, "platform"},
      {R"({"id":15})", &SellerOrder::id, "15"},
      {R"({"customerName":" Mona "})", &SellerOrder::customerName, " Mona "},
      {R"({"created":"","date":"2026-01-02"})", &SellerOrder::createdAt, "2026-01-02"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(read(c.json).*c.field, c.expected) << c.json;
}

TEST(SellerOrderReader, OptionalValuesAndFlags) {
  // A missing time and an unreadable one differ: no key gives an empty optional, while "abc" gives
  // 0. A fraction is rounded, so 12.5 becomes 13.
  EXPECT_EQ(read("{}").prepMinutes, std::nullopt);
  EXPECT_EQ(read(R"({"prep_minutes":"abc"})").prepMinutes, 0);
  EXPECT_EQ(read(R"({"prepMinutes":12.5})").prepMinutes, 13);
  // The text "true" and the number 1 do not switch these flags on; the JSON value true does. This
  // is stricter than the boolean reading of the printer configuration.
  EXPECT_FALSE(read(R"({"manualDepositRequired":"true"})").manualDepositRequired);
  EXPECT_TRUE(read(R"({"manual_deposit_required":true})").manualDepositRequired);
  EXPECT_FALSE(read(R"({"driver_paid_store":1})").driverPaidStore);
  // An optional text made of spaces becomes an empty optional, not an empty string, so callers
  // need to test for one case only.
  EXPECT_EQ(read(R"({"cash_settlement_mode":"   "})").cashSettlementMode, std::nullopt);
  EXPECT_EQ(read(R"({"cashSettlementMode":" platform "})").cashSettlementMode, QString("platform"));
  EXPECT_EQ(read(R"({"order_number":" 17 "})").storeOrderNumber, QString("17"));
  EXPECT_EQ(read("{}").storeOrderNumber, std::nullopt);
  // Coordinates are accepted as text. A blank one stays empty, because 0 would be a real place on
  // the map.
  EXPECT_EQ(read(R"({"seller_lat":"30.05","customerLng":"  "})").sellerLat, 30.05);
  EXPECT_EQ(read(R"({"customerLng":"  "})").customerLng, std::nullopt);
  EXPECT_EQ(read(R"({"total":"150.5","delivery_fee":"x"})").total, 150.5);
}

TEST(SellerOrderReader, SellerReviewOnlyFromANonEmptyObject) {
  // An empty object carries no review, and a bare text is not taken as the reply.
  EXPECT_EQ(read(R"({"sellerReview":{}})").sellerReview, std::nullopt);
  EXPECT_EQ(read(R"({"seller_review":"great"})").sellerReview, std::nullopt);
  const SellerOrder order = read(R"({"seller_review":{"id":3,"rating":"4","reply":"Thanks"}})");
  // The assertion ends the test here if the review is missing, since the lines below dereference
  // the optional.
  ASSERT_TRUE(order.sellerReview.has_value());
  EXPECT_EQ(order.sellerReview->id, "3");
  EXPECT_EQ(order.sellerReview->rating, 4);
  EXPECT_EQ(order.sellerReview->reply, QString("Thanks"));
}

TEST(SellerOrderReader, TypedTextsOfTheWrongKindFailTheRead) {
  // A number is turned into text for ids, but here it throws.
  EXPECT_THROW(read(R"({"deliveryProofImage":42})"), json::JsonReadError);
  // An error inside the nested review leaves SellerOrder::fromJson too, so one bad reply fails the
  // whole order.
  EXPECT_THROW(read(R"({"sellerReview":{"id":1,"reply":{"text":"x"}}})"), json::JsonReadError);
  EXPECT_EQ(read(R"({"deliveryProofImage":" a.png "})").deliveryProofImage, QString(" a.png "));
}

TEST(SellerOrderReader, ItemsOnlyFromAList) {
  // A single object under items is not treated as a list of one.
  EXPECT_TRUE(read(R"({"items":{"id":1}})").items.empty());
  const SellerOrder order = read(R"({"items":["x",{"id":2}]})");
  ASSERT_EQ(order.items.size(), 2u);
  // The text "x" is kept as a default item, so the line after it stays at index 1. Option lists
  // behave differently and drop such entries.
  EXPECT_EQ(order.items[0], SellerOrderItem{});
  EXPECT_EQ(order.items[1].id, 2);
}

TEST(SellerOrderItemReader, LineValuesAreReadLeniently) {
  const SellerOrderItem item = SellerOrderItem::fromJson(Json::parse(
      R"({"quantity":"2","unit_price":"12.5","kitchen":" Grill ","categories":["Pizza"," ","Hot "],"product_id":55,
          "description":"  no onions "})"));
  EXPECT_EQ(item.qty, 2);
  EXPECT_EQ(item.price, 12.5);
  EXPECT_EQ(item.section, "Grill");
  // The blank category is dropped and "Hot " is trimmed.
  EXPECT_EQ(item.categories, QStringList({"Pizza", "Hot"}));
  EXPECT_EQ(item.productId, QString("55"));
  EXPECT_EQ(item.notes, "no onions");
  // Quantity text must be a whole number: "2" above gives 2, but "2.0" gives 0.
  EXPECT_EQ(SellerOrderItem::fromJson(Json::parse(R"({"quantity":"2.0"})")).qty, 0);
}

TEST(SellerOrderItemReader, SelectedOptionsKeepOnlyObjects) {
  // Both levels mix a text with an object. The stray "Size" and "x" are dropped, so one group with
  // one value remains.
  const SellerOrderItem item = SellerOrderItem::fromJson(Json::parse(
      R"({"selected_options":["Size",{"group_id":"g1","group_name":"Size","pricing_mode":"absolute",
          "selected_values":[{"id":"v1","label":"Large","price_delta":"5","quantity":0},"x"],"price_delta_total":"5"}]})"));
  ASSERT_EQ(item.selectedOptions.size(), 1u);
  const SelectedProductOptionGroup& group = item.selectedOptions[0];
  EXPECT_EQ(group.groupId, "g1");
  EXPECT_EQ(group.groupName, "Size");
  // The input names no selection type, so this is the default.
  EXPECT_EQ(group.selectionType, "single");
  EXPECT_EQ(group.pricingMode, "absolute");
  EXPECT_EQ(group.priceDeltaTotal, 5.0);
  ASSERT_EQ(group.values.size(), 1u);
  // The value was sent with quantity 0 and comes out as 1, while its price text "5" becomes 5.0.
  EXPECT_EQ(group.values[0], (SelectedProductOptionValue{"v1", "Large", 5.0, 1}));
}

TEST(SelectedProductOptionGroupReader, RepairsUtf8ReadAsLatin1AndWritesItsShape) {
  const QString arabic = QStringLiteral("جبنة");
  // Builds the damage on purpose: each UTF-8 byte becomes a character of its own, so the four
  // Arabic letters, two bytes each, turn into eight Latin-1 characters.
  const QString misread = QString::fromLatin1(arabic.toUtf8());
  EXPECT_EQ(repairMisdecodedUtf8(misread), arabic);
  // Sound text has to pass unchanged, because the repair runs on names that were never damaged
  // too.
  EXPECT_EQ(repairMisdecodedUtf8(arabic), arabic);
  EXPECT_EQ(repairMisdecodedUtf8(QStringLiteral("café")), QStringLiteral("café"));  // not valid UTF-8 bytes
  const SelectedProductOptionGroup group = SelectedProductOptionGroup::fromJson(
      Json{{"groupId", "g"}, {"name", misread.toStdString()}, {"values", Json::array({Json{{"id", 1}, {"label", "L"}}})}});
  EXPECT_EQ(group.groupName, arabic);
  // The dump fixes key order and defaults together: the misread name is written repaired, the
  // number id 1 becomes text, and the missing quantity is written as 1.
  EXPECT_EQ(group.toJson().dump(),
            R"({"groupId":"g","groupName":"جبنة","selectionType":"single","pricingMode":"delta","priceDeltaTotal":0.0,)"
            R"("values":[{"id":"1","label":"L","priceDelta":0.0,"quantity":1}]})");
}

}  // namespace
}  // namespace kivo
