/*
 * Keeps the options picked for a product and derives from them what a cart line needs: key, price,
 * chosen groups and readable summary. The choice and pricing rules are delegated to the shared
 * option choice functions, which work on the same map of picked ids, while the key and the summary
 * are built here. Results depend on the product passed in, so use the one the state was made from.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_option_selection.h"

#include "features/dashboard/presentation/screens/seller/option_choice_rules.h"

#include <QStringList>

#include <algorithm>

namespace kivo {

namespace {

// Ids are ordered by their UTF-16 code units, one after the other, whatever the locale.
bool posKeyIdBefore(const QString& a, const QString& b) {
  // Comparison goes by code unit, not by number or alphabet: "10" comes before "9", and "Z" (0x5A)
  // before "a" (0x61).
  return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

}  // namespace

ConfiguredPosSelection basePosSelection(const PosLocalProduct& product) {
  // The suffix keeps this key apart from signature(), which for a product without groups would
  // give the bare id.
  return ConfiguredPosSelection{product.id + QStringLiteral("::base"), product.price, {}, QString()};
}

PosOptionSelectionState PosOptionSelectionState::fromProduct(const PosLocalProduct& product) {
  PosOptionSelectionState state;
  state.selectedValueIds = defaultOptionChoice(product.optionGroups);
  return state;
}

bool PosOptionSelectionState::isSelected(const QString& groupId, const QString& valueId) const {
  return selectedValueIds.value(groupId).contains(valueId);
}

void PosOptionSelectionState::toggle(const ProductOptionGroup& group, const ProductOptionValue& value) {
  toggleOptionChoice(selectedValueIds, group, value);
}

bool PosOptionSelectionState::isValid(const PosLocalProduct& product) const {
  return optionChoiceIsValid(selectedValueIds, product.optionGroups);
}

double PosOptionSelectionState::selectedDelta(const PosLocalProduct& product) const {
  return optionChoiceDelta(selectedValueIds, product.optionGroups);
}

std::optional<double> PosOptionSelectionState::selectedAbsolutePrice(const PosLocalProduct& product) const {
  return optionChoiceAbsolutePrice(selectedValueIds, product.optionGroups);
}

double PosOptionSelectionState::displayPrice(const PosLocalProduct& product) const {
  return optionChoicePrice(selectedValueIds, product.optionGroups, product.price);
}

// For product p1 with "m" picked in group size and "b" then "a" in group extra, the key is
// "p1|extra=a,b|size=m". Pointers are sorted, so the product's own group order stays as it is.
QString PosOptionSelectionState::signature(const PosLocalProduct& product) const {
  std::vector<const ProductOptionGroup*> groups;
  groups.reserve(product.optionGroups.size());
  for (const ProductOptionGroup& group : product.optionGroups) groups.push_back(&group);
  std::stable_sort(groups.begin(), groups.end(),
                   [](const ProductOptionGroup* a, const ProductOptionGroup* b) { return posKeyIdBefore(a->id, b->id); });
  QStringList parts{product.id};
  for (const ProductOptionGroup* group : groups) {
    // Sorts a copy; the stored list keeps the order of picking.
    QList<QString> ids = selectedValueIds.value(group->id);
    std::sort(ids.begin(), ids.end(), posKeyIdBefore);
    parts << group->id + QLatin1Char('=') + QStringList(ids).join(QLatin1Char(','));
  }
  return parts.join(QLatin1Char('|'));
}

// Follows the product's order, not the order of picking, and so skips picked ids that the group
// does not hold. Example: "Size: Large  Extras: Cheese, Olives".
QString PosOptionSelectionState::summary(const PosLocalProduct& product) const {
  QStringList parts;
  for (const ProductOptionGroup& group : product.optionGroups) {
    QStringList labels;
    for (const ProductOptionValue& value : group.values) {
      if (isSelected(group.id, value.id)) labels << value.label;
    }
    if (!labels.isEmpty()) parts << group.name + QStringLiteral(": ") + labels.join(QStringLiteral(", "));
  }
  return parts.join(QStringLiteral("  "));
}

std::vector<SelectedProductOptionGroup> PosOptionSelectionState::toSelectedGroups(const PosLocalProduct& product) const {
  return optionChoiceGroups(selectedValueIds, product.optionGroups);
}

// Does not check validity; PosOptionsDialog::confirm calls isValid first.
ConfiguredPosSelection PosOptionSelectionState::configured(const PosLocalProduct& product) const {
  return ConfiguredPosSelection{signature(product), displayPrice(product), toSelectedGroups(product), summary(product)};
}

}  // namespace kivo
