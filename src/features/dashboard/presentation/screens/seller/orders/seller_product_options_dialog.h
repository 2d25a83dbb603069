#pragma once

#include "features/customer/domain/selected_product_option_group.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/presentation/screens/seller/option_choice_rules.h"

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace kivo::seller {

using kivo::effectiveMaxSelect;
using kivo::effectiveMinSelect;

// The choice of options for one product in an order line: per group the chosen value ids, in the
// order they were chosen.
class SellerOptionSelectionState {
public:
  // The default values of each group (a "multiple" group's first ones up to its maximum).
  static SellerOptionSelectionState fromProduct(const SellerProductItem& product);

  bool isSelected(const QString& groupId, const QString& valueId) const;
  // A "multiple" group adds while below its maximum and removes a chosen value; any other group
  // switches to the value and never clears.
  void toggle(const ProductOptionGroup& group, const ProductOptionValue& value);
  bool isValid(const SellerProductItem& product) const;
  double selectedDelta(const SellerProductItem& product) const;
  // The figure of the first chosen value of the first "absolute" group that has one.
  std::optional<double> selectedAbsolutePrice(const SellerProductItem& product) const;
  double displayPrice(const SellerProductItem& product) const;
  // The chosen groups in the product's order, values in the group's order.
  std::vector<SelectedProductOptionGroup> toSelectedGroups(const SellerProductItem& product) const;

  QMap<QString, QList<QString>> selectedValueIds;
};

struct ConfiguredSellerSelection {
  double unitPrice = 0.0;
  std::vector<SelectedProductOptionGroup> selectedOptions;
};

// The options of one product for a line the seller adds to an order, with the resulting price.
class SellerProductOptionsDialog : public KivoDialog {
  Q_OBJECT
public:
  SellerProductOptionsDialog(SellerProductItem product, bool arabic, QWidget* parent = nullptr);

  const SellerOptionSelectionState& selection() const { return m_selection; }
  const std::optional<ConfiguredSellerSelection>& result() const { return m_result; }
  // The rule text under a group's name: "Choose one", "Choose 2", "Choose 0 to 3".
  static QString selectionLabel(const ProductOptionGroup& group, bool arabic);
  // Closes with the choice when it is valid, else shows why not.
  void confirm();

private:
  void redraw();

  SellerProductItem m_product;
  bool m_arabic;
  SellerOptionSelectionState m_selection;
  std::optional<ConfiguredSellerSelection> m_result;
  QVBoxLayout* m_groups = nullptr;
  QLabel* m_price = nullptr;
};

// Opens the dialog and waits: the configured choice, or none when it was cancelled.
QCoro::Task<std::optional<ConfiguredSellerSelection>> chooseSellerProductOptions(QWidget* context, SellerProductItem product);

}  // namespace kivo::seller
