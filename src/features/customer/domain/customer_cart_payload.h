#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/group_order_info.h"
#include "features/customer/domain/selected_product_option_group.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One line of a cart or a group-order room.
struct CustomerCartItem {
  QString id;  // the line id of the update and delete paths
  std::int64_t productId = 0;
  std::int64_t sellerId = 0;
  QString sellerName;
  QString name;
  double price = 0.0;
  std::optional<double> originalPrice;
  std::int64_t qty = 0;
  bool sellerPickupAvailable = true;
  std::optional<QString> image;  // none when empty
  std::vector<SelectedProductOptionGroup> selectedOptions;
  std::optional<double> weight;
  std::optional<QString> weightUnit;
  bool isWeight = false;  // also when a weight is present
  std::optional<std::int64_t> memberId;
  std::optional<QString> memberName;
  bool isMyItem = true;
  std::optional<QString> note;

  static CustomerCartItem fromJson(const Json& json);
  bool operator==(const CustomerCartItem&) const = default;
};

// A product often bought with the cart's products.
struct CustomerCartProductSuggestion {
  QString id;
  std::int64_t productId = 0;
  QString name;
  double price = 0.0;
  std::optional<double> originalPrice;
  std::optional<QString> imageUrl;
  QString badge;    // shown in Arabic
  QString badgeEn;  // shown in English
  bool hasOptions = false;
  bool isWeight = false;

  static CustomerCartProductSuggestion fromJson(const Json& json);
  bool operator==(const CustomerCartProductSuggestion&) const = default;
};

// A promotion the service applied to the cart.
struct CustomerCartAppliedDeal {
  QString promotionName;
  QString label;
  double discountAmount = 0.0;

  static CustomerCartAppliedDeal fromJson(const Json& json);
  bool operator==(const CustomerCartAppliedDeal&) const = default;
};

// A deal the customer could add.
struct CustomerCartUpsellSuggestion {
  QString id;
  std::int64_t productId = 0;
  QString productName;
  double price = 0.0;
  double dealPrice = 0.0;
  QString message;
  QString badge;
  std::optional<QString> productImage;

  static CustomerCartUpsellSuggestion fromJson(const Json& json);
  bool operator==(const CustomerCartUpsellSuggestion&) const = default;
};

// The reply of every cart and group-order call. Never fails: a reply that is not an object gives
// an empty cart without a room.
struct CustomerCartPayload {
  std::vector<CustomerCartItem> items;
  double subtotal = 0.0;
  double bundleDiscount = 0.0;
  std::vector<CustomerCartUpsellSuggestion> upsellSuggestions;
  std::vector<CustomerCartAppliedDeal> appliedDeals;
  std::vector<CustomerCartProductSuggestion> frequentlyBoughtTogether;
  std::optional<GroupOrderInfo> groupOrder;

  static CustomerCartPayload fromJson(const Json& json);
  bool operator==(const CustomerCartPayload&) const = default;
};

}  // namespace kivo
