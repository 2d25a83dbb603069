#pragma once

#include "core/network/paging.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_activity_log_filters.h"

#include <QString>

#include <vector>

namespace kivo {

// One entry of the store's activity log.
struct SellerActivityLogItem {
  QString time;
  QString action;
  QString actor;
  QString detail;
  QString actionKey;  // read from the camelCase "actionKey"

  static SellerActivityLogItem fromJson(const Json& json);
  bool operator==(const SellerActivityLogItem&) const = default;
};

// One page of the store's activity log with its filter choices.
struct SellerActivityLogPayload {
  std::vector<SellerActivityLogItem> logs;
  ApiPagination pagination;
  SellerActivityLogFilters filters;

  static SellerActivityLogPayload fromJson(const Json& json);
  bool operator==(const SellerActivityLogPayload&) const = default;
};

}  // namespace kivo
