#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo {

// One chosen value of an option group on an order line.
struct SelectedProductOptionValue {
  QString id;
  QString label;
  double priceDelta = 0.0;
  std::int64_t quantity = 1;  // at least 1

  static SelectedProductOptionValue fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const SelectedProductOptionValue&) const = default;
};

// An option group as chosen on an order line: the group and the values the customer picked.
struct SelectedProductOptionGroup {
  QString groupId;
  QString groupName;
  QString selectionType = QStringLiteral("single");
  QString pricingMode = QStringLiteral("delta");  // "delta" or "absolute"
  std::vector<SelectedProductOptionValue> values;
  double priceDeltaTotal = 0.0;

  // Never fails: missing or malformed values take the defaults above.
  static SelectedProductOptionGroup fromJson(const Json& json);
  // {"groupId", "groupName", "selectionType", "pricingMode", "priceDeltaTotal", "values"}.
  Json toJson() const;
  bool operator==(const SelectedProductOptionGroup&) const = default;
};

// A text that is UTF-8 mistakenly decoded as Latin-1 ("Ø¬Ø¨Ù†Ø©"), decoded again; any other text
// unchanged.
QString repairMisdecodedUtf8(const QString& text);

}  // namespace kivo
