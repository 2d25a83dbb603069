/*
 * Checks how JSON for a delivery office, its members, orders, settlements, deductions and
 * remittances becomes records, and how customer service tickets are read. The office readers are
 * lenient: in the cases here, a wrong type or a missing key gives a default, none or a converted
 * value instead of an error. The ticket reader is stricter about flags and throws when one has the
 * wrong type. The office cases are labelled lambdas run by one loop, while the ticket test follows
 * one full sample and then tries small broken ones.
 */
#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/domain/delivery_office/delivery_office_context_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_dashboard_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_deductions_review_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_member.h"
#include "features/dashboard/domain/delivery_office/delivery_office_order_details_payload.h"
#include "features/dashboard/domain/delivery_office/delivery_office_review_row.h"
#include "features/dashboard/domain/delivery_office/delivery_office_settlement.h"
#include "features/dashboard/domain/delivery_office/delivery_office_store_row.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

TEST(DeliveryOfficeRecords, ReadingRulesOfTheOfficeRecords) {
  struct Case {
    const char* rule;
    std::function<bool()> holds;
  };
  // Two rules run through the first cases. A real number is cut to a whole count, so 3.9 gives 3,
  // but the same number as text isn't a whole number and gives 0. A search over several keys
  // passes over null and stops at the first other value, even false or an empty text: a null
  // logo_url leads on to logo, while an empty one gives an empty result.
  const Case cases[] = {
      {"a real count truncates", [] { return DeliveryOfficeDriverSettlementPreview::fromJson({{"order_count", 3.9}}).orderCount == 3; }},
      {"a real count in text reads 0", [] { return DeliveryOfficeSettlement::fromJson({{"order_count", "3.9"}}).orderCount == 0; }},
      {"a present false stops the key search",
       [] { return !DeliveryOfficeOrderDetails::fromJson({{"driver_paid_store", false}, {"driverPaidStore", true}}).driverPaidStore; }},
      {"the camel-case flag when the first is missing",
       [] { return DeliveryOfficeOrderDetails::fromJson({{"driverPaidStore", true}}).driverPaidStore; }},
      {"a null logo_url falls to logo, trimmed",
       [] { return DeliveryOfficeStoreRow::fromJson({{"logo_url", nullptr}, {"logo", "  x.png "}}).logoUrl == "x.png"; }},
      {"an empty logo_url stops the key search",
       [] { return DeliveryOfficeStoreRow::fromJson({{"logo_url", ""}, {"logo", "x.png"}}).logoUrl.isEmpty(); }},
      {"the last logo key", [] { return DeliveryOfficeStoreRow::fromJson({{"image", " i.png"}}).logoUrl == "i.png"; }},
      {"a decimal text amount", [] { return DeliveryOfficeUnassignedOrder::fromJson({{"total_amount", "125.50"}}).totalAmount == 125.5; }},
      {"an unreadable amount", [] { return DeliveryOfficeDeductionOrder::fromJson({{"delivery_fee", "abc"}}).deliveryFee == 0.0; }},
      {"a null commission is none", [] { return !DeliveryOfficeMember::fromJson({{"commission_rate", nullptr}}).commissionRate; }},
      {"an empty commission text is 0", [] { return DeliveryOfficeMember::fromJson({{"commission_rate", ""}}).commissionRate == 0.0; }},
      {"paused only for the literal true", [] {
         // Neither the text "true" nor the number 1 pauses a member. Looser reading would stop
         // orders for members whose flag was never a real true.
         return !DeliveryOfficeMember::fromJson({{"accepting_orders_paused", "true"}}).acceptingOrdersPaused &&
                !DeliveryOfficeMember::fromJson({{"accepting_orders_paused", 1}}).acceptingOrdersPaused;
       }},
      {"Driver is not a driver", [] { return !DeliveryOfficeMember::fromJson({{"role", "Driver"}}).isDriver(); }},
      {"driver and pending", [] {
         // Role and status are separate fields, so a member can be a driver and pending at once;
         // code that wants working drivers has to test both.
         const auto m = DeliveryOfficeMember::fromJson({{"role", "driver"}, {"status", "pending"}});
         return m.isDriver() && m.isPending();
       }},
      {"name and phone from the user object", [] {
         // The name inside user wins over the one beside it, so "Omar" is kept and "x" is dropped.
         // The numeric phone becomes text.
         const auto m = DeliveryOfficeMember::fromJson({{"user", {{"name", "Omar"}, {"phone", 100}}}, {"name", "x"}});
         return m.name == "Omar" && m.phone == "100";
       }},
      {"a user that is not an object", [] { return DeliveryOfficeMember::fromJson({{"user", "Omar"}}).name.isEmpty(); }},
      {"the invoice amount when the actual amount is null", [] {
         return DeliveryOfficeDriverSettlementPreview::fromJson({{"actual_amount", nullptr}, {"invoice_amount", 80}}).actualAmount == 80.0;
       }},
      {"a text review is none", [] { return !DeliveryOfficeOrderDetails::fromJson({{"delivery_review", "none"}}).deliveryReview; }},
      {"an object review", [] {
         // The rating is cut and not rounded, so 4.7 gives 4. The two texts that weren't sent are
         // empty, yet the review itself exists because an object was sent.
         return DeliveryOfficeOrderDetails::fromJson({{"delivery_review", {{"rating", 4.7}}}}).deliveryReview == DeliveryOfficeOrderReview{4, "", ""};
       }},
      {"a text preview is a preview of defaults", [] {
         // This differs from the review above: a text here still gives a preview, filled with
         // defaults. Only the null of the next case gives none, so a preview that is present
         // doesn't prove that real figures were sent.
         return DeliveryOfficeMemberDetailsPayload::fromJson({{"current_settlement_preview", "none"}}).currentSettlementPreview ==
                DeliveryOfficeDriverSettlementPreview{};
       }},
      {"a null preview is none", [] {
         return !DeliveryOfficeMemberDetailsPayload::fromJson({{"current_settlement_preview", nullptr}}).currentSettlementPreview;
       }},
      {"items that are not objects keep their place", [] {
         // The number 1 becomes a default item instead of being skipped, so Milk stays at index 1
         // as in the sent list.
         const auto items = DeliveryOfficeOrderDetails::fromJson({{"items", Json::array({1, {{"name", "Milk"}, {"qty", "2"}, {"price", "7.5"}}})}}).items;
         return items.size() == 2 && items[0] == DeliveryOfficeOrderItem{} && items[1] == DeliveryOfficeOrderItem{"Milk", 2, 7.5};
       }},
      {"details default to delivery and are not pickups", [] {
         // The whole payload is a list where an object is expected. It still yields a usable order
         // of type "delivery" and no drivers, so callers get no error to catch.
         const auto d = DeliveryOfficeOrderDetailsPayload::fromJson(Json::array());
         return d.order.fulfillmentType == "delivery" && !d.order.isPickup() && d.drivers.empty();
       }},
      {"a null fulfilment type is delivery", [] { return DeliveryOfficeOrderDetails::fromJson({{"fulfillment_type", nullptr}}).fulfillmentType == "delivery"; }},
      {"a pickup detail", [] { return DeliveryOfficeOrderDetails::fromJson({{"fulfillment_type", " PICKUP "}}).isPickup(); }},
      {"store order number from camel case", [] {
         return DeliveryOfficeOrderDetails::fromJson({{"storeOrderNumber", 55}}).storeOrderNumber == "55";
       }},
      {"texts from reals, lists and objects", [] {
         // A value that isn't text is written out as compact JSON without spaces, so [1, 2]
         // becomes "[1,2]". A screen showing these fields can therefore receive brackets and
         // braces.
         const auto d = DeliveryOfficeOrderDetails::fromJson({{"notes", Json::array({1, 2})}, {"status", 2.5}, {"payment_method", {{"a", 1}}}});
         return d.notes == "[1,2]" && d.status == "2.5" && d.paymentMethod == R"({"a":1})";
       }},
      {"settlement statuses compare exactly", [] {
         // No trimming or case folding happens here, unlike the pickup check, which accepts "
         // PICKUP ". The longer status also must not match the shorter one, so a comparison by
         // prefix would break this case.
         const auto submitted = DeliveryOfficeSettlement::fromJson({{"status", "submitted_to_manager"}});
         return submitted.isSubmittedToManager() && !submitted.isSubmitted() &&
                !DeliveryOfficeSettlement::fromJson({{"status", "Submitted"}}).isSubmitted();
       }},
      {"settlement orders are office rows", [] {
         return DeliveryOfficeSettlement::fromJson({{"orders", Json::array({{{"order_id", 3}}})}}).orders.at(0).orderId == "3";
       }},
      {"overview cap none when absent", [] {
         // A missing cap stays none, which keeps "no cap was sent" apart from a cap of 0.
         const auto o = DeliveryOfficeContextPayload::fromJson({{"office", {{"name", "Nile"}, {"default_commission_rate", "12.5"}}}, {"membership", {{"role", "manager"}}}}).office;
         return o.name == "Nile" && o.defaultCommissionRate == 12.5 && !o.defaultMaxActiveOrders;
       }},
      {"dashboard lists", [] {
         // An alert that isn't an object still counts as one entry, but a text in place of the
         // whole list gives an empty list. The count 2.9 is cut to 2.
         const auto d = DeliveryOfficeDashboardPayload::fromJson({{"summary", {{"live_drivers", 2.9}}}, {"alerts", Json::array({"x"})}, {"unassigned_orders", "x"}});
         return d.summary.liveDrivers == 2 && d.alerts.size() == 1 && d.unassignedOrders.empty();
       }},
      {"deductions: delivered time optional", [] {
         // A null time is none, while the number 5 becomes the text "5"; the field is carried as
         // text and not checked as a time.
         const auto r = DeliveryOfficeDeductionsReviewPayload::fromJson({{"summary", {{"this_week", {{"orders_count", "4"}}}}}, {"orders", Json::array({{{"delivered_at", nullptr}}, {{"delivered_at", 5}}})}});
         return r.summary.thisWeek.ordersCount == 4 && !r.orders[0].deliveredAt && r.orders[1].deliveredAt == QString("5");
       }},
      {"remittance preview: last remittance only when sent", [] {
         const auto p = DeliveryOfficeStoreRemittancePreview::fromJson({{"store", {{"seller_id", 12}}}, {"history", Json::array({{{"actual_amount", "50"}}})}});
         // The second preview is needed because the first sends no last_remittance. Together they
         // show that the optional is filled only when the object arrives, so it must be tested
         // before use.
         const auto q = DeliveryOfficeStoreRemittancePreview::fromJson({{"last_remittance", {{"orders_count", 2}}}});
         return p.store.sellerId == "12" && p.history.at(0).actualAmount == 50.0 && !p.lastRemittance && q.lastRemittance->ordersCount == 2;
       }},
      {"the empty store row", [] { return DeliveryOfficeStoreRow::empty() == DeliveryOfficeStoreRow::fromJson(Json::object()); }},
      {"review and audit rows", [] {
         // Comparing whole rows also proves that the fields not sent are empty and that 8 landed
         // in the second field, not a neighbouring one of the same type.
         return DeliveryOfficeReviewRow::fromJson({{"rating", "5"}, {"delivery_id", 8}}) == DeliveryOfficeReviewRow{"", "8", "", "", 5, ""} &&
                DeliveryOfficeAuditLogRow::fromJson({{"settlement_id", 4}}).settlementId == "4";
       }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds()) << c.rule;
}

// Sends orderId 512 beside order_id 1 so that a reader falling back to snake case, or preferring
// it, would be noticed. The flag slaFirstResponseBreached is null here, which is accepted, unlike
// the text "true" at the end.
TEST(CustomerServiceTicketReading, CamelCaseKeysOptionalIdsAndStrictFlags) {
  const CustomerServiceTicket ticket = CustomerServiceTicket::fromJson(Json::parse(R"({
    "id": 9, "orderId": 512, "order_id": 1, "subject": "Late", "customer": "Mona", "customerEmail": "m@x.eg",
    "status": "Open", "statusCode": "open", "priority": "high", "category": "delivery", "assignedTo": "Sara",
    "assignedToId": null, "createdAt": "2026-03-01", "updatedAt": "2026-03-02", "description": "Order is late",
    "slaFirstResponseBreached": null,
    "messages": [{"sender": "customer", "senderName": "Mona", "message": "Where?", "createdAt": "t1"},
                 {"sender": "agent", "isInternal": true}, 7]
  })"));
  EXPECT_EQ(ticket.id, "9");
  EXPECT_EQ(ticket.orderId, QString("512"));
  EXPECT_EQ(ticket.assignedTo, "Sara");
  // The assignee's name and id are independent: "Sara" is kept although her id is null.
  EXPECT_EQ(ticket.assignedToId, std::nullopt);
  EXPECT_EQ(ticket.customerEmail, "m@x.eg");
  // ASSERT stops the test here if the count is wrong, because the lines below index up to
  // messages[2].
  ASSERT_EQ(ticket.messages.size(), 3u);
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces. The expected false shows that a missing isInternal is allowed.
  EXPECT_EQ(ticket.messages[0], (CustomerServiceTicketMessage{"customer", "Mona", "Where?", "t1", false}));
  EXPECT_TRUE(ticket.messages[1].isInternal);
  EXPECT_EQ(ticket.messages[2], CustomerServiceTicketMessage{});

  EXPECT_EQ(CustomerServiceTicket::fromJson({{"order_id", 1}}).orderId, std::nullopt);  // no snake-case alias
  EXPECT_TRUE(CustomerServiceTicket::fromJson({{"messages", "x"}}).messages.empty());
  // A list at the top level gives an empty ticket and no exception; strictness applies to the
  // flags, not to the outer shape.
  EXPECT_EQ(CustomerServiceTicket::fromJson(Json::array()), CustomerServiceTicket{});
  // The bad flag sits inside a message, so this also shows that one message with 1 for isInternal
  // makes the whole ticket fail.
  EXPECT_THROW(CustomerServiceTicket::fromJson({{"messages", Json::array({{{"isInternal", 1}}})}}), json::JsonReadError);
  EXPECT_THROW(CustomerServiceTicket::fromJson({{"slaFirstResponseBreached", "true"}}), json::JsonReadError);
}

}  // namespace
}  // namespace kivo
