/*
 * Reads what a seller sees about customers: the rows of the insights list, the details of one
 * customer with their orders, and saved replies. The details reader combines a customer record and
 * an order list from the same response, while list rows and replies are read on their own.
 * Measures that may be unknown are optional, whereas counts and money are plain numbers.
 */
#include "features/dashboard/domain/seller/seller_customer_insight.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

using seller_json::at;

}  // namespace

SellerCustomerInsightItem SellerCustomerInsightItem::fromJson(const Json& json) {
  // The average basket is the value sent, not totalSpend divided by ordersCount, so the three
  // figures need not agree exactly.
  return SellerCustomerInsightItem{
      .customerId = json::readText(json, "customer_id"),
      .customer = json::readText(json, "customer"),
      .ordersCount = seller_json::asInt(at(json, "orders_count")),
      .totalSpend = seller_json::asDouble(at(json, "total_spend")),
      .avgBasket = seller_json::asDouble(at(json, "avg_basket")),
  };
}

SellerCustomerInsightDetailsCustomer SellerCustomerInsightDetailsCustomer::fromJson(const Json& json) {
  // Averages use the nullable reader so that "no rating yet" or "no timing yet" stays apart from a
  // real 0. The order counts and sums have no such state. The repeat flag is read from its own key
  // and not inferred from ordersCount, so a customer with 5 orders and no flag is not marked as
  // repeat.
  return SellerCustomerInsightDetailsCustomer{
      .id = json::readText(json, "id"),
      .name = json::readText(json, "name"),
      .phone = json::readText(json, "phone"),
      .email = json::readText(json, "email"),
      .ordersCount = seller_json::asInt(at(json, "orders_count")),
      .deliveredCount = seller_json::asInt(at(json, "delivered_count")),
      .cancelledCount = seller_json::asInt(at(json, "cancelled_count")),
      .repeatCustomer = json::readBoolExactTrue(json, "repeat_customer"),
      .totalSpend = seller_json::asDouble(at(json, "total_spend")),
      .avgBasket = seller_json::asDouble(at(json, "avg_basket")),
      .avgPrepMinutes = seller_json::nullableDouble(at(json, "avg_prep_minutes")),
      .avgDeliveryMinutes = seller_json::nullableDouble(at(json, "avg_delivery_minutes")),
      .sellerRatingAvg = seller_json::nullableDouble(at(json, "seller_rating_avg")),
      .deliveryRatingAvg = seller_json::nullableDouble(at(json, "delivery_rating_avg")),
      .orderRatingAvg = seller_json::nullableDouble(at(json, "order_rating_avg")),
      .firstOrderAt = json::readText(json, "first_order_at"),
      .lastOrderAt = json::readText(json, "last_order_at"),
  };
}

SellerCustomerInsightOrder SellerCustomerInsightOrder::fromJson(const Json& json) {
  // Ratings of a single order are nullable integers, unlike the customer's averages, which are
  // nullable reals. Each rating is read apart from its comment, so an order can carry a comment
  // without a rating. Only the display id accepts two spellings; the other keys are snake_case or
  // a single word.
  return SellerCustomerInsightOrder{
      .id = json::readText(json, "id"),
      .displayId = json::toText(seller_json::firstPresent(json, {"display_id", "displayId"})),
      .status = json::readText(json, "status"),
      .total = seller_json::asDouble(at(json, "total")),
      .itemsCount = seller_json::asInt(at(json, "items_count")),
      .driver = json::readText(json, "driver"),
      .placedAt = json::readText(json, "placed_at"),
      .deliveredAt = json::readText(json, "delivered_at"),
      .prepMinutes = seller_json::nullableDouble(at(json, "prep_minutes")),
      .deliveryMinutes = seller_json::nullableDouble(at(json, "delivery_minutes")),
      .sellerRating = seller_json::nullableInt(at(json, "seller_rating")),
      .sellerComment = json::readText(json, "seller_comment"),
      .deliveryRating = seller_json::nullableInt(at(json, "delivery_rating")),
      .deliveryComment = json::readText(json, "delivery_comment"),
      .orderRating = seller_json::nullableInt(at(json, "order_rating")),
      .orderComment = json::readText(json, "order_comment"),
  };
}

SellerCustomerInsightDetails SellerCustomerInsightDetails::fromJson(const Json& json) {
  // The customer's ordersCount and the size of the order list come from different keys and are not
  // matched, so the list should not be used to recompute the figures.
  return SellerCustomerInsightDetails{
      .customer = SellerCustomerInsightDetailsCustomer::fromJson(seller_json::asMap(at(json, "customer"))),
      .orders = seller_json::recordList<SellerCustomerInsightOrder>(json, "orders"),
  };
}

SellerSavedReplyItem SellerSavedReplyItem::fromJson(const Json& json) {
  // The texts are kept as sent, without trimming, so line breaks and spacing in a reply body
  // survive.
  return SellerSavedReplyItem{
      .id = json::readText(json, "id"),
      .title = json::readText(json, "title"),
      .body = json::readText(json, "body"),
  };
}

}  // namespace kivo
