#pragma once

// The seller portal operations that answer with one order. Internal to the data folder.

#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/seller/seller_order.h"

namespace kivo::seller_portal {

// The order under the reply's "order" key (an empty object when it is missing or not one).
inline SellerOrder orderOf(const Json& data) {
  return SellerOrder::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "order")));
}

}  // namespace kivo::seller_portal
