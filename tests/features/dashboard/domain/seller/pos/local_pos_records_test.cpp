/*
 * Exercises the seller POS records by sending small JSON objects and hand-built values through
 * reading, copying and writing, then comparing the fields, the derived texts and the written form.
 * Most cases follow one path: `fromJson` turns loosely typed input into a record, getters or
 * `copyWith` work on it, and `toJson` writes a normalised object whose key order `keysOf` exposes.
 * Other cases build records from an order or a remote product, or check the ISO time and ticket
 * text helpers alone. Each test makes its own data, so they can run in any order.
 */
#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_cart_item.h"
#include "features/dashboard/domain/seller/pos/local_pos_customer_record.h"
#include "features/dashboard/domain/seller/pos/local_pos_history_entry.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_monthly_summary.h"
#include "features/dashboard/domain/seller/pos/local_pos_option_texts.h"
#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/domain/seller/seller_order_item.h"
#include "features/dashboard/domain/seller/pos/seller_pos_expense_entry.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include "features/dashboard/local_pos_test_records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kivo {
namespace {

using test::posLine;
using test::posOptionGroup;

// Takes optionals so that a test can tell a change that is not given from one given as an empty
// text. Members of the change set other than these three keep their defaults.
LocalPosOrderChanges driverChanges(std::optional<QString> id, std::optional<QString> name,
                                   std::optional<QString> deliveryStatus = std::nullopt) {
  LocalPosOrderChanges changes;
  changes.assignedDriverId = std::move(id);
  changes.assignedDriverName = std::move(name);
  changes.deliveryStatus = std::move(deliveryStatus);
  return changes;
}

// Collects the keys in iteration order, so comparing the result checks the order of the keys as
// well as their names. The lists expected below are not alphabetical, so they hold only while
// `Json` keeps insertion order.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(LocalPosOrderRecord, StatusesAreDerivedWhenEmptyAndWrittenExplicitly) {
  // An order read from an empty object counts as cash but not as delivery. The record keeps its
  // empty status and only the written form gets the derived one: "pickup", and "not_required" for
  // the cash, since being a cash order is not enough to make the payment pending.
  const LocalPosOrder bare = LocalPosOrder::fromJson(Json::object());
  EXPECT_TRUE(bare.isCashOrder());
  EXPECT_FALSE(bare.isDeliveryOrder());
  EXPECT_EQ(bare.deliveryStatus, "");
  const Json written = bare.toJson();
  EXPECT_EQ(written["deliveryStatus"], "pickup");
  EXPECT_EQ(written["cashStatus"], "not_required");

  // The spaces and capitals show that both fields are normalised before they are compared. Cash
  // together with a phone order gives "pending", where the bare order above gave "not_required".
  const LocalPosOrder phone = LocalPosOrder::fromJson({{"paymentMethod", " Cash "}, {"orderType", "PHONE"}});
  EXPECT_EQ(phone.normalizedDeliveryStatus(), "preparing");
  EXPECT_EQ(phone.normalizedCashStatus(), "pending");
  // The derived status looks at the driver's name: a name without an id gives "assigned", while an
  // id without a name stays at "preparing".
  EXPECT_EQ(phone.copyWith(driverChanges(std::nullopt, "Omar")).normalizedDeliveryStatus(), "assigned");
  EXPECT_EQ(phone.copyWith(driverChanges("9", std::nullopt)).normalizedDeliveryStatus(), "preparing");

  // A status that was given wins over the derived one once trimmed and lower-cased. This order is
  // otherwise bare, so without the text it would read "not_required".
  const LocalPosOrder paid = LocalPosOrder::fromJson({{"cashStatus", " PAID "}});
  EXPECT_EQ(paid.normalizedCashStatus(), "paid");
  EXPECT_EQ(paid.toJson()["cashStatus"], "paid");

  // An omitted change keeps the field; an empty text given replaces it.
  const LocalPosOrder assigned = phone.copyWith(driverChanges(std::nullopt, "Omar", "assigned"));
  const LocalPosOrder cleared = assigned.copyWith(driverChanges(std::nullopt, ""));
  EXPECT_EQ(cleared.assignedDriverName, "");
  // The status was given explicitly in the earlier copy, so it outlives the cleared name. A
  // derived status would have gone back to "preparing".
  EXPECT_EQ(cleared.deliveryStatus, "assigned");
}

TEST(LocalPosOrderRecord, QueueNumberAndFlagReading) {
  // Absent and null mean that there is no number, while a text that is not a whole number gives 0,
  // so "x7" and "2.5" are both 0. Real numbers lose their fraction towards zero: 7.9 gives 7 and
  // -7.9 gives -7, not -8.
  const std::pair<Json, std::optional<std::int64_t>> cases[] = {
      {Json::object(), std::nullopt},          {{{"queueNumber", nullptr}}, std::nullopt},
      {{{"queueNumber", "7"}}, 7},             {{{"queueNumber", "x7"}}, 0},
      {{{"queueNumber", 7.9}}, 7},             {{{"queueNumber", -7.9}}, -7},
      {{{"queueNumber", "2.5"}}, 0},           {{{"queueNumber", 12}}, 12},
  };
  for (const auto& [json, expected] : cases) EXPECT_EQ(LocalPosOrder::fromJson(json).queueNumber, expected) << json.dump();
  // Only the JSON value true sets this flag. The text "true" and the number 1 read as false,
  // unlike the number fields, which do accept texts.
  EXPECT_FALSE(LocalPosOrder::fromJson({{"isEditedRevision", "true"}}).isEditedRevision);
  EXPECT_FALSE(LocalPosOrder::fromJson({{"isEditedRevision", 1}}).isEditedRevision);
  EXPECT_TRUE(LocalPosOrder::fromJson({{"isEditedRevision", true}}).isEditedRevision);
  // The seller decimal reader takes "NaN" as a number.
  EXPECT_TRUE(std::isnan(LocalPosOrder::fromJson({{"total", "NaN"}}).total));
  // Spaces around a number given as text are ignored.
  EXPECT_EQ(LocalPosOrder::fromJson({{"total", " 12.5 "}}).total, 12.5);
}

TEST(LocalPosOrderRecord, LineAliasesTakeTheFirstPresentNonNullKey) {
  // One line of the table: the rule is printed when the check fails, the JSON text is what gets
  // read, and the predicate inspects the resulting order line.
  struct Case {
    const char* rule;
    const char* json;
    std::function<bool(const LocalPosOrderItem&)> holds;
  };
  // Null counts as absent and lets the next alias speak, but a present value decides even when it
  // cannot be used. For example, a null `qty` with `quantity` 3 gives 3, whereas `qty` "2.5" with
  // `quantity` 4 gives 0, not 4. The same holds for options: an empty list or a plain text under
  // `selectedOptions` keeps `options` from being read.
  const Case cases[] = {
      {"qty null falls to quantity", R"({"qty": null, "quantity": 3})", [](const auto& l) { return l.qty == 3; }},
      {"qty truncates reals", R"({"qty": 7.9})", [](const auto& l) { return l.qty == 7; }},
      {"qty text with a fraction is 0", R"({"qty": "2.5", "quantity": 4})", [](const auto& l) { return l.qty == 0; }},
      {"unit_price text", R"({"unit_price": "12.5"})", [](const auto& l) { return l.unitPrice == 12.5; }},
      {"a decimal comma is 0", R"({"unitPrice": "12,5", "price": 3})", [](const auto& l) { return l.unitPrice == 0.0; }},
      {"price last", R"({"price": 4})", [](const auto& l) { return l.unitPrice == 4.0; }},
      {"name from the product object", R"({"product": {"name": "Tea"}})", [](const auto& l) { return l.name == "Tea"; }},
      {"a product text gives no name", R"({"product": "Tea"})", [](const auto& l) { return l.name.isEmpty(); }},
      {"product_id alias", R"({"productId": null, "product_id": 15})", [](const auto& l) { return l.productId == "15"; }},
      {"an empty selectedOptions beats options",
       R"({"selectedOptions": [], "options": [{"groupName": "Size", "values": [{"label": "L"}]}]})",
       [](const auto& l) { return l.selectedOptions.empty() && l.selectedSummary.isEmpty(); }},
      {"a non-list selectedOptions gives no groups",
       R"({"selectedOptions": "x", "options": [{"groupName": "Size", "values": [{"label": "L"}]}]})",
       [](const auto& l) { return l.selectedOptions.empty(); }},
      {"null selectedOptions falls to options", R"({"selectedOptions": null, "options": [{"groupName": "Size"}]})",
       [](const auto& l) { return l.selectedOptions.size() == 1; }},
      {"a summary alias, trimmed", R"({"options_summary": "  Large  "})",
       [](const auto& l) { return l.selectedSummary == "Large"; }},
      {"a blank summary is built from the groups",
       R"({"selectedSummary": "  ", "selectedOptions": [{"groupName": "Size", "values": [{"label": "Large"}]},
           {"values": [{"label": "Cheese"}, {"label": "Olives"}]}]})",
       [](const auto& l) { return l.selectedSummary == "Size: Large | Cheese, Olives"; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(LocalPosOrderItem::fromJson(Json::parse(c.json)))) << c.rule;
}

TEST(LocalPosOrderRecord, WritingKeepsKeyOrderRealsAndDropsValueQuantities) {
  // The money values are whole numbers here so that the test can see them turn into reals, and the
  // chosen value carries a quantity so that its loss on writing can be seen.
  const Json source = Json::parse(R"({
    "id": "POS-1", "total": 10, "deliveryFee": 0, "queueNumber": 4,
    "items": [{"productId": "p1", "name": "Tea", "unitPrice": 10, "qty": 2,
               "selectedOptions": [{"groupId": "g", "groupName": "Size", "priceDeltaTotal": 4,
                                    "values": [{"id": "l", "label": "Large", "priceDelta": 2, "quantity": 2}]}]}]})");
  const Json written = LocalPosOrder::fromJson(source).toJson();
  // The source gave five keys, yet the order is written with its full set in a fixed order.
  EXPECT_EQ(keysOf(written),
            (std::vector<std::string>{"id", "createdAtIso", "customerPhone", "customerName", "paymentMethod", "orderType",
                                      "deliveryAddress", "deliveryFee", "discountType", "discountValue", "discountAmount",
                                      "discountLabel", "total", "queueNumber", "isEditedRevision", "assignedDriverId",
                                      "assignedDriverName", "assignedDriverPhone", "assignedAtIso", "deliveryStatus",
                                      "cashStatus", "cashConfirmedAtIso", "cashConfirmedByLabel", "items"}));
  // JSON comparison treats 10 and 10.0 as equal, so only the dumped text shows that money is
  // written as a real and the queue number as an integer. The comma in the second search text
  // rules out "4.0".
  const std::string text = written.dump();
  EXPECT_NE(text.find(R"("total":10.0)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("queueNumber":4,)"), std::string::npos) << text;
  const Json& line = written["items"][0];
  EXPECT_EQ(keysOf(line), (std::vector<std::string>{"productId", "name", "sku", "unitPrice", "qty", "selectedOptions",
                                                    "selectedSummary"}));
  // The source line had no summary, so this one was built from its option group.
  EXPECT_EQ(line["selectedSummary"], "Size: Large");
  const Json& group = line["selectedOptions"][0];
  EXPECT_EQ(keysOf(group), (std::vector<std::string>{"groupId", "groupName", "selectionType", "pricingMode",
                                                     "priceDeltaTotal", "values"}));
  // The source value had quantity 2, and the written value has no such key.
  EXPECT_EQ(group["values"][0], Json::parse(R"({"id": "l", "label": "Large", "priceDelta": 2.0})"));

  // Reading the written form back gives the default quantity 1, because the 2 was never written.
  // The group's total of 4 survives, being stored on its own and not recomputed from 2 times 1.
  const LocalPosOrder back = LocalPosOrder::fromJson(written);
  EXPECT_EQ(back.items[0].selectedOptions[0].values[0].quantity, 1);
  EXPECT_EQ(back.items[0].selectedOptions[0].priceDeltaTotal, 4.0);
  EXPECT_EQ(back.items[0].unitPrice, 10.0);
  // What writing drops is lost on the first pass only; from then on, reading and writing again
  // gives the same object.
  EXPECT_EQ(back.toJson(), written);
  EXPECT_EQ(LocalPosOrder::fromJson(Json::object()).toJson()["queueNumber"], nullptr);
}

TEST(LocalPosOrderRecord, NetSubtotalTakesTheDiscountAndNeverGoesBelowZero) {
  LocalPosOrder order;
  // The subtotal is 2 × 10 + 5.5 = 25.5, and the delivery fee set below stays out of it.
  // `itemCount` adds up quantities, 2 + 1, and does not count lines.
  order.items = {posLine("a", 10.0, 2), posLine("b", 5.5, 1)};
  order.deliveryFee = 15.0;
  EXPECT_EQ(order.itemsSubtotal(), 25.5);
  EXPECT_EQ(order.itemCount(), 3);
  // A discount of 30 exceeds the 25.5 of the items, so the net amount stops at 0 instead of
  // becoming -4.5. With a discount of 5 it is 20.5.
  order.discountAmount = 30.0;
  EXPECT_EQ(order.netItemsSubtotal(), 0.0);
  order.discountAmount = 5.0;
  EXPECT_EQ(order.netItemsSubtotal(), 20.5);
  EXPECT_EQ(LocalPosOrder{}.itemsSubtotal(), 0.0);
}

TEST(PosLocalProductRecord, ReadsCategoriesOptionGroupsAndSearchText) {
  // The values are of mixed kinds on purpose: a price as text, a stock with a fraction, a flag as
  // text, a blank and a number among the categories, and a text among the option groups.
  const PosLocalProduct product = PosLocalProduct::fromJson(Json::parse(R"({
    "id": "7", "name": "Tea", "sku": "T1", "price": "12.5", "stock": 3.9, "availableToday": "true",
    "primaryCategory": "Hot", "section": "Bar", "categories": [" Hot ", "", 5, "Tea"],
    "optionGroups": [{"name": "Size", "values": [{"label": "L"}]}, "x", {"name": "Milk"}]})"));
  // Categories are trimmed, blank ones are dropped and the number becomes the text "5".
  EXPECT_EQ(product.categories, (QStringList{"Hot", "5", "Tea"}));
  EXPECT_EQ(product.stock, 3);
  EXPECT_EQ(product.price, 12.5);
  EXPECT_FALSE(product.availableToday);
  // The text entry "x" is skipped, and the size is asserted because the next lines index into the
  // list.
  ASSERT_EQ(product.optionGroups.size(), 2u);
  // Neither group brings an id, and both receive the same fallback whatever their place in the
  // list.
  EXPECT_EQ(product.optionGroups[0].id, "group_1");
  EXPECT_EQ(product.optionGroups[1].id, "group_1");
  // The search text is lower-cased and joined with spaces in a fixed order. The double space comes
  // from an empty field between name and SKU, which keeps its separator; "hot" appears twice
  // because the primary category is also in the list.
  EXPECT_EQ(product.searchText(), "tea  t1 hot bar hot 5 tea");
  EXPECT_EQ(PosLocalProduct::fromJson(product.toJson()), product);
  EXPECT_EQ(product.copyWith(9).stock, 9);
  EXPECT_EQ(keysOf(product.toJson()),
            (std::vector<std::string>{"id", "name", "description", "sku", "price", "stock", "alertThreshold",
                                      "availableToday", "primaryCategory", "section", "categories", "optionGroups"}));

  SellerProductItem remote;
  remote.id = "7";
  remote.name = "Tea";
  remote.stock = 4;
  remote.section = "Bar";
  // The first category has spaces around it to tell the two uses apart: the primary category is
  // taken from it and trimmed, while the list is copied as it is.
  remote.categories = {"  Hot ", "Tea"};
  remote.optionGroups = {ProductOptionGroup::fromJson(
      Json{{"id", "g1"}, {"name", "Size"}, {"values", Json::array({Json{{"id", "v1"}, {"name", "Large"}}})}}, 0)};
  const PosLocalProduct local = PosLocalProduct::fromRemote(remote, "Black tea");
  ASSERT_EQ(local.optionGroups.size(), 1u);
  EXPECT_EQ(local.optionGroups[0].name, "Size");
  EXPECT_EQ(local.optionGroups, remote.optionGroups);
  EXPECT_EQ(local.primaryCategory, "Hot");
  EXPECT_EQ(local.categories, remote.categories);
  EXPECT_EQ(local.description, "Black tea");
  EXPECT_EQ(local.stock, 4);
  // With no categories to take it from, the primary category is empty.
  EXPECT_EQ(PosLocalProduct::fromRemote(SellerProductItem{}, "").primaryCategory, "");
}

TEST(LocalPosCustomerRecordReading, PhonesAreNormalisedAndBadTimesReadAsTheEpoch) {
  LocalPosOrder order;
  // The stored phone only loses its outer spaces, while the normalised one also drops the inner
  // space and the hyphen, giving "+213".
  order.customerPhone = "  +2 1-3 ";
  order.customerName = " Mona ";
  order.createdAtIso = "2025-03-07T14:05:09.120";
  const std::optional<LocalPosCustomerRecord> record = LocalPosCustomerRecord::fromOrder(order);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->phone, "+2 1-3");
  EXPECT_EQ(record->normalizedPhone, "+213");
  EXPECT_EQ(record->name, "Mona");
  // The order's creation time becomes the customer's last order time and is written back with its
  // milliseconds.
  EXPECT_EQ(record->toJson()["lastOrderAt"], "2025-03-07T14:05:09.120");
  // A phone text that holds no number yields no record, even though the order still has a customer
  // name.
  order.customerPhone = " (no phone) ";
  EXPECT_FALSE(LocalPosCustomerRecord::fromOrder(order));

  const LocalPosCustomerRecord bad = LocalPosCustomerRecord::fromJson({{"lastOrderAt", "yesterday"}});
  EXPECT_EQ(bad.lastOrderAt, QDateTime::fromMSecsSinceEpoch(0));
  // `QDateTime` equality compares moments, so the check above would also pass for a UTC value. The
  // time specification matters because `isoText` ends UTC times with a "Z" and local ones without.
  EXPECT_EQ(bad.lastOrderAt.timeSpec(), Qt::LocalTime);
}

TEST(LocalPosHistoryAndSummaryReading, OptionalTextsOfTheWrongKindFailTheRead) {
  const LocalPosHistoryEntry noAmount = LocalPosHistoryEntry::fromJson({{"id", "sale-1"}});
  // A missing amount stays absent and is not turned into 0, so an entry without an amount differs
  // from one worth nothing.
  EXPECT_EQ(noAmount.amount, std::nullopt);
  EXPECT_TRUE(noAmount.toJson()["amount"].is_null());
  EXPECT_EQ(LocalPosHistoryEntry::fromJson({{"amount", "15"}}).amount, 15.0);
  EXPECT_EQ(LocalPosHistoryEntry::fromJson({{"orderId", nullptr}}).orderId, std::nullopt);
  // Here null means absent, but any other kind that is not a text throws, as the number, the flag
  // and the object show. Order lines are more lenient: there a numeric product id reads as text.
  EXPECT_THROW(LocalPosHistoryEntry::fromJson({{"orderId", 15}}), json::JsonReadError);
  EXPECT_THROW(LocalPosHistoryEntry::fromJson({{"customerPhone", true}}), json::JsonReadError);
  EXPECT_THROW(LocalPosMonthlySummary::fromJson({{"lastSyncedAtIso", Json::object()}}), json::JsonReadError);
  EXPECT_EQ(localPosHistoryTypeText(LocalPosHistoryType::refunded), "refunded");
  EXPECT_EQ(localPosHistoryTypeName(LocalPosHistoryType::cancelled), "LocalPosHistoryType.cancelled");

  const LocalPosMonthlySummary summary = LocalPosMonthlySummary::fromJson({{"month", "2025-03"}, {"grossSales", 90}});
  // Only `salesCount` is set in the change set, so the copy must keep the gross sales and the
  // month.
  LocalPosMonthlySummary::Changes count;
  count.salesCount = 2;
  const LocalPosMonthlySummary changed = summary.copyWith(count);
  EXPECT_EQ(changed.grossSales, 90.0);
  EXPECT_EQ(changed.salesCount, 2);
  EXPECT_EQ(changed.month, "2025-03");
}

TEST(LocalPosIsoTimes, LocalTimesCarryNoOffsetAndServiceFormsRead) {
  const QDateTime local(QDate(2025, 3, 7), QTime(14, 5, 9, 120), Qt::LocalTime);
  EXPECT_EQ(pos_json::isoText(local), "2025-03-07T14:05:09.120");
  // 14:05 local equals 12:05 UTC only where local time is two hours ahead on that date, so this
  // test depends on the time zone the process runs in. The same goes for the "Z" and "+02:00"
  // forms below.
  EXPECT_EQ(pos_json::isoText(local.toUTC()), "2025-03-07T12:05:09.120Z");
  EXPECT_EQ(pos_json::parseIso("2025-03-07T14:05:09.120"), local);
  // Digits past the milliseconds do not count: .120456 reads as .120.
  EXPECT_EQ(pos_json::parseIso("2025-03-07T12:05:09.120456Z"), local);
  EXPECT_EQ(pos_json::parseIso("2025-03-07T14:05:09.120+02:00"), local);
  EXPECT_EQ(pos_json::parseIso("yesterday"), std::nullopt);
  EXPECT_EQ(pos_json::monthKey(local), "2025-03");
  // A year below 1000 is padded to four digits, which keeps day keys sortable as text.
  EXPECT_EQ(pos_json::dayKey(QDateTime(QDate(987, 1, 2), QTime(0, 0), Qt::LocalTime)), "0987-01-02");
}

TEST(LocalPosOptionTexts, GroupsLabelsTicketsAndNotes) {
  // The groups cover the separate rules: names and labels are trimmed, blank labels are dropped, a
  // group with no label left disappears together with its name, and a group without a name shows
  // its labels alone.
  const SelectedProductOptionGroup size = posOptionGroup(" Size ", {"Large"});
  const SelectedProductOptionGroup extras = posOptionGroup("Extras", {" Cheese ", "  "});
  const SelectedProductOptionGroup unnamed = posOptionGroup("", {"Olives"});
  const SelectedProductOptionGroup blank = posOptionGroup("Sauce", {" "});
  EXPECT_EQ(selectedOptionsDisplaySummary({size, extras, blank, unnamed}), "Size: Large | Extras: Cheese | Olives");
  EXPECT_EQ(selectedOptionsDisplaySummary({}), "");

  LocalPosOrderItem line;
  line.selectedSummary = "  Stored text ";
  EXPECT_EQ(localPosOrderItemSelectedOptionsText(line), "Stored text");
  // Once the line has groups, the text is built from them and the stored summary is ignored; the
  // stored one serves only while there are none.
  line.selectedOptions = {size};
  EXPECT_EQ(localPosOrderItemSelectedOptionsText(line), "Size: Large");

  SellerOrderItem online;
  online.selectedOptions = {unnamed};
  EXPECT_EQ(sellerOrderItemSelectedOptionsOnlyText(online), "Olives");

  EXPECT_EQ(formatSectionTicketOptionsText("  Size: Large ", false), "Options: Size: Large");
  // Text that already has the label is not given a second one, so formatting twice does no harm.
  // Blank text stays empty and gets no label.
  EXPECT_EQ(formatSectionTicketOptionsText("Options: Size: Large", false), "Options: Size: Large");
  EXPECT_EQ(formatSectionTicketOptionsText("Size", true), "الإعدادات: Size");
  EXPECT_EQ(formatSectionTicketOptionsText("   ", false), "");

  online.notes = "   ";
  EXPECT_EQ(sellerOrderItemNoteText(false, online), "");
  // The language flag comes first in this helper but last in the ticket one above. The note itself
  // is trimmed and never translated; only the label changes.
  online.notes = " no onions ";
  EXPECT_EQ(sellerOrderItemNoteText(false, online), "Note: no onions");
  EXPECT_EQ(sellerOrderItemNoteText(true, online), "ملاحظة: no onions");
}

TEST(LocalPosCartAndExpenseJson, WriteTheirKeysInOrder) {
  LocalPosCartItem cart;
  cart.lineKey = "p1|l";
  cart.productId = "p1";
  cart.name = "Tea";
  cart.unitPrice = 10.0;
  cart.qty = 2;
  cart.selectedOptions = {posOptionGroup("Size", {"Large"})};
  // A quantity other than the default 1 makes sure that the key is left out because it is never
  // written, not because it holds the default.
  cart.selectedOptions[0].values[0].quantity = 3;
  cart.selectionSummary = "Large";
  const Json json = cart.toJson();
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"lineKey", "productId", "name", "sku", "unitPrice", "qty",
                                                    "selectedOptions", "selectedSummary"}));
  // The cart calls this member `selectionSummary` but writes it under the key that order lines
  // use.
  EXPECT_EQ(json["selectedSummary"], "Large");
  EXPECT_FALSE(json["selectedOptions"][0]["values"][0].contains("quantity"));
  EXPECT_EQ(json.dump().find(R"("unitPrice":10.0)") != std::string::npos, true);

  // The amount is accepted as text, and all six keys are written although only two were read.
  const SellerPosExpenseEntry expense = SellerPosExpenseEntry::fromJson({{"id", "expense-1"}, {"amount", "7.5"}});
  EXPECT_EQ(expense.amount, 7.5);
  EXPECT_EQ(keysOf(expense.toJson()), (std::vector<std::string>{"id", "createdAtIso", "title", "amount", "payee", "note"}));
}

}  // namespace
}  // namespace kivo
