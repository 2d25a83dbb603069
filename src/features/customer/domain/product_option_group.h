#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// One value of a product's option group with its price change. The one format of option values
// in every area: catalogue, cart, orders, point of sale and product editing.
struct ProductOptionValue {
  QString id;
  QString label;
  double priceDelta = 0.0;  // added to the unit price ("delta" group) or the unit price ("absolute")
  bool isDefault = false;
  std::optional<QString> templateValueId;  // as received, not trimmed
  std::optional<QString> sku;

  // `index` is the value's position in the raw list it came from (entries that are not objects
  // count) and only serves the fallback id "value_<index + 1>". Never fails: a text "sku" is
  // trimmed, a numeric one read as its text form, any other kind as none.
  static ProductOptionValue fromJson(const Json& json, int index);
  // {"id", "label", "priceDelta" (always a real), "isDefault"}, then "templateValueId" and "sku"
  // when not blank.
  Json toJson() const;
  bool operator==(const ProductOptionValue&) const = default;
};

// One option group of a product (sizes, extras, flavours).
struct ProductOptionGroup {
  QString id;
  QString name;
  QString displayStyle = QStringLiteral("chips");    // "chips" or "expandable_list"
  QString selectionType = QStringLiteral("single");  // "single" or "multiple"
  QString pricingMode = QStringLiteral("delta");     // "delta" or "absolute"
  bool required = false;
  std::int64_t minSelect = 0;
  std::int64_t maxSelect = 1;
  std::vector<ProductOptionValue> values;
  std::optional<QString> templateId;       // as received, not trimmed
  std::optional<QString> templateGroupId;  // as received, not trimmed

  bool usesAbsolutePricing() const { return pricingMode == QLatin1String("absolute"); }

  // `index` is the group's position in the raw list it came from (entries that are not objects
  // count) and only serves the fallback id "group_<index + 1>". Values with a blank label are
  // dropped. Never fails.
  static ProductOptionGroup fromJson(const Json& json, int index);
  // {"id", "name", "displayStyle", "selectionType", "pricingMode", "required", "minSelect",
  // "maxSelect", "values"}, then "templateId" and "templateGroupId" when not blank.
  Json toJson() const;
  bool operator==(const ProductOptionGroup&) const = default;
};

// The selection of one group sent with an add-to-cart.
struct CartSelectionInput {
  QString groupId;
  QStringList valueIds;

  // {"groupId", "valueIds"}.
  Json toJson() const;
  bool operator==(const CartSelectionInput&) const = default;
};

}  // namespace kivo
