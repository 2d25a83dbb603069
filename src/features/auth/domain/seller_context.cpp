#include "features/auth/domain/seller_context.h"

#include "core/utils/json_read.h"

namespace kivo {

SellerContext SellerContext::fromJson(const Json& json) {
  SellerContext context;
  context.isOwner = json::readBoolExactTrue(json, "is_owner");
  if (const Json* permissions = json::readStrictObject(json, "permissions")) {
    for (const auto& [key, value] : permissions->items()) {
      // "1" or 1 does not grant a section: only the literal true does.
      context.permissions.insert(QString::fromStdString(key), json::isExactTrue(value));
    }
  }
  return context;
}

}  // namespace kivo
