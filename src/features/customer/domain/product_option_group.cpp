/*
 * Converts product option groups and their values from JSON and back, and writes the selections of
 * an add-to-cart. A group reads its values first, because its default maximum depends on how many
 * are kept. Several keys are accepted in camel case or snake case, but only camel case is written.
 * Unknown texts for the display style, selection type or pricing mode leave the field's default in
 * place.
 */
#include "features/customer/domain/product_option_group.h"
#include "features/customer/domain/catalog_reading.h"

#include "core/utils/json_read.h"
#include "features/customer/domain/catalog_text.h"

namespace kivo {

namespace {


// Optional ids and codes that are none or blank are left out of the output, so a blank one reads
// back as none.
bool isWritable(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

// A stock-keeping code: a text trimmed; a number in its text form (the seller's spreadsheets
// and the point of sale send numeric codes); any other kind none.
std::optional<QString> readSku(const Json& json) {
  const Json* value = json::find(json, "sku");
  if (!value || !(value->is_string() || value->is_number())) return std::nullopt;
  // A blank text gives an empty code, not none; toJson omits both.
  return json::toText(*value).trimmed();
}

}  // namespace

ProductOptionValue ProductOptionValue::fromJson(const Json& json, int index) {
  ProductOptionValue value;
  // Index 0 without an id gives "value_1".
  value.id = catalog::optionalText(json, {"id"}).value_or(QStringLiteral("value_%1").arg(index + 1));
  value.label = repairMisdecodedUtf8(json::readText(json, "label"));
  if (const Json* delta = json::findAny(json, {"priceDelta", "price_delta"})) value.priceDelta = json::toDoubleLenient(*delta);
  value.isDefault = json::readBoolExactTrue(json, "isDefault");
  value.templateValueId = catalog::optionalText(json, {"templateValueId", "template_value_id"});
  value.sku = readSku(json);
  return value;
}

Json ProductOptionValue::toJson() const {
  Json out = Json::object();
  out["id"] = id.toStdString();
  out["label"] = label.toStdString();
  out["priceDelta"] = static_cast<double>(priceDelta);
  out["isDefault"] = isDefault;
  if (isWritable(templateValueId)) out["templateValueId"] = templateValueId->toStdString();
  if (isWritable(sku)) out["sku"] = sku->toStdString();
  return out;
}

ProductOptionGroup ProductOptionGroup::fromJson(const Json& json, int index) {
  ProductOptionGroup group;
  if (const Json* values = json::find(json, "values"); values && values->is_array()) {
    int position = 0;
    for (const Json& entry : *values) {
      if (entry.is_object()) {
        // The position is the one in the raw list: in a list of an object, a number and an object
        // without an id, the last gets "value_3".
        ProductOptionValue value = ProductOptionValue::fromJson(entry, position);
        // Dropped only after its position was used, so a blank label does not shift the fallback
        // ids of later values.
        if (!value.label.trimmed().isEmpty()) group.values.push_back(std::move(value));
      }
      ++position;
    }
  }
  // Only the exact text "multiple" changes the default; any other text leaves the group "single".
  if (json::readText(json, "selectionType") == QLatin1String("multiple")) {
    group.selectionType = QStringLiteral("multiple");
  }
  if (json::readText(json, "pricingMode") == QLatin1String("absolute")) {
    group.pricingMode = QStringLiteral("absolute");
  }
  if (const Json* min = json::find(json, "minSelect")) group.minSelect = json::toIntTruncating(*min);
  // Must follow the reading of the values and the selection type. A "multiple" group with 4 kept
  // values defaults to 4, a "single" one to 1; values dropped for a blank label do not count.
  const std::int64_t defaultMax =
      group.selectionType == QLatin1String("multiple") ? static_cast<std::int64_t>(group.values.size()) : 1;
  group.maxSelect = defaultMax;
  if (const Json* max = json::find(json, "maxSelect")) {
    const std::int64_t given = json::toIntTruncating(*max);
    // A maximum below 1 means the default: with 4 kept values in a "multiple" group, 0 becomes 4
    // while 2 stays 2.
    group.maxSelect = given < 1 ? defaultMax : given;
  }
  group.id = catalog::optionalText(json, {"id"}).value_or(QStringLiteral("group_%1").arg(index + 1));
  group.name = repairMisdecodedUtf8(json::readText(json, "name"));
  // An absent key compares unequal to the text, so "chips" stays.
  if (catalog::optionalText(json, {"displayStyle", "display_style"}) == QStringLiteral("expandable_list")) {
    group.displayStyle = QStringLiteral("expandable_list");
  }
  group.required = json::readBoolExactTrue(json, "required");
  group.templateId = catalog::optionalText(json, {"templateId", "template_id"});
  group.templateGroupId = catalog::optionalText(json, {"templateGroupId", "template_group_id"});
  return group;
}

Json ProductOptionGroup::toJson() const {
  Json list = Json::array();
  // Keeps the order of the values, on which the fallback ids depend when the list is read.
  for (const ProductOptionValue& value : values) list.push_back(value.toJson());
  Json out = Json::object();
  out["id"] = id.toStdString();
  out["name"] = name.toStdString();
  out["displayStyle"] = displayStyle.toStdString();
  out["selectionType"] = selectionType.toStdString();
  out["pricingMode"] = pricingMode.toStdString();
  out["required"] = required;
  out["minSelect"] = minSelect;
  out["maxSelect"] = maxSelect;
  // The list is moved out here and must not be used afterwards.
  out["values"] = std::move(list);
  if (isWritable(templateId)) out["templateId"] = templateId->toStdString();
  if (isWritable(templateGroupId)) out["templateGroupId"] = templateGroupId->toStdString();
  return out;
}

Json CartSelectionInput::toJson() const {
  Json ids = Json::array();
  // The ids are written in the order given, without dropping blanks or duplicates; an empty
  // selection gives an empty array, not a missing key.
  for (const QString& id : valueIds) ids.push_back(id.toStdString());
  Json out = Json::object();
  out["groupId"] = groupId.toStdString();
  out["valueIds"] = std::move(ids);
  return out;
}

}  // namespace kivo
