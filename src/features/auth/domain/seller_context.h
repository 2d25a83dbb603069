#pragma once

#include "core/utils/json.h"

#include <QMap>
#include <QString>

namespace kivo {

// The store a staff member (or owner) works for: ownership and the sections granted to staff.
struct SellerContext {
  bool isOwner = false;
  // Seller section key ("can_pos", "can_orders", ...) -> granted. Keys are kept as the service
  // sends them.
  QMap<QString, bool> permissions{};

  // "is_owner" and each permission are true only when exactly the JSON value true. A
  // "permissions" value that is not an object throws json::JsonReadError.
  static SellerContext fromJson(const Json& json);
  bool operator==(const SellerContext&) const = default;
};

}  // namespace kivo
