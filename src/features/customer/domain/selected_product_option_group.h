#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/catalog_text.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One chosen value of an option group on a cart, order or point-of-sale line.
struct SelectedProductOptionValue {
  QString id;
  QString label;
  double priceDelta = 0.0;
  std::int64_t quantity = 1;  // at least 1

  // Never fails: the id from "id" only, the label from "label", "name", "valueLabel" or
  // "value_label" (repaired), the price change from "priceDelta", "price_delta" or "delta", the
  // quantity from "quantity", "qty" or "count" (truncated; 1 unless above 0).
  static SelectedProductOptionValue fromJson(const Json& json);
  // {"id", "label", "priceDelta", "quantity"}.
  Json toJson() const;
  bool operator==(const SelectedProductOptionValue&) const = default;
};

// An option group as chosen on a line: the group and the values the customer picked.
struct SelectedProductOptionGroup {
  QString groupId;
  QString groupName;
  QString selectionType = QStringLiteral("single");  // as received; other texts stay
  QString pricingMode = QStringLiteral("delta");     // "delta" or "absolute"
  std::vector<SelectedProductOptionValue> values;
  double priceDeltaTotal = 0.0;

  // Never fails: missing or malformed values take the defaults above; camelCase and snake_case
  // keys are both read.
  static SelectedProductOptionGroup fromJson(const Json& json);
  // {"groupId", "groupName", "selectionType", "pricingMode", "priceDeltaTotal", "values"}.
  Json toJson() const;
  bool operator==(const SelectedProductOptionGroup&) const = default;
};

// The chosen groups of a line: "selected_options", else "selectedOptions", when a list; only its
// object entries are read.
std::vector<SelectedProductOptionGroup> readSelectedOptions(const Json& line);

}  // namespace kivo
