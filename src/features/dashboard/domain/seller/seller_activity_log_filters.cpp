/*
 * Builds the filter choices of an activity log from JSON. Actions are read as records and actors
 * as plain texts, so an unusable actors value leaves the actions untouched.
 */
#include "features/dashboard/domain/seller/seller_activity_log_filters.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerActivityFilterAction SellerActivityFilterAction::fromJson(const Json& json) {
  return SellerActivityFilterAction{.key = json::readText(json, "key"), .label = json::readText(json, "label")};
}

SellerActivityLogFilters SellerActivityLogFilters::fromJson(const Json& json) {
  SellerActivityLogFilters filters;
  filters.actions = seller_json::recordList<SellerActivityFilterAction>(json, "actions");
  // Anything but an array leaves the actors empty. Order and duplicates are kept, so ["a", null,
  // "a"] gives "a", "null", "a".
  if (const Json& actors = seller_json::at(json, "actors"); actors.is_array()) {
    for (const Json& actor : actors) filters.actors.append(actor.is_null() ? QStringLiteral("null") : json::toText(actor));
  }
  return filters;
}

}  // namespace kivo
