/*
 * Checks how a full order and a rated order row are read from JSON whose keys may be camelCase or
 * snake_case and whose numbers may arrive as text. One realistic order exercises many fields
 * together, then tables cover single fallbacks, defaults and refusals. Two policies run side by
 * side: lenient fields turn an odd value into a default, while strict text fields throw
 * JsonReadError and so reject the whole record. Aliases are tried in a fixed order, and the rules
 * on null and on wrong kinds decide whether the search goes on.
 */
#include "features/dashboard/domain/admin/orders/admin_order_details.h"
#include "features/dashboard/domain/admin/stores/admin_rated_order_row.h"

#include "core/utils/json_read.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

// Wraps the text under the "order" key and goes through AdminOrderDetails, so an exception from a
// nested reader has to pass the outer reader as well. The tests for fallbacks and refusals rely on
// this.
AdminOrderDetailsOrder readOrder(const char* order) {
  return AdminOrderDetails::fromJson(Json{{"order", Json::parse(order)}}).order;
}

// The reply mixes key spellings, numbers sent as text, nulls and elements of the wrong kind, so
// the fields are checked in each other's presence and not in isolation.
TEST(AdminOrderDetailsReading, ARealisticOrder) {
  const AdminOrderDetailsOrder o = readOrder(R"({
    "id": "ORD-0042", "seller": "Fresh Bakery", "customerId": 88, "customer": "Mona", "phone": " 0100 ",
    "total": 150, "reward_discount_amount": 5, "delivery_fee_discount": 10, "isDeliveryCoupon": true,
    "platformFeeCustomer": "2.5", "payment_method": "cash", "items": 3.5, "status": "Preparing",
    "createdAt": "2026-03-01 12:00", "deliveredAt": null, "delivery_address": {"street": "Nile St", "city": "Cairo"},
    "driver": {"lat": 30.1, "lng": 31.2, "heading": 90}, "deliveryPhone": "0111", "delivery_id": "7",
    "prep_minutes": "15", "customerNote": null, "customer_note": null, "notes": "Ring twice",
    "cancelledById": 17, "confirmedByRole": "admin",
    "deliveryAssignment": {"office_name": "Downtown", "driverName": "Ali", "assignedAt": "10:00", "accepted_at": "10:05"},
    "audit_trail": [{"action": "confirm", "actor_name": "Sara", "details": {"from": "new"}, "created_at": "09:00"}, 3],
    "sellerLat": 95, "seller_lng": "31.25", "customerLat": "30.05", "customerLng": -180.01,
    "driverTrack": null, "track": [{"lat": 1}, 5, "x"], "deliveryFee": 20,
    "orderReview": {"rating": 4.5, "comment": "Good"}, "sellerReview": "not an object",
    "productReviews": [{"productName": "Bread", "rating": "5"}],
    "lineItems": [{"id": "L1", "name": "Bread", "qty": "2", "price": 12.5, "item_id": 9, "notes": "no salt",
                   "image": "bread.png", "selected_options": [{"groupId": "g", "values": [{"id": "v"}]}, 7]}]
  })");
  EXPECT_EQ(o.id, "ORD-0042");
  EXPECT_EQ(o.fulfillmentType, "delivery");
  EXPECT_EQ(o.customerId, "88");
  EXPECT_EQ(o.customerPhone, "0100");
  // No customer total was sent, so the order total of 150 stands in for it.
  EXPECT_EQ(o.customerTotal, 150.0);
  // The total is the sum of its parts, 5 from the reward and 10 from the delivery fee. The reason
  // names both parts joined by " + ", and the label shows a whole amount without decimals.
  EXPECT_EQ(o.totalDiscount, 15.0);
  EXPECT_EQ(o.discountReason, QString("نقاط + كوبون توصيل"));
  EXPECT_EQ(o.discountLabel, QString("خصم 15 ج.م (نقاط + كوبون توصيل)"));
  EXPECT_TRUE(o.hasDiscount());
  EXPECT_EQ(o.platformFeeCustomer, 2.5);
  EXPECT_EQ(o.paymentMethod, QString("cash"));
  // The count 3.5 is rounded to 4.
  EXPECT_EQ(o.itemsCount, 4);
  EXPECT_EQ(o.deliveredAt, std::nullopt);
  EXPECT_EQ(o.deliveryAddress, "Nile St, Cairo");
  // The driver field is a text, so an object is kept as compact JSON with its keys in the order
  // they were sent. The position is read from the same object further down.
  EXPECT_EQ(o.driver, R"({"lat":30.1,"lng":31.2,"heading":90})");
  EXPECT_EQ(o.driverPhone, "0111");
  EXPECT_EQ(o.driverId, 7);
  EXPECT_EQ(o.prepMinutes, 15);
  // Both spellings of the customer note are null, which counts as absent, so the search reaches
  // "notes".
  EXPECT_EQ(o.customerNote, QString("Ring twice"));
  EXPECT_EQ(o.cancelledById, QString("17"));
  ASSERT_TRUE(o.deliveryAssignment);
  EXPECT_EQ(o.deliveryAssignment->officeName, "Downtown");
  EXPECT_EQ(o.deliveryAssignment->driverName, "Ali");
  EXPECT_EQ(o.deliveryAssignment->assignedAt, QString("10:00"));
  // The stray 3 in the list is not dropped. It becomes an event equal to one read from an empty
  // object, which keeps the positions of the other events.
  ASSERT_EQ(o.auditTrail.size(), 2u);
  EXPECT_EQ(o.auditTrail[0].actorName, "Sara");
  EXPECT_EQ(o.auditTrail[0].details, Json::parse(R"({"from": "new"})"));
  EXPECT_EQ(o.auditTrail[0].createdAt, QString("09:00"));
  EXPECT_EQ(o.auditTrail[1], AdminOrderAuditEvent::fromJson(Json::object()));
  // Coordinates are checked one by one: 95 lies beyond 90 degrees and -180.01 beyond -180, so each
  // of these is absent while the other half of its pair survives.
  EXPECT_EQ(o.sellerLat, std::nullopt);
  EXPECT_EQ(o.sellerLng, 31.25);
  EXPECT_EQ(o.customerLat, 30.05);
  EXPECT_EQ(o.customerLng, std::nullopt);
  // The order has no driver position keys of its own, so these three come from the driver object.
  EXPECT_EQ(o.driverLat, 30.1);
  EXPECT_EQ(o.driverLng, 31.2);
  EXPECT_EQ(o.driverHeading, 90.0);
  EXPECT_EQ(o.driverPhase, std::nullopt);
  // A null driverTrack passes the search on to "track". Here the elements 5 and "x" are dropped,
  // unlike in the audit trail and the selected options.
  EXPECT_EQ(o.driverTrack, std::vector<Json>{Json::parse(R"({"lat": 1})")});
  EXPECT_EQ(o.deliveryFee, 20.0);
  ASSERT_TRUE(o.orderReview);
  EXPECT_EQ(o.orderReview->rating, 5);
  EXPECT_EQ(o.orderReview->comment, QString("Good"));
  // A review that is a text counts as no review and does not refuse the order.
  EXPECT_FALSE(o.sellerReview);
  ASSERT_EQ(o.productReviews.size(), 1u);
  EXPECT_EQ(o.productReviews[0].productName, "Bread");
  EXPECT_EQ(o.productReviews[0].rating, 5);
  ASSERT_EQ(o.lineItems.size(), 1u);
  const AdminOrderLineItemWithImage& line = o.lineItems[0];
  EXPECT_EQ(line.qty, 2);
  EXPECT_EQ(line.price, 12.5);
  EXPECT_EQ(line.itemId, 9);
  EXPECT_EQ(line.productId, std::nullopt);
  EXPECT_EQ(line.notes, QString("no salt"));
  // The element 7 is kept as an empty option group, so two entries remain.
  ASSERT_EQ(line.selectedOptions.size(), 2u);
  EXPECT_EQ(line.selectedOptions[0].groupId, "g");
  EXPECT_EQ(line.selectedOptions[1], SelectedProductOptionGroup::fromJson(Json::object()));
}

// Each row carries its own predicate because the rows look at different fields; a failure
// therefore prints just the row name.
TEST(AdminOrderDetailsReading, FallbacksAndDefaults) {
  struct Case {
    const char* name;
    const char* order;
    std::function<bool(const AdminOrderDetailsOrder&)> holds;
  };
  // For the driver position a key that is present settles the source before the range is checked.
  // An own latitude of 91 is thus absent even though the driver object offers 30.
  const Case cases[] = {
      {"defaults", "{}",
       [](const auto& o) {
         // A missing latitude stays absent, but a missing heading reads as 0, so callers cannot
         // tell it from a real heading of 0.
         return o.fulfillmentType == "delivery" && o.id.isEmpty() && o.total == 0 && !o.discountLabel && !o.discountReason &&
                !o.driverLat && o.driverHeading == 0 && o.driverTrack.empty() && !o.deliveryAssignment && o.lineItems.empty();
       }},
      {"own driver keys win over the driver object", R"({"driver_lat": 29.9, "driverHeading": null, "driver_heading": "45",
          "driver": {"lat": 30.1, "heading": 90, "phase": "to_customer", "updated_at": 1700000000}})",
       [](const auto& o) {
         // The null driverHeading leads to driver_heading, whose "45" is used before the 90 of the
         // driver object. The phase and the update time have no key of their own here and come
         // from that object.
         return o.driverLat == 29.9 && o.driverHeading == 45.0 && o.driverPhase == QString("to_customer") &&
                o.driverLocationUpdatedAt == QString("1700000000");
       }},
      {"an out-of-range own latitude does not fall back", R"({"driverLat": 91, "driver": {"lat": 30}})",
       [](const auto& o) { return !o.driverLat; }},
      {"a driver text has no position", R"({"driver": "Ali"})", [](const auto& o) { return o.driver == "Ali" && !o.driverLat; }},
      {"no list under any track key", R"({"driverTrack": {"lat": 1}, "track": "x"})", [](const auto& o) { return o.driverTrack.empty(); }},
      {"the first track key with a list", R"({"driver_track": [{"a": 1}], "track": [{"b": 2}]})",
       [](const auto& o) { return o.driverTrack == std::vector<Json>{Json{{"a", 1}}}; }},
      {"customer total from its own key", R"({"total": 150, "customerTotal": 140})", [](const auto& o) { return o.customerTotal == 140.0; }},
      {"a given reason is kept", R"({"total_discount": 12.5, "discount_reason": " Welcome "})",
       [](const auto& o) {
         // A given reason is trimmed and replaces the composed one. The amount 12.5 is not whole,
         // so the label shows two decimals.
         return o.discountReason == QString("Welcome") && o.discountLabel == QString("خصم 12.50 ج.م (Welcome)");
       }},
      {"cancelled by the third key", R"({"cancelledBy": null, "cancelled_by_name": "Sara"})",
       [](const auto& o) { return o.cancelledBy == QString("Sara"); }},
      {"delivered at has no snake-case alias", R"({"delivered_at": "x"})", [](const auto& o) { return !o.deliveredAt; }},
      {"strict texts are not trimmed", R"({"paymentStatus": " paid "})", [](const auto& o) { return o.paymentStatus == QString(" paid "); }},
      {"an assignment that is not an object", R"({"deliveryAssignment": "x"})", [](const auto& o) { return !o.deliveryAssignment; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(readOrder(c.order))) << c.name;
  // A reply that is not an object, or an order that is a text, reads the same as an empty order
  // and does not throw.
  EXPECT_EQ(AdminOrderDetails::fromJson(Json::array()).order, readOrder("{}"));
  EXPECT_EQ(AdminOrderDetails::fromJson(Json{{"order", "x"}}).order, readOrder("{}"));
}

// One wrong kind is enough, even deep inside a review, a line item or the assignment. A text under
// driverTrack refuses the order although "track" holds a usable list, whereas an object there is
// passed over in the fallback table.
TEST(AdminOrderDetailsReading, AWrongKindUnderAStrictKeyRefusesTheWholeOrder) {
  const char* refused[] = {
      R"({"cancelledBy": 17})",
      R"({"paymentMethod": 5})",
      R"({"paymentMethod": null, "payment_method": true})",
      R"({"cancelReason": {}})",
      R"({"customerNote": null, "notes": 3})",
      R"({"confirmedByRole": 1})",
      R"({"deletedByRole": null, "deleted_by_role": []})",
      R"({"sellerLocationLabel": 4})",
      R"({"deliveryAssignment": {"acceptedAt": 5}})",
      R"({"deliveryAssignment": {"delivered_at": {}}})",
      R"({"deliveryAssignment": {"notes": 1}})",
      R"({"auditTrail": [{"createdAt": 1}]})",
      R"({"sellerReview": {"comment": 5}})",
      R"({"productReviews": [{"repliedAt": false}]})",
      R"({"lineItems": [{"notes": 5}]})",
      R"({"driverTrack": "x", "track": [{"lat": 1}]})",
  };
  for (const char* order : refused) EXPECT_THROW(readOrder(order), json::JsonReadError) << order;
  // A strict key is checked only when the search reaches it: paymentMethod already gives "x", so
  // the number under payment_method does no harm. The canceller's id and the driver phase accept
  // other kinds.
  EXPECT_NO_THROW(readOrder(R"({"cancelledById": {"id": 17}, "driverPhase": 3, "paymentMethod": "x", "payment_method": 5})"));
}

// Without a ticket number one is built from the ticket id, so both 42 and "42" give "#42", while a
// number that was sent wins.
TEST(AdminRatedOrderRowReading, TicketsReviewsAndFallbacks) {
  struct Case {
    const char* name;
    const char* row;
    std::function<bool(const AdminRatedOrderRow&)> holds;
  };
  // Whether a row has a review depends on presence, not on content: a product review list holding
  // one empty object counts, but an order review sent as a list does not.
  const Case cases[] = {
      {"defaults", "{}",
       [](const auto& r) {
         // The missing customer gets an Arabic placeholder, while the seller and the driver get
         // "N/A".
         return r.customer == QString("عميل") && r.seller == "N/A" && r.driver == "N/A" && !r.ticketId && !r.ticketNumber &&
                !r.hasAnyReview();
       }},
      {"ticket number from the id", R"({"ticket_id": 42})",
       [](const auto& r) { return r.ticketId == 42 && r.ticketNumber == QString("#42"); }},
      {"ticket number from the id text", R"({"ticketId": "42"})",
       [](const auto& r) { return r.ticketId == 42 && r.ticketNumber == QString("#42"); }},
      {"a given ticket number", R"({"ticketId": 42, "ticket_number": "T-9"})", [](const auto& r) { return r.ticketNumber == QString("T-9"); }},
      {"a review given as a list", R"({"order_review": [1]})", [](const auto& r) { return !r.orderReview && !r.hasAnyReview(); }},
      {"a product review alone", R"({"product_reviews": [{}]})", [](const auto& r) { return r.hasAnyReview(); }},
      {"the snake-case review", R"({"orderReview": null, "order_review": {"rating": 3}})",
       [](const auto& r) { return r.orderReview && r.orderReview->rating == 3; }},
      {"order id and numbers", R"({"numericId": null, "orderId": "12", "average_rating": "4.5", "created_at": 5})",
       [](const auto& r) { return r.orderId == 12 && r.averageRating == 4.5 && r.createdAt == "5"; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(AdminRatedOrderRow::fromJson(Json::parse(c.row)))) << c.name;
  // Texts inside a nested review are strict too, and their failure refuses the entire row.
  EXPECT_THROW(AdminRatedOrderRow::fromJson(Json::parse(R"({"deliveryReview": {"customer": 1}})")), json::JsonReadError);
}

}  // namespace
}  // namespace kivo
