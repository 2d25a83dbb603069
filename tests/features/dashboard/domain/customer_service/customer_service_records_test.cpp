/*
 * Checks the records behind the customer service screens: tickets, order details and rows,
 * customers, the dashboard and wallet top-ups. Each test feeds JSON to a record's fromJson and
 * compares either the whole record or a predicate on a few fields. Most malformed values fall back
 * to defaults, but the ticket and customer flags are strict and throw json::JsonReadError. The
 * records also differ in which key spellings they accept and in whether blank text is kept,
 * trimmed or read as none, so a rule shown for one must not be assumed for another.
 */
#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/domain/common/customer_service_wallet_topup.h"
#include "features/dashboard/domain/customer_service/customer_service_customer.h"
#include "features/dashboard/domain/customer_service/customer_service_dashboard.h"
#include "features/dashboard/domain/customer_service/customer_service_order_details.h"
#include "features/dashboard/domain/customer_service/customer_service_order_row.h"
#include "features/dashboard/domain/customer_service/customer_service_ticket_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

TEST(CustomerServiceTicketFields, ReadAsTheirTextForms) {
  struct Case {
    const char* name;
    Json ticket;
    std::function<bool(const CustomerServiceTicket&)> holds;
  };
  // Ids and subjects go through the text form, so the real 7.0 reads "7.0" and not "7". A blank
  // assignee id is kept as a value, while null means none. For the flags, null is as good as
  // absent and reads as false without an error.
  const Case cases[] = {
      {"an order id number", Json{{"orderId", 512}}, [](const auto& t) { return t.orderId == QString("512"); }},
      {"a null order id", Json{{"orderId", nullptr}}, [](const auto& t) { return !t.orderId; }},
      {"no snake-case order id", Json{{"order_id", 512}}, [](const auto& t) { return !t.orderId; }},
      {"a blank assignee id stays", Json{{"assignedToId", " "}}, [](const auto& t) { return t.assignedToId == QString(" "); }},
      {"reals in their shortest form", Json{{"id", 0.00001}, {"assignedToId", 7.0}, {"subject", 1e21}},
       [](const auto& t) { return t.id == "0.00001" && t.assignedToId == QString("7.0") && t.subject == "1e+21"; }},
      {"messages that are no list", Json{{"messages", {{"sender", "customer"}}}}, [](const auto& t) { return t.messages.empty(); }},
      {"a message without the flag is not internal", Json::parse(R"({"messages": [{"sender": "internal", "isInternal": null}]})"),
       [](const auto& t) { return t.messages.size() == 1 && !t.messages[0].isInternal && t.messages[0].sender == "internal"; }},
      {"a null sla flag", Json{{"slaFirstResponseBreached", nullptr}, {"status", "open"}}, [](const auto& t) { return t.status == "open"; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(CustomerServiceTicket::fromJson(c.ticket))) << c.name;
  // A flag of another kind fails the whole ticket. The second input has the bad flag in its second
  // message, so one malformed message is enough to lose the valid ones as well.
  for (const char* bad : {R"({"messages": [{"isInternal": 1}]})", R"({"messages": [{}, {"isInternal": "true"}]})",
                          R"({"slaFirstResponseBreached": 0})"}) {
    EXPECT_THROW(CustomerServiceTicket::fromJson(Json::parse(bad)), json::JsonReadError) << bad;
  }
}

TEST(CustomerServiceTicketRules, PriorityCodesNextStatusesAndTopupIds) {
  // Text is trimmed and lower-cased before matching, and unknown words fall back to "normal", so
  // "critical" is not raised to "urgent".
  const std::pair<QString, QString> priorities[] = {
      {"  Medium ", "normal"}, {"URGENT", "urgent"}, {"critical", "normal"}, {"", "normal"}, {" low", "low"}, {"High", "high"}};
  for (const auto& [text, code] : priorities) EXPECT_EQ(customer_service_tickets::priorityCode(text), code) << text.toStdString();

  // The current status stays among the choices for each known status, which lets a form show it as
  // selected. Once work has started, "open" is no longer offered, and "closed" leads nowhere else.
  // An unknown status such as "waiting" offers all four but not itself.
  const std::pair<QString, QStringList> statuses[] = {
      {"", {"open", "in_progress"}},
      {"open", {"open", "in_progress"}},
      {"in_progress", {"in_progress", "resolved", "closed"}},
      {"resolved", {"resolved", "closed"}},
      {"closed", {"closed"}},
      {"waiting", {"open", "in_progress", "resolved", "closed"}},
  };
  for (const auto& [status, next] : statuses) EXPECT_EQ(customer_service_tickets::nextStatuses(status), next) << status.toStdString();

  // The label is matched in any letter case and with or without spaces before the digits. The id
  // stays text, so the leading zeros of "0093" survive. The hyphen matters: "Top-up ID" is not the
  // label, and in the first description the id comes from the second line, not from the heading.
  const std::pair<QString, std::optional<QString>> descriptions[] = {
      {"Wallet top-up request\nTopup ID: 4512\nAmount: 50", QString("4512")},
      {"topup id:17", QString("17")},
      {"TOPUP ID:   0093 paid", QString("0093")},
      {"Topup ID: pending", std::nullopt},
      {"Top-up ID: 5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, id] : descriptions) EXPECT_EQ(customer_service_tickets::walletTopupIdIn(text), id) << text.toStdString();
}

TEST(CustomerServiceOrderDetailsReading, AFullOrder) {
  // The body mixes both spellings on purpose. Where a field appears twice, the values differ, so
  // the wrong preference would show: customerTotal 190 against customer_total 1, and
  // platformFeeCustomer "2.5" against 9. A null under platformFeeDelivery lets the snake_case 3
  // through.
  const CustomerServiceOrderDetails order = CustomerServiceOrderDetails::fromJson(Json::parse(R"({
    "id": 4012, "seller": "Fresh Bakery", "customer": "Mona Adel", "total": "187.5",
    "customerTotal": 190, "customer_total": 1, "platformFeeCustomer": "2.5", "platform_fee_customer": 9,
    "platform_fee_seller": 4, "platformFeeDelivery": null, "platform_fee_delivery": 3,
    "paymentMethod": "insta", "payment_status": "paid", "cash_confirmed_at": 5, "settledAt": "2026-03-02",
    "items": "3", "status": "Preparing", "status_raw": "preparing", "deliveryId": 77, "canResetDelivery": true,
    "createdAt": "2026-03-01 12:05", "placedAt": "12:05", "deliveredAt": null,
    "deliveryAddress": {"street": "Nile St"}, "driver": "Ali", "prep_minutes": "15",
    "prepStartedAt": "12:10", "prep_ready_at": "12:25", "delivery_assigned_at": "12:26",
    "deliveryPickedUpAt": "12:30", "cancelled_at": null,
    "sellerLat": 200, "seller_lng": "31.2", "sellerLocationLabel": "Shop", "customer_lat": "x", "customerLng": 31.5,
    "customer_location_label": "Home", "delivery_fee": 15,
    "line_items": [{"id": "L1", "name": "Bread", "qty": 2.5, "price": "7.25", "image": ""}, {"name": "Milk", "image": 5}, 7],
    "tracking": {"courier": "  ", "phone": "0100", "vehicle": 3, "eta": null, "currentLocation": "near",
                 "current_location": {"lat": "30.1", "lng": 31}, "checkpoints": null,
                 "tracking_checkpoints": [{"label": "Picked up", "timestamp": "12:30", "status": "picked", "description": null},
                                          {"description": 4}]}
  })"));
  EXPECT_EQ(order.id, "4012");
  // The body names no fulfilment type, so this is the default.
  EXPECT_EQ(order.fulfillmentType, "delivery");
  EXPECT_EQ(order.total, 187.5);
  EXPECT_EQ(order.customerTotal, 190.0);
  EXPECT_EQ(order.platformFeeCustomer, 2.5);
  EXPECT_EQ(order.platformFeeSeller, 4.0);
  EXPECT_EQ(order.platformFeeDelivery, 3.0);
  EXPECT_EQ(order.paymentMethod, QString("insta"));
  EXPECT_EQ(order.paymentStatus, QString("paid"));
  // A time sent as a number is not interpreted; it is kept in its text form.
  EXPECT_EQ(order.cashConfirmedAt, QString("5"));
  EXPECT_EQ(order.settledAt, QString("2026-03-02"));
  // Here "items" is a count sent as text, while the lines come from "line_items".
  EXPECT_EQ(order.itemsCount, 3);
  EXPECT_EQ(order.statusRaw, QString("preparing"));
  EXPECT_EQ(order.deliveryId, QString("77"));
  EXPECT_TRUE(order.canResetDelivery);
  EXPECT_EQ(order.placedAt, "12:05");
  EXPECT_EQ(order.deliveredAt, std::nullopt);
  // An address sent as an object is kept as its compact JSON text instead of being dropped.
  EXPECT_EQ(order.deliveryAddress, QString(R"({"street":"Nile St"})"));
  EXPECT_EQ(order.driver, QString("Ali"));
  EXPECT_EQ(order.prepMinutes, 15);
  EXPECT_EQ(order.prepStartedAt, QString("12:10"));
  EXPECT_EQ(order.prepReadyAt, QString("12:25"));
  EXPECT_EQ(order.deliveryAssignedAt, QString("12:26"));
  EXPECT_EQ(order.deliveryPickedUpAt, QString("12:30"));
  EXPECT_EQ(order.cancelledAt, std::nullopt);
  EXPECT_EQ(order.sellerLat, 200.0);  // no range check
  EXPECT_EQ(order.sellerLng, 31.2);
  EXPECT_EQ(order.sellerLocationLabel, QString("Shop"));
  // A coordinate that is present but unreadable becomes 0.0, not none, so a customer at latitude 0
  // cannot be told apart from a bad value. Only a missing coordinate gives none, as the defaults
  // case of the next test shows for sellerLat.
  EXPECT_EQ(order.customerLat, 0.0);
  EXPECT_EQ(order.customerLng, 31.5);
  EXPECT_EQ(order.customerLocationLabel, QString("Home"));
  EXPECT_EQ(order.deliveryFee, 15.0);
  EXPECT_FALSE(order.hasDiscount());
  // The bare 7 at the end of the list still takes a place as a line of defaults.
  ASSERT_EQ(order.lineItems.size(), 3u);
  // The quantity 2.5 rounds to 3, and a blank image becomes none, whereas the number 5 in the next
  // line is kept as text.
  EXPECT_EQ(order.lineItems[0], (CustomerServiceOrderLineItem{"Bread", 3, 7.25, std::nullopt}));
  EXPECT_EQ(order.lineItems[1], (CustomerServiceOrderLineItem{"Milk", 0, 0.0, QString("5")}));
  EXPECT_EQ(order.lineItems[2], CustomerServiceOrderLineItem{});
  // The checks below dereference tracking, so the test must stop here if it is absent.
  ASSERT_TRUE(order.tracking);
  // A courier made only of spaces counts as none.
  EXPECT_EQ(order.tracking->courier, std::nullopt);
  EXPECT_EQ(order.tracking->phone, QString("0100"));
  EXPECT_EQ(order.tracking->vehicle, QString("3"));
  EXPECT_EQ(order.tracking->eta, std::nullopt);
  // The text "near" under currentLocation does not hide the object under current_location. The
  // object has no label, which leaves that field blank.
  EXPECT_EQ(order.tracking->currentLocation, (CustomerServiceOrderTrackingLocation{30.1, 31.0, ""}));
  // A null "checkpoints" gives way to "tracking_checkpoints".
  ASSERT_EQ(order.tracking->checkpoints.size(), 2u);
  EXPECT_EQ(order.tracking->checkpoints[0], (CustomerServiceOrderTrackingCheckpoint{"Picked up", "12:30", "picked", std::nullopt}));
  EXPECT_EQ(order.tracking->checkpoints[1].description, QString("4"));
}

// For many fields a key that is present wins even when its value is blank or of the wrong kind;
// only null or absence moves on to the next spelling. That is why a blank paymentMethod hides
// "cash" while a null one does not.
TEST(CustomerServiceOrderDetailsReading, FirstPresentKeysAndFallbacks) {
  struct Case {
    const char* name;
    Json order;
    std::function<bool(const CustomerServiceOrderDetails&)> holds;
  };
  // The discount rows show how a label is built. With no total given, the parts are summed, 5 + 10
  // = 15, and named in brackets joined by "+". Whole amounts print without decimals, while 12.5
  // prints as "12.50". A blank first reason or label blocks its alias but does not stop the
  // building: total_discount 20 with a blank reason gives a label with no brackets, and "promo"
  // never appears.
  const Case cases[] = {
      {"defaults", Json::object(),
       [](const auto& o) {
         // Comparing with a default-constructed record covers all the fields its equality looks
         // at; the rest of the line pins what some of those defaults are.
         return o == CustomerServiceOrderDetails{} && o.fulfillmentType == "delivery" && !o.tracking && !o.prepMinutes && !o.sellerLat;
       }},
      {"a blank raw status is kept", Json{{"status_raw", "  "}}, [](const auto& o) { return o.statusRaw == QString("  "); }},
      {"a blank payment method hides the alias", Json{{"paymentMethod", ""}, {"payment_method", "cash"}},
       [](const auto& o) { return !o.paymentMethod; }},
      {"a null payment method reads the alias", Json{{"paymentMethod", nullptr}, {"payment_method", " cash "}},
       [](const auto& o) { return o.paymentMethod == QString(" cash "); }},
      {"lines under items", Json::parse(R"({"items": [{"name": "Tea", "qty": "2", "price": 5}]})"),
       [](const auto& o) {
         // When "items" holds a list it supplies the lines and the count stays 0; the count is not
         // derived from the list length.
         return o.itemsCount == 0 && o.lineItems == std::vector<CustomerServiceOrderLineItem>{{"Tea", 2, 5.0, std::nullopt}};
       }},
      {"lines that are no list hide the others", Json::parse(R"({"lineItems": "x", "items": [{"name": "Tea"}]})"),
       [](const auto& o) { return o.lineItems.empty(); }},
      {"the customer total falls back to the total", Json{{"total", 80}}, [](const auto& o) { return o.customerTotal == 80.0; }},
      {"the fulfilment type as sent", Json{{"fulfillment_type", ""}}, [](const auto& o) { return o.fulfillmentType.isEmpty(); }},
      {"reset only for the literal true", Json{{"can_reset_delivery", "true"}, {"canResetDelivery", true}},
       [](const auto& o) { return !o.canResetDelivery; }},
      {"prep minutes unreadable", Json{{"prepMinutes", "abc"}}, [](const auto& o) { return o.prepMinutes == 0; }},
      {"tracking that is no object", Json{{"tracking", Json::array()}}, [](const auto& o) { return !o.tracking; }},
      {"tracking location needs an object", Json{{"tracking", {{"current_location", "x"}}}},
       [](const auto& o) { return o.tracking && !o.tracking->currentLocation && o.tracking->checkpoints.empty(); }},
      {"a blank first reason is not read past",
       Json{{"total_discount", 20}, {"discount_reason", ""}, {"discountReason", "promo"}},
       [](const auto& o) { return o.discountLabel == QString("خصم 20 ج.م"); }},
      {"a built reason when the first is blank",
       Json{{"discount_reason", " "}, {"discountReason", "promo"}, {"reward_discount_amount", 5}, {"delivery_fee_discount", 10}},
       [](const auto& o) { return o.totalDiscount == 15.0 && o.discountLabel == QString("خصم 15 ج.م (نقاط + خصم عالتوصيل)"); }},
      {"the text null is a reason", Json{{"discount_amount", 12.5}, {"discountReason", "null"}},
       [](const auto& o) { return o.discountLabel == QString("خصم 12.50 ج.م (null)"); }},
      {"the text null is a label", Json{{"discount_label", " null "}}, [](const auto& o) {
         // A label alone is enough for hasDiscount, even though this order carries no amount. The
         // word null counts as real text here, and only the spaces around it are removed.
         return o.discountLabel == QString("null") && o.hasDiscount();
       }},
      {"a blank label hides the alias and is built", Json{{"discount_label", " "}, {"discountLabel", "VIP"}, {"total_discount", 3}},
       [](const auto& o) { return o.discountLabel == QString("خصم 3 ج.م"); }},
      {"no label without a discount", Json{{"discount_label", ""}}, [](const auto& o) { return !o.discountLabel && !o.hasDiscount(); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(CustomerServiceOrderDetails::fromJson(c.order))) << c.name;
}

TEST(CustomerServiceOrderRowReading, ARawStatusIsTrimmed) {
  // The row differs from the order details, which keep the same blank raw status untrimmed.
  EXPECT_EQ(CustomerServiceOrderRow::fromJson({{"status_raw", "  "}}).statusRaw, std::nullopt);
  EXPECT_EQ(CustomerServiceOrderRow::fromJson({{"statusRaw", " ready "}}).statusRaw, QString("ready"));
}

TEST(CustomerServiceCustomerReading, WalletBalanceAndStrictFlags) {
  struct Case {
    const char* name;
    Json customer;
    // None means there is no usable wallet, while 0.0 means a wallet whose balance is missing or
    // null.
    std::optional<double> balance;
    bool blocked;
  };
  // The wallet has to be an object with at least one key: an empty one gives none, but one holding
  // only a null flag gives 0.0. In that same row the customer is blocked by the customer's own
  // flag, read separately from the wallet's.
  const Case cases[] = {
      {"no wallet", Json::object(), std::nullopt, false},
      {"an empty wallet", Json{{"wallet", Json::object()}}, std::nullopt, false},
      {"a wallet that is no object", Json{{"wallet", 120}}, std::nullopt, false},
      {"a balance as text", Json{{"wallet", {{"balance", "120.5"}}}}, 120.5, false},
      {"a null balance", Json{{"wallet", {{"balance", nullptr}}}}, 0.0, false},
      {"a wallet flag that is null", Json{{"wallet", {{"isBlocked", nullptr}}}, {"isBlocked", true}}, 0.0, true},
      {"a null flag", Json{{"isBlocked", nullptr}}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const CustomerServiceCustomerDetails details = CustomerServiceCustomerDetails::fromJson(c.customer);
    EXPECT_EQ(details.walletBalance, c.balance) << c.name;
    EXPECT_EQ(details.isBlocked, c.blocked) << c.name;
  }
  // The last input shows that the wallet's flag is checked as strictly as the customer's, even
  // when its balance is valid.
  for (const Json& bad : {Json{{"isBlocked", 1}}, Json{{"isBlocked", "false"}}, Json{{"wallet", {{"balance", 5}, {"isBlocked", 0}}}}}) {
    EXPECT_THROW(CustomerServiceCustomerDetails::fromJson(bad), json::JsonReadError) << bad.dump();
  }
}

TEST(CustomerServiceCustomerReading, RowsDetailsAndRecentOrders) {
  // The order count is parsed to a number, but the amount spent stays the formatted text it was
  // sent as, currency and grouping included.
  EXPECT_EQ(CustomerServiceCustomerRow::fromJson(Json::parse(
                R"({"id": 31, "name": "Mona", "email": "m@x.eg", "orders": "12", "spent": "1,200 EGP", "joinedAt": "2025-01-02"})")),
            (CustomerServiceCustomerRow{"31", "Mona", "m@x.eg", 12, "1,200 EGP", "2025-01-02"}));
  const CustomerServiceCustomerDetailsPayload payload = CustomerServiceCustomerDetailsPayload::fromJson(Json::parse(R"({
    "customer": {"id": 31, "name": "Mona", "email": "m@x.eg", "phone": "0100", "city": "Cairo", "address": "Nile St",
                 "totalOrders": 4.5, "totalSpent": "900 EGP", "joinedAt": "2025-01-02", "isBlocked": false,
                 "blockedUntil": "never", "wallet": {"balance": 42, "isBlocked": false, "available": 40}},
    "orders": [{"id": 9, "date": "2026-03-01", "total": "90 EGP", "items": "2", "status": "Delivered"}, null]
  })"));
  // totalOrders 4.5 rounds to 5. The wallet contributes only its balance, so "available" and
  // "blockedUntil" leave no trace in the record.
  EXPECT_EQ(payload.customer, (CustomerServiceCustomerDetails{"31", "Mona", "m@x.eg", "0100", "Cairo", "Nile St", 5, "900 EGP",
                                                              "2025-01-02", false, 42.0}));
  // The null in the list is kept as a row of defaults, which the last check on this list confirms.
  ASSERT_EQ(payload.orders.size(), 2u);
  EXPECT_EQ(payload.orders[0], (CustomerServiceCustomerOrderRow{"9", "2026-03-01", "90 EGP", 2, "Delivered"}));
  EXPECT_EQ(payload.orders[1], CustomerServiceCustomerOrderRow{});
  // A payload that is not an object gives a default customer and no orders instead of throwing.
  EXPECT_EQ(CustomerServiceCustomerDetailsPayload::fromJson(Json("x")), CustomerServiceCustomerDetailsPayload{});
}

TEST(CustomerServiceDashboardReading, CardsAndActivity) {
  const CustomerServiceDashboardPayload dashboard = CustomerServiceDashboardPayload::fromJson(Json::parse(R"({
    "stat_cards": [{"label": "Open tickets", "value": "12", "icon": "tickets", "trend": "up"}, {"icon": null}, {"icon": 7}, "x"],
    "recent_activity": [{"title": "Ticket #5", "subtitle": "Mona", "time": "2m", "link": "/customer-service/tickets/5", "type": "t"},
                        {"title": 3, "link": "  "}]
  })"));
  // All four elements become cards, the text "x" included, so card positions match the list sent.
  ASSERT_EQ(dashboard.statCards.size(), 4u);
  EXPECT_EQ(dashboard.statCards[0], (CustomerServiceStatCard{"Open tickets", "12", QString("tickets")}));
  EXPECT_EQ(dashboard.statCards[1].icon, std::nullopt);
  // A null icon means none, but a number is kept as text.
  EXPECT_EQ(dashboard.statCards[2].icon, QString("7"));
  EXPECT_EQ(dashboard.statCards[3], CustomerServiceStatCard{});
  ASSERT_EQ(dashboard.recentActivity.size(), 2u);
  EXPECT_EQ(dashboard.recentActivity[0], (CustomerServiceActivityItem{"Ticket #5", "Mona", "2m", QString("/customer-service/tickets/5")}));
  // A link made of spaces is kept as sent, unlike the tracking courier above, so a caller that
  // follows links has to handle blanks itself.
  EXPECT_EQ(dashboard.recentActivity[1], (CustomerServiceActivityItem{"3", "", "", QString("  ")}));
  // Text where a list belongs counts as no cards, and the missing activity list is empty too.
  EXPECT_EQ(CustomerServiceDashboardPayload::fromJson(Json{{"stat_cards", "x"}}), CustomerServiceDashboardPayload{});
}

TEST(CustomerServiceWalletTopupReading, SnakeCaseKeysOnly) {
  // The camelCase providerReference is sent with a different value, so reading it would replace
  // "R1" and fail the comparison.
  EXPECT_EQ(CustomerServiceWalletTopup::fromJson(Json::parse(R"({
              "id": 88, "amount": "50.5", "status": "pending", "provider": "insta", "provider_reference": "R1",
              "receipt_url": null, "receipt_proxy_url": "/r/88", "providerReference": "X", "user_id": 3})")),
            (CustomerServiceWalletTopup{"88", 50.5, "pending", "insta", "R1", std::nullopt, QString("/r/88")}));
  // Neither camelCase key is read, and the unreadable amount becomes 0.0, so the result equals a
  // default record.
  EXPECT_EQ(CustomerServiceWalletTopup::fromJson(Json{{"receiptUrl", "a"}, {"amount", "abc"}, {"userId", 4}}), CustomerServiceWalletTopup{});
}

}  // namespace
}  // namespace kivo
