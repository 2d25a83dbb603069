/*
 * Checks the plain functions behind the order pages: labels, time estimates, offered actions,
 * change detection, reviews to send and the ticket text. Orders are parsed from short JSON texts
 * and passed straight in, so no window, service or running clock is needed. Most tests walk a
 * table whose rows pair an order with expected results, and the trace names the row that failed.
 * Statuses and other words are often given with odd case or spaces to pin down how they are
 * normalised.
 */
#include "core/theme/kivo_theme.h"
#include "features/customer/presentation/orders/customer_order_labels.h"
#include "features/customer/presentation/orders/customer_order_rules.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Fields left out of the text take whatever fromJson gives for absent ones, so a row needs to name
// only what its rule depends on. Malformed JSON throws and fails the test.
CustomerOrderDetails orderFrom(const char* json) { return CustomerOrderDetails::fromJson(Json::parse(json)); }

// The same status reads differently by who carries the order. picked_up with a seller_managed
// driver named Sami reads "Out for delivery"; with a blank name, or for a pickup, it reads "Picked
// up". Case and outer spaces are ignored, and an unknown status such as on_hold comes back as it
// was sent.
TEST(CustomerOrderLabels, StatusLabelsFollowFulfilmentAndTheStoresOwnDriver) {
  struct Case {
    const char* status;
    const char* fulfillment;
    const char* mode;
    const char* driverName;  // nullptr: none
    const char* english;
    // Not a one-to-one translation of the English column: "Out for delivery" has one Arabic text
    // for the platform's courier and another for the store's own driver.
    const char* arabic;
  } cases[] = {
      {"pending", "delivery", "platform", nullptr, "Pending", "قيد الانتظار"},
      {"AWAITING_PAYMENT", "pickup", "platform", nullptr, "Awaiting payment", "بانتظار تأكيد الدفع"},
      {"assigned_to_delivery", "delivery", "platform", nullptr, "Waiting delivery", "انتظار عامل التوصيل"},
      {"assigned_to_delivery", " Pickup ", "platform", nullptr, "Ready for pickup", "جاهز للاستلام"},
      {"out_for_delivery", "pickup", "platform", nullptr, "Picked up", "تم الاستلام"},
      {"out_for_delivery", "delivery", "platform", nullptr, "Out for delivery", "في الطريق للتسليم"},
      {"picked_up", "delivery", "seller_managed", "Sami", "Out for delivery", "خرج للتوصيل"},
      {"picked_up", "delivery", "seller_managed", "  ", "Picked up", "تم الاستلام"},
      // A pickup never has the store's driver.
      {"picked_up", "pickup", "seller_managed", "Sami", "Picked up", "تم الاستلام"},
      {"delivered", "delivery", "seller_managed", "Sami", "Delivered", "تم التسليم"},
      {"on_hold", "delivery", "platform", nullptr, "on_hold", "on_hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Keeps "no driver" apart from "driver with a blank name"; both must lead to the same label,
    // but they reach the function as different values.
    const std::optional<QString> driver = c.driverName ? std::optional<QString>(QString::fromUtf8(c.driverName)) : std::nullopt;
    EXPECT_EQ(customerOrderStatusLabel(c.status, false, c.fulfillment, c.mode, driver), QString::fromUtf8(c.english));
    EXPECT_EQ(customerOrderStatusLabel(c.status, true, c.fulfillment, c.mode, driver), QString::fromUtf8(c.arabic));
  }
}

// List and page can give different estimates for one order. In the pizza row the list says 40 min,
// while the page uses prep_minutes and says 25 min.
TEST(CustomerOrderLabels, DisplayStatusEtaDiscountAndOptions) {
  struct Case {
    const char* order;
    // An unpaid card order that is still pending shows as awaiting_payment. Once delivered it
    // keeps its own status, even if payment is still unpaid.
    const char* display;
    const char* listEta;  // nullptr: none
    // A readable prep_ready_at becomes a date and time on the page only; the list keeps 40 min for
    // the same bakery order. With "soon" as ready time and a blank eta there is nothing to show,
    // and both give no value.
    const char* pageEta;
    // A discount_label is shown as it stands. Without one the general Arabic word is used,
    // followed by discount_reason in brackets when there is one.
    const char* badge;
  } cases[] = {
      {R"({"status": "Pending", "payment_method": "card", "payment_status": "unpaid", "eta": " 20 min "})",
       "awaiting_payment", "20 min", "20 min", "خصم"},
      {R"({"status": "delivered", "payment_method": "card", "payment_status": "unpaid", "store_activity": "Restaurant",
           "eta": "25 min", "discount_reason": "Coupon"})",
       "delivered", "40 min", "40 min", "خصم (Coupon)"},
      {R"({"status": "preparing", "store_activity": "pizza", "prep_minutes": 25, "discount_label": "Meal deal"})",
       "preparing", "40 min", "25 min", "Meal deal"},
      // A ready time that reads wins; one that does not falls through to the other rules.
      {R"({"status": "preparing", "store_activity": "bakery", "prep_ready_at": "2026-01-05T13:04:00Z"})", "preparing",
       "40 min", "Jan 5, 2026 • 3:04 PM", "خصم"},
      {R"({"status": "confirmed", "prep_ready_at": "soon", "eta": "   "})", "confirmed", nullptr, nullptr, "خصم"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    const CustomerOrderDetails order = orderFrom(c.order);
    EXPECT_EQ(customerOrderDisplayStatus(order), c.display);
    EXPECT_EQ(customerOrderFoodOrEtaText(order, false).value_or("<none>"), c.listEta ? c.listEta : "<none>");
    EXPECT_EQ(customerOrderPageEtaText(order, false).value_or("<none>"), QString::fromUtf8(c.pageEta ? c.pageEta : "<none>"));
    EXPECT_EQ(customerOrderDiscountBadge(order), QString::fromUtf8(c.badge));
  }
  // A food store gets the 40 minutes even when the order has no eta at all, here in the Arabic
  // wording.
  EXPECT_EQ(customerOrderFoodOrEtaText(orderFrom(R"({"store_activity": "juice"})"), true).value_or(""), "40 دقيقة");
  // In Arabic the service's Latin estimate keeps its own order; an Arabic one stands as sent.
  EXPECT_EQ(customerOrderFoodOrEtaText(orderFrom(R"({"eta": "30-45 min"})"), true).value_or(""),
            QStringLiteral("\u206630-45 min\u2069"));
  // U+2066 and U+2069 open and close a left-to-right isolate. Without them, right-to-left layout
  // could show the range with its numbers swapped. The page has to add them just as the list does.
  EXPECT_EQ(customerOrderPageEtaText(orderFrom(R"({"eta": "30-45 min"})"), true).value_or(""),
            QStringLiteral("\u206630-45 min\u2069"));
  EXPECT_EQ(customerOrderFoodOrEtaText(orderFrom(R"({"eta": "30-45 دقيقة"})"), true).value_or(""), "30-45 دقيقة");

  // Groups are joined by a bullet and values within a group by a comma. Sauce has no values and
  // disappears completely, leaving no empty heading or extra bullet. The __weight__ group is shown
  // by its group_name like the others.
  const CustomerOrderItem line = CustomerOrderItem::fromJson(Json::parse(R"({"selected_options": [
      {"group_id": "size", "group_name": "Size", "values": [{"label": "Large"}]},
      {"group_id": "none", "group_name": "Sauce", "values": []},
      {"group_id": "extras", "group_name": "Extras", "values": [{"label": "Cheese"}, {"label": "Olives"}]},
      {"group_id": "__weight__", "group_name": "Weight", "values": [{"label": "1 kg"}]}]})"));
  EXPECT_EQ(customerOrderOptionsLabel(line), QString::fromUtf8("Size: Large • Extras: Cheese, Olives • Weight: 1 kg"));
}

// Decides whether a poll redraws the page, so both directions count: a missed field leaves the
// page stale, and an extra one redraws it for nothing.
TEST(CustomerOrderRules, PollWatchesTenFieldsOnly) {
  const CustomerOrderDetails shown = orderFrom(R"({"id": 5, "status": "preparing", "total": 100, "updated_at": "a"})");
  // Total goes from 100 to 180 and items and notes appear, but the status and updated_at stay
  // equal, so this doesn't count as a change.
  EXPECT_FALSE(orderSnapshotChanged(shown, orderFrom(R"({"id": 5, "status": "preparing", "total": 180, "updated_at": "a",
                                                        "items": [{"product_id": 1, "qty": 2}], "notes": "x"})")));
  // The stamps are single letters, not dates, so a difference between them has to be noticed
  // without their being readable as times.
  for (const char* changed :
       {R"({"status": "confirmed", "updated_at": "a"})", R"({"status": "preparing", "updated_at": "b"})",
        R"({"status": "preparing", "updated_at": "a", "prep_ready_at": "2026-01-05T13:04:00Z"})",
        R"({"status": "preparing", "updated_at": "a", "payment_status": "paid"})",
        R"({"status": "preparing", "updated_at": "a", "can_customer_confirm_pickup": true})",
        R"({"status": "preparing", "updated_at": "a", "seller_edited_at": "c"})",
        R"({"status": "preparing", "updated_at": "a", "delivery_delivered_at": "d"})"}) {
    SCOPED_TRACE(changed);
    EXPECT_TRUE(orderSnapshotChanged(shown, orderFrom(changed)));
  }
}

TEST(CustomerOrderRules, ActionsAreOfferedByStatusPaymentAndReadyTime) {
  // A fixed time passed in as an argument, so the rows with a ready time give the same result
  // whenever the test runs.
  const QDateTime now = QDateTime::fromString("2026-01-05T13:00:00Z", Qt::ISODate);
  struct Case {
    const char* order;
    // Offered for pending and awaiting_payment; the rows with later statuses refuse it.
    bool cancel;
    // Needs a delivered card order that isn't paid yet: payment_status "pending" passes and "paid"
    // does not.
    bool pay;
    // Without a ready time a waiting pickup can be confirmed. With one, the time must have come:
    // at 13:00 a ready time of 12:59 passes and 13:30 does not. A time that can't be read refuses
    // rather than counting as absent. The can_customer_confirm_pickup flag allows it even while
    // preparing.
    bool pickup;
    // Off for pickups and for seller_managed orders without a delivery_id; the last row has the id
    // 4 and gets tracking back.
    bool tracking;
  } cases[] = {
      {R"({"status": " Pending "})", true, false, false, true},
      {R"({"status": "awaiting_payment"})", true, false, false, true},
      {R"({"status": "delivered", "payment_method": "Card", "payment_status": "pending"})", false, true, false, true},
      {R"({"status": "delivered", "payment_method": "card", "payment_status": "paid"})", false, false, false, true},
      {R"({"status": "assigned_to_delivery", "fulfillment_type": "pickup"})", false, false, true, false},
      {R"({"status": "assigned_to_delivery", "fulfillment_type": "pickup", "prep_ready_at": "2026-01-05T13:30:00Z"})", false,
       false, false, false},
      {R"({"status": "assigned_to_delivery", "fulfillment_type": "pickup", "prep_ready_at": "2026-01-05T12:59:00Z"})", false,
       false, true, false},
      {R"({"status": "assigned_to_delivery", "fulfillment_type": "pickup", "prep_ready_at": "later"})", false, false, false,
       false},
      {R"({"status": "preparing", "can_customer_confirm_pickup": true, "delivery_management_mode": "seller_managed"})", false,
       false, true, false},
      {R"({"status": "preparing", "delivery_management_mode": "seller_managed", "delivery_id": 4})", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    const CustomerOrderDetails order = orderFrom(c.order);
    EXPECT_EQ(canCancelOrder(order), c.cancel);
    EXPECT_EQ(canPayRemaining(order), c.pay);
    EXPECT_EQ(canConfirmPickup(order, now), c.pickup);
    EXPECT_EQ(orderTrackingAvailable(order), c.tracking);
  }
}

// The submissions are compared as a whole vector, so their order is part of the rule: order,
// seller, delivery, then products as they first appear in the items.
TEST(CustomerOrderRules, OneReviewPerProductAndDeliveryOnlyWithACourier) {
  using Kind = OrderReviewSubmission::Kind;
  const CustomerOrderDetails order = orderFrom(R"({"items": [{"product_id": 7, "name": "Pizza", "qty": 1},
      {"product_id": 8, "name": "Juice", "qty": 2}, {"product_id": 7, "name": "Pizza", "qty": 1}]})");
  OrderReviewInputs inputs;
  inputs.deliveryRating = 5;  // no platform courier: neither offered nor sent
  // A delivery rating alone is no selection here, because the order has no delivery id. Otherwise
  // saving would be offered with nothing to send.
  EXPECT_FALSE(hasAnyReviewSelection(order, inputs));
  // A rating of 0 means not rated, so product 8 is left out of the submissions below.
  inputs.productRatings = {{7, 4}, {8, 0}};
  inputs.productComments = {{7, "  tasty  "}};
  EXPECT_TRUE(hasAnyReviewSelection(order, inputs));
  // Product 7 is on two lines but appears once, with its comment trimmed.
  EXPECT_EQ(orderReviewSubmissions(order, inputs), (std::vector<OrderReviewSubmission>{{Kind::product, 7, 4, "tasty"}}));

  CustomerOrderDetails delivered = order;
  // Giving the order a delivery id is enough to let through the delivery rating of 5 that was
  // ignored above.
  delivered.deliveryId = 3;
  inputs.orderRating = 5;
  inputs.orderComment = " ok ";
  inputs.sellerRating = 2;
  // Replaces the 0 stored earlier, so product 8 now counts as rated.
  inputs.productRatings.insert(8, 3);
  // The second value is the product id and stays 0 for the other kinds. A rating without a comment
  // is sent with an empty one.
  EXPECT_EQ(orderReviewSubmissions(delivered, inputs),
            (std::vector<OrderReviewSubmission>{{Kind::order, 0, 5, "ok"},
                                                {Kind::seller, 0, 2, ""},
                                                {Kind::delivery, 0, 5, ""},
                                                {Kind::product, 7, 4, "tasty"},
                                                {Kind::product, 8, 3, ""}}));
}

// Pins the summary line by line. The status reads "Out for delivery" because the store's own
// driver is named. The missing address and payment status become a dash, and a fee of 0 reads as
// free delivery. Item prices are plain numbers with one decimal, 60.0, unlike the formatted
// totals.
TEST(CustomerOrderRules, TicketMessageSummarisesTheOrder) {
  const CustomerOrderDetails order = orderFrom(R"({"id": 41, "status": "picked_up", "fulfillment_type": "delivery",
      "delivery_management_mode": "seller_managed", "driver_name": "Sami", "placed_at": "2026-01-05T13:04:00Z",
      "seller": "Kivo Market", "payment_method": "cash", "subtotal": 120, "delivery_fee": 0, "customer_total": 120,
      "items": [{"product_id": 1, "name": "Rice", "qty": 2, "price": 60,
                 "selected_options": [{"group_id": "__weight__", "group_name": "Weight", "values": [{"label": "1 kg"}]}]}]})");
  EXPECT_EQ(orderTicketMessage(order, false),
            QString::fromUtf8("Order: #41\nStatus: Out for delivery\nPlaced: 2026-01-05T13:04:00Z\nSeller: Kivo Market\n"
                              "Delivery: Sami\nAddress: —\nPayment: cash (—)\nSubtotal: EGP 120.00\n"
                              "Delivery fee: Free delivery\nTotal: EGP 120.00\n\nItems:\n- Rice x2 @ 60.0 [Weight: 1 kg]"));
}

}  // namespace
}  // namespace kivo
