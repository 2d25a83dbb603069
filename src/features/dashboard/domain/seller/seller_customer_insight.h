#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One customer of the insights list.
struct SellerCustomerInsightItem {
  QString customerId;
  QString customer;  // the customer's name
  std::int64_t ordersCount = 0;
  double totalSpend = 0.0;
  double avgBasket = 0.0;

  static SellerCustomerInsightItem fromJson(const Json& json);
  bool operator==(const SellerCustomerInsightItem&) const = default;
};

// The customer's figures at this store. Dates stay the service's texts.
struct SellerCustomerInsightDetailsCustomer {
  QString id;
  QString name;
  QString phone;
  QString email;
  std::int64_t ordersCount = 0;
  std::int64_t deliveredCount = 0;
  std::int64_t cancelledCount = 0;
  bool repeatCustomer = false;  // only the JSON boolean true
  double totalSpend = 0.0;
  double avgBasket = 0.0;
  std::optional<double> avgPrepMinutes;
  std::optional<double> avgDeliveryMinutes;
  std::optional<double> sellerRatingAvg;
  std::optional<double> deliveryRatingAvg;
  std::optional<double> orderRatingAvg;
  QString firstOrderAt;
  QString lastOrderAt;

  static SellerCustomerInsightDetailsCustomer fromJson(const Json& json);
  bool operator==(const SellerCustomerInsightDetailsCustomer&) const = default;
};

// One order of that customer at this store.
struct SellerCustomerInsightOrder {
  QString id;
  QString displayId;
  QString status;  // as sent, not normalised
  double total = 0.0;
  std::int64_t itemsCount = 0;
  QString driver;
  QString placedAt;
  QString deliveredAt;
  std::optional<double> prepMinutes;
  std::optional<double> deliveryMinutes;
  std::optional<std::int64_t> sellerRating;
  QString sellerComment;
  std::optional<std::int64_t> deliveryRating;
  QString deliveryComment;
  std::optional<std::int64_t> orderRating;
  QString orderComment;

  static SellerCustomerInsightOrder fromJson(const Json& json);
  bool operator==(const SellerCustomerInsightOrder&) const = default;
};

struct SellerCustomerInsightDetails {
  SellerCustomerInsightDetailsCustomer customer;
  std::vector<SellerCustomerInsightOrder> orders;

  static SellerCustomerInsightDetails fromJson(const Json& json);
  bool operator==(const SellerCustomerInsightDetails&) const = default;
};

// A reply the seller keeps for answering reviews.
struct SellerSavedReplyItem {
  QString id;
  QString title;
  QString body;

  static SellerSavedReplyItem fromJson(const Json& json);
  bool operator==(const SellerSavedReplyItem&) const = default;
};

}  // namespace kivo
