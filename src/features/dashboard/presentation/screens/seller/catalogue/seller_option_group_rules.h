#pragma once

#include "features/customer/domain/product_option_group.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The two places option groups are edited. The product form keeps the links to the template a
// group came from and the values' SKUs through every edit; the template editor drops them.
enum class SellerOptionEditorVariant { productForm, templateEditor };

// The editing rules of option groups, shared by the product form and the option templates
// screen. Every rule builds a new group (displayStyle "chips") from the one given.
namespace seller_options {

// A new group at the end of `groups`: "group_" + the count + 1, or the first number after it
// that no group of the list uses, so ids stay unique after removals; single choice, added to the
// base price, optional, min 0, max 1, no values.
ProductOptionGroup newGroup(const std::vector<ProductOptionGroup>& groups);
// A new value at the end of `group`'s values, numbered as newGroup does ("value_"); the product
// form's has an empty SKU.
ProductOptionValue newValue(const ProductOptionGroup& group, SellerOptionEditorVariant variant);

// The group as the editor rebuilds it: displayStyle "chips" and, in the template editor, without
// template links or SKUs.
ProductOptionGroup rebuilt(const ProductOptionGroup& group, SellerOptionEditorVariant variant);

ProductOptionGroup withName(const ProductOptionGroup& group, const QString& name, SellerOptionEditorVariant variant);
// "absolute" groups stay single; single: min 1 when required else 0, max 1; multiple: min kept,
// max kept when 1 or more, else the number of values.
ProductOptionGroup withSelectionType(const ProductOptionGroup& group, const QString& type,
                                     SellerOptionEditorVariant variant);
// "absolute" also makes the group single (min 1 when required else 0, max 1).
ProductOptionGroup withPricingMode(const ProductOptionGroup& group, const QString& mode,
                                   SellerOptionEditorVariant variant);
// Switching on raises a min of 0 or less to 1; switching off keeps the min.
ProductOptionGroup withRequired(const ProductOptionGroup& group, bool required, SellerOptionEditorVariant variant);
// The trimmed text as a whole number, 0 when it is not one; no clamping.
ProductOptionGroup withMinText(const ProductOptionGroup& group, const QString& text, SellerOptionEditorVariant variant);
ProductOptionGroup withMaxText(const ProductOptionGroup& group, const QString& text, SellerOptionEditorVariant variant);
// A new value at the end; a single group's max becomes 1.
ProductOptionGroup withValueAdded(const ProductOptionGroup& group, SellerOptionEditorVariant variant);
// Single: max 1; multiple: the smaller of max and the values left.
ProductOptionGroup withValueRemoved(const ProductOptionGroup& group, int index, SellerOptionEditorVariant variant);
ProductOptionGroup withValueLabel(const ProductOptionGroup& group, int index, const QString& label,
                                  SellerOptionEditorVariant variant);
// The trimmed text as a decimal, 0 when it is not one.
ProductOptionGroup withValuePriceText(const ProductOptionGroup& group, int index, const QString& text,
                                      SellerOptionEditorVariant variant);
// Single groups keep at most the ticked value as their default; multiple groups change only it.
ProductOptionGroup withValueDefault(const ProductOptionGroup& group, int index, bool isDefault,
                                    SellerOptionEditorVariant variant);

// The list as it is saved: values with a blank label and groups with a blank name or no value
// left are dropped; min at least 1 for required groups (0 otherwise); max 1 for single groups,
// else the max within min and the values kept (all of them for a max of 0); one default for a
// single group, its first; blank ids numbered by position; names and labels trimmed.
std::vector<ProductOptionGroup> normalize(const std::vector<ProductOptionGroup>& groups,
                                          SellerOptionEditorVariant variant);

// The first group that normalisation keeps but that has no valid range: multiple, a max above 0
// and a min (after the required floor) above its number of kept values. Its trimmed name, or none.
std::optional<QString> groupWithImpossibleMinimum(const std::vector<ProductOptionGroup>& groups);
// 'Option group "<name>": the minimum selections exceed its values.' and its Arabic form.
QString impossibleMinimumMessage(const QString& groupName, bool arabic);

// A template's groups as a product takes them: ids "tpl_<stamp>_g_<n>" and
// "tpl_<stamp>_g_<n>_v_<m>" from the one stamp (microseconds since the epoch), linked to the
// template group and values they came from, without SKUs; not normalised.
std::vector<ProductOptionGroup> cloneForApply(const std::vector<ProductOptionGroup>& templateGroups, std::int64_t stamp);

// The width of one value card for the width available: 4 columns from 1280, 3 from 960, 2 from
// 640, else 1, 8 apart.
double valueCardWidth(double available);

}  // namespace seller_options
}  // namespace kivo
