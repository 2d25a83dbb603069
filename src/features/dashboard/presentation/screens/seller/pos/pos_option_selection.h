#pragma once

#include "features/customer/domain/product_option_group.h"
#include "features/customer/domain/selected_product_option_group.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// What one addition to the point-of-sale cart puts on its line: the line key that merges equal
// choices into one line, the unit price with the chosen options, the options and their summary.
struct ConfiguredPosSelection {
  QString lineKey;
  double unitPrice = 0.0;
  std::vector<SelectedProductOptionGroup> selectedOptions;
  QString selectedSummary;

  bool operator==(const ConfiguredPosSelection&) const = default;
};

// The selection of a product without option groups: "<id>::base", the product's price, no options.
ConfiguredPosSelection basePosSelection(const PosLocalProduct& product);

// The cashier's choice of options for one product: per group id the chosen value ids, in the order
// they were chosen. Every rule walks the product's groups, so ids the product no longer has are
// ignored.
class PosOptionSelectionState {
public:
  // Each group's default values: a "multiple" group's first ones up to its maximum count, any
  // other group's first one; a group without defaults starts empty.
  static PosOptionSelectionState fromProduct(const PosLocalProduct& product);

  bool isSelected(const QString& groupId, const QString& valueId) const;
  // A "multiple" group drops a chosen value and adds another only below its effective maximum;
  // any other group switches to the value and is never emptied.
  void toggle(const ProductOptionGroup& group, const ProductOptionValue& value);
  // Every group holds between its effective minimum and maximum.
  bool isValid(const PosLocalProduct& product) const;
  // The figures of the chosen values of every group not priced "absolute".
  double selectedDelta(const PosLocalProduct& product) const;
  // The figure of the first chosen value of the first "absolute" group that has one.
  std::optional<double> selectedAbsolutePrice(const PosLocalProduct& product) const;
  // The absolute price (else the product's price) plus the delta.
  double displayPrice(const PosLocalProduct& product) const;
  // "<product id>|<group id>=<value ids>|..." with group ids and value ids sorted by UTF-16 code
  // units, so the same choice gives the same key whatever the order of the taps; a group with
  // nothing chosen still adds "<group id>=".
  QString signature(const PosLocalProduct& product) const;
  // "<group name>: <labels in the group's value order>" per group with a choice, joined by two
  // spaces; "" when nothing is chosen.
  QString summary(const PosLocalProduct& product) const;
  // The groups with a choice, in the product's order, values in the group's order, quantity 1;
  // an "absolute" group's delta total is 0.
  std::vector<SelectedProductOptionGroup> toSelectedGroups(const PosLocalProduct& product) const;
  // signature, displayPrice, toSelectedGroups and summary as they are now.
  ConfiguredPosSelection configured(const PosLocalProduct& product) const;

  QMap<QString, QList<QString>> selectedValueIds;
};

}  // namespace kivo
