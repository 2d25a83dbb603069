/*
 * Turns an activity log response into a page of entries with its paging data and filter choices.
 * The payload reader hands each nested part to the reader of that part's own type, so a change to
 * the filter keys stays out of this code.
 */
#include "features/dashboard/domain/seller/seller_activity_log_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerActivityLogItem SellerActivityLogItem::fromJson(const Json& json) {
  return SellerActivityLogItem{
      .time = json::readText(json, "time"),
      .action = json::readText(json, "action"),
      .actor = json::readText(json, "actor"),
      .detail = json::readText(json, "detail"),
      .actionKey = json::readText(json, "actionKey"),
  };
}

SellerActivityLogPayload SellerActivityLogPayload::fromJson(const Json& json) {
  // Designated initialisers must follow the order in which the header declares the fields.
  return SellerActivityLogPayload{
      .logs = seller_json::recordList<SellerActivityLogItem>(json, "logs"),
      .pagination = ApiPagination::fromJson(seller_json::asMap(seller_json::at(json, "pagination"))),
      .filters = SellerActivityLogFilters::fromJson(seller_json::asMap(seller_json::at(json, "filters"))),
  };
}

}  // namespace kivo
