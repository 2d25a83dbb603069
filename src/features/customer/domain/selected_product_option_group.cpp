#include "features/customer/domain/selected_product_option_group.h"

#include "core/utils/json_read.h"

#include <QStringDecoder>

#include <algorithm>

namespace kivo {

namespace {

// A number, or a numeric text after trimming; 0 otherwise.
double readNumberOrNumericText(const Json* value) {
  if (!value) return 0.0;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) return json::parseDecimalNumber(QString::fromStdString(value->get<std::string>())).value_or(0.0);
  return 0.0;
}

QString textOf(const Json* value) { return value ? json::toText(*value) : QString(); }

}  // namespace

QString repairMisdecodedUtf8(const QString& text) {
  bool hasHighByte = false;
  for (const QChar c : text) {
    if (c.unicode() > 0xFF) return text;  // real Unicode text, not bytes seen as Latin-1
    if (c.unicode() >= 0x80) hasHighByte = true;
  }
  if (!hasHighByte) return text;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder.decode(text.toLatin1());
  if (decoder.hasError()) return text;
  return decoded;
}

SelectedProductOptionValue SelectedProductOptionValue::fromJson(const Json& json) {
  SelectedProductOptionValue value;
  value.id = textOf(json::findAny(json, {"id", "valueId", "value_id"}));
  value.label = repairMisdecodedUtf8(textOf(json::findAny(json, {"label", "name"})).trimmed());
  value.priceDelta = readNumberOrNumericText(json::findAny(json, {"priceDelta", "price_delta"}));
  const Json* quantity = json::findAny(json, {"quantity", "qty"});
  value.quantity = std::max<std::int64_t>(1, quantity ? json::toIntLenient(*quantity) : 0);
  return value;
}

Json SelectedProductOptionValue::toJson() const {
  return Json{{"id", id.toStdString()},
              {"label", label.toStdString()},
              {"priceDelta", priceDelta},
              {"quantity", quantity}};
}

SelectedProductOptionGroup SelectedProductOptionGroup::fromJson(const Json& json) {
  SelectedProductOptionGroup group;
  group.groupId = textOf(json::findAny(json, {"groupId", "group_id"}));
  group.groupName = repairMisdecodedUtf8(textOf(json::findAny(json, {"groupName", "group_name", "name"})).trimmed());
  if (const Json* type = json::findAny(json, {"selectionType", "selection_type"})) group.selectionType = json::toText(*type);
  if (textOf(json::findAny(json, {"pricingMode", "pricing_mode"})) == QLatin1String("absolute")) {
    group.pricingMode = QStringLiteral("absolute");
  }
  if (const Json* values = json::findAny(json, {"values", "selectedValues", "selected_values"});
      values && values->is_array()) {
    for (const Json& element : *values) {
      if (element.is_object()) group.values.push_back(SelectedProductOptionValue::fromJson(element));
    }
  }
  group.priceDeltaTotal = readNumberOrNumericText(json::findAny(json, {"priceDeltaTotal", "price_delta_total"}));
  return group;
}

Json SelectedProductOptionGroup::toJson() const {
  Json list = Json::array();
  for (const SelectedProductOptionValue& value : values) list.push_back(value.toJson());
  return Json{{"groupId", groupId.toStdString()},
              {"groupName", groupName.toStdString()},
              {"selectionType", selectionType.toStdString()},
              {"pricingMode", pricingMode.toStdString()},
              {"priceDeltaTotal", priceDeltaTotal},
              {"values", std::move(list)}};
}

}  // namespace kivo
