#pragma once

// What the administration's product list and product page decide without drawing: which status
// counts as shown, the product id a route names, the value chips of an option group, and the
// editor's fields, their reading and their checks.

#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/domain/admin/stores/admin_product_records.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::admin {

// A listed product is shown to customers when its status, trimmed and lower-cased, is "active".
bool productRowActive(const QString& status);

// The product a route id names: the id read as a whole number, else its digits joined
// ("P-1-2" -> 12); 0 when neither gives one. Only a number above 0 is asked for.
std::int64_t productRouteId(const QString& routeId);

// A value chip: the label, then " (", "+" for a rise, the change in whole pounds and ")" when
// the change is not zero: "Large (+EGP 7)", "Small (EGP -2)", "Plain".
QString optionValueChipText(const ProductOptionValue& value);

// The option groups as the editor shows them: each group's object in its own key order, the list
// indented by two blanks; "[]" without groups.
QString prettyOptionGroupsJson(const std::vector<ProductOptionGroup>& groups);

// The texts and switches of the product editor.
struct ProductEditorFields {
  QString name;
  QString category;
  QString sku;
  QString section;
  QString price;  // two decimals when filled from a product
  QString stock;
  QString description;
  bool active = false;
  bool requiresDeposit = false;
  QString deposit;  // two decimals when filled from a product
  QString optionGroups;
  bool operator==(const ProductEditorFields&) const = default;
};
// The editor as it opens on `product`.
ProductEditorFields productEditorFields(const AdminProductDetailsProduct& product);

// Why "Save" kept the editor open.
enum class ProductEditorError { none, invalidOptionGroups, unexpected };
struct ProductEditorCheck {
  ProductEditorError error = ProductEditorError::none;
  std::optional<AdminProductUpdateInput> input;  // set exactly when there is no error
};
// "Save": the option groups must be a JSON list (its objects kept as they are, other elements
// dropped); then the trimmed name must not be empty, the price must read as a finite real, the
// stock as a whole number and the deposit (0 when blank or unreadable) as a finite real of at
// least 0. Texts go out trimmed.
ProductEditorCheck checkProductEditor(const ProductEditorFields& fields);
// The error line of a check: "Invalid option groups JSON." or "Unexpected error".
QString productEditorErrorText(ProductEditorError error, bool arabic);

}  // namespace kivo::admin
