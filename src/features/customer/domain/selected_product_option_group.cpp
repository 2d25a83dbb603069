/*
 * Converts the option choices of a line between JSON and value types. readSelectedOptions finds
 * the list on a line and hands its object entries to the group reader, which hands the objects in
 * its own list to the value reader. Reading accepts alternative key spellings and falls back to
 * defaults, while writing emits one fixed set of camelCase keys, so a round trip evens out the
 * spelling.
 */
#include "features/customer/domain/selected_product_option_group.h"

#include "core/utils/json_read.h"

namespace kivo {

namespace {

QString textOf(const Json* value) { return value ? json::toText(*value) : QString(); }

double doubleOf(const Json* value) { return value ? json::toDoubleLenient(*value) : 0.0; }

}  // namespace

SelectedProductOptionValue SelectedProductOptionValue::fromJson(const Json& json) {
  SelectedProductOptionValue value;
  value.id = textOf(json::find(json, "id"));
  value.label = repairMisdecodedUtf8(textOf(json::findAny(json, {"label", "name", "valueLabel", "value_label"})));
  value.priceDelta = doubleOf(json::findAny(json, {"priceDelta", "price_delta", "delta"}));
  const Json* quantity = json::findAny(json, {"quantity", "qty", "count"});
  // Truncation comes before the check: 2.9 gives 2, while 0.5 becomes 0 and then 1, as do missing,
  // zero and negative counts.
  const std::int64_t count = quantity ? json::toIntTruncating(*quantity) : 0;
  value.quantity = count > 0 ? count : 1;
  return value;
}

Json SelectedProductOptionValue::toJson() const {
  Json out = Json::object();
  out["id"] = id.toStdString();
  out["label"] = label.toStdString();
  out["priceDelta"] = priceDelta;
  out["quantity"] = quantity;
  return out;
}

SelectedProductOptionGroup SelectedProductOptionGroup::fromJson(const Json& json) {
  SelectedProductOptionGroup group;
  // Entries that are not objects are skipped, so the result can be shorter than the received list.
  if (const Json* values = json::findAny(json, {"values", "selectedValues", "selected_values"});
      values && values->is_array()) {
    for (const Json& element : *values) {
      if (element.is_object()) group.values.push_back(SelectedProductOptionValue::fromJson(element));
    }
  }
  group.groupId = textOf(json::findAny(json, {"groupId", "group_id"}));
  group.groupName = repairMisdecodedUtf8(textOf(json::findAny(json, {"groupName", "group_name", "name"})));
  // "single" gives way whenever the key is present, with no check against known types.
  if (const Json* type = json::findAny(json, {"selectionType", "selection_type"})) group.selectionType = json::toText(*type);
  // Only the exact text "absolute" changes the mode; other casing or a missing key keeps "delta".
  if (textOf(json::findAny(json, {"pricingMode", "pricing_mode"})) == QLatin1String("absolute")) {
    group.pricingMode = QStringLiteral("absolute");
  }
  // Read as sent, not summed from the values, so the two can differ.
  group.priceDeltaTotal = doubleOf(json::findAny(json, {"priceDeltaTotal", "price_delta_total"}));
  return group;
}

Json SelectedProductOptionGroup::toJson() const {
  Json list = Json::array();
  for (const SelectedProductOptionValue& value : values) list.push_back(value.toJson());
  Json out = Json::object();
  out["groupId"] = groupId.toStdString();
  out["groupName"] = groupName.toStdString();
  out["selectionType"] = selectionType.toStdString();
  out["pricingMode"] = pricingMode.toStdString();
  out["priceDeltaTotal"] = priceDeltaTotal;
  out["values"] = std::move(list);
  return out;
}

std::vector<SelectedProductOptionGroup> readSelectedOptions(const Json& line) {
  std::vector<SelectedProductOptionGroup> groups;
  // A missing list and a malformed one both give an empty result, so callers cannot tell them
  // apart.
  if (const Json* options = json::findAny(line, {"selected_options", "selectedOptions"}); options && options->is_array()) {
    for (const Json& group : *options) {
      if (group.is_object()) groups.push_back(SelectedProductOptionGroup::fromJson(group));
    }
  }
  return groups;
}

}  // namespace kivo
