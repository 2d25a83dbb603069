#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kivo {

// One action the activity logs can be filtered by.
struct SellerActivityFilterAction {
  QString key;    // sent as the action filter
  QString label;  // shown

  static SellerActivityFilterAction fromJson(const Json& json);
  bool operator==(const SellerActivityFilterAction&) const = default;
};

// The filter choices the service offers with an activity log (the store's and the staff's).
struct SellerActivityLogFilters {
  std::vector<SellerActivityFilterAction> actions;
  QStringList actors;  // the text form of each entry, so a null actor reads "null"

  static SellerActivityLogFilters fromJson(const Json& json);
  bool operator==(const SellerActivityLogFilters&) const = default;
};

}  // namespace kivo
