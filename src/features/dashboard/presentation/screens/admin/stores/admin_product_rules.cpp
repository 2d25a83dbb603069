/*
 * Turns product records into the texts that the admin list and the product editor show, and turns
 * edited texts back into an update. productEditorFields fills the editor from a product; on
 * saving, checkProductEditor reads those same texts and gives either an input or an error, which
 * productEditorErrorText words in English or Arabic. The functions keep no state between calls, so
 * a caller can run them in any order.
 */
#include "features/dashboard/presentation/screens/admin/stores/admin_product_rules.h"

#include "core/utils/fixed_decimals.h"
#include "features/dashboard/domain/common/admin_json_read.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <cmath>

namespace kivo::admin {

bool productRowActive(const QString& status) { return status.trimmed().toLower() == QLatin1String("active"); }

std::int64_t productRouteId(const QString& routeId) {
  bool whole = false;
  // The whole reading comes first so that a sign survives: "-5" stays -5, where joining digits
  // would give 5.
  const qlonglong number = routeId.toLongLong(&whole);
  if (whole) return number;
  return admin_json::parseNumericId(routeId);
}

QString optionValueChipText(const ProductOptionValue& value) {
  if (value.priceDelta == 0) return value.label;
  // A fall gets no sign here because the formatted amount carries its own minus.
  const QString sign = value.priceDelta > 0 ? QStringLiteral("+") : QString();
  return value.label + QStringLiteral(" (") + sign + formatEgpCompact(value.priceDelta) + QLatin1Char(')');
}

QString prettyOptionGroupsJson(const std::vector<ProductOptionGroup>& groups) {
  Json list = Json::array();
  for (const ProductOptionGroup& group : groups) list.push_back(group.toJson());
  if (list.empty()) return QStringLiteral("[]");
  return QString::fromStdString(list.dump(2));
}

ProductEditorFields productEditorFields(const AdminProductDetailsProduct& product) {
  ProductEditorFields fields;
  fields.name = product.name;
  fields.category = product.category;
  // An absent SKU or section opens as an empty field, so after this the editor cannot tell absent
  // from empty.
  fields.sku = product.sku.value_or(QString());
  fields.section = product.section.value_or(QString());
  fields.price = formatFixedDecimals(product.price, 2);
  fields.stock = QString::number(product.stockQuantity);
  fields.description = product.description;
  fields.active = product.isActive;
  fields.requiresDeposit = product.requiresDeposit;
  fields.deposit = formatFixedDecimals(product.depositAmount, 2);
  fields.optionGroups = prettyOptionGroupsJson(product.optionGroups);
  return fields;
}

namespace {

// A real as QString reads it, kept only when finite ("inf" and "nan" read too).
std::optional<double> productEditorReal(const QString& text) {
  bool read = false;
  const double value = text.trimmed().toDouble(&read);
  if (!read || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

ProductEditorCheck checkProductEditor(const ProductEditorFields& fields) {
  ProductEditorCheck check;
  // The JSON is judged before the other fields, so when both the list and the name are bad the
  // user reads about the list.
  const Json decoded = json::parseBoundedOrDiscarded(fields.optionGroups.trimmed().toStdString());
  if (decoded.is_discarded() || !decoded.is_array()) {
    check.error = ProductEditorError::invalidOptionGroups;
    return check;
  }
  std::vector<Json> groups;
  for (const Json& element : decoded) {
    // From [1, {"name": "Size"}] just the object goes on; the 1 is dropped without an error.
    if (element.is_object()) groups.push_back(element);
  }
  const std::optional<double> price = productEditorReal(fields.price);
  bool wholeStock = false;
  // "5" reads as a stock, while "5.0" and a blank field do not and end in the unexpected error.
  const qlonglong stock = fields.stock.trimmed().toLongLong(&wholeStock);
  // A deposit that does not read counts as none; one that reads as no finite number is refused.
  bool depositRead = false;
  const double deposit = fields.deposit.trimmed().toDouble(&depositRead);
  const bool depositValid = !depositRead || (std::isfinite(deposit) && deposit >= 0);
  if (fields.name.trimmed().isEmpty() || !price || !wholeStock || !depositValid) {
    check.error = ProductEditorError::unexpected;
    return check;
  }
  AdminProductUpdateInput input;
  input.name = fields.name.trimmed();
  input.description = fields.description.trimmed();
  input.category = fields.category.trimmed();
  input.sku = fields.sku.trimmed();
  input.section = fields.section.trimmed();
  input.price = *price;
  input.stock = stock;
  input.active = fields.active;
  input.requiresDeposit = fields.requiresDeposit;
  // A deposit of "abc" goes out as 0.0, "12.50" as 12.5; "-1" and "inf" were already refused
  // above.
  input.depositAmount = depositRead ? deposit : 0.0;
  input.optionGroups = std::move(groups);
  check.input = std::move(input);
  return check;
}

QString productEditorErrorText(ProductEditorError error, bool arabic) {
  if (error == ProductEditorError::invalidOptionGroups) {
    return arabic ? QStringLiteral("صيغة JSON للخيارات غير صحيحة.") : QStringLiteral("Invalid option groups JSON.");
  }
  // This is also the answer for none, so ask for the text after a check has failed.
  return arabic ? QStringLiteral("خطأ غير متوقع") : QStringLiteral("Unexpected error");
}

}  // namespace kivo::admin
