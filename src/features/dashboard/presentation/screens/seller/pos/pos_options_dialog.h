#pragma once

#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_option_selection.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QFrame>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace kivo {

// One value of an option group in the point-of-sale options dialog: a press anywhere on it, or
// Space / Enter while it has the keyboard focus, toggles the value.
class PosOptionValueRow : public QFrame {
  Q_OBJECT
public:
  PosOptionValueRow(QString groupId, QString valueId, std::function<void()> onToggle, QWidget* parent);
  const QString& groupId() const { return m_groupId; }
  const QString& valueId() const { return m_valueId; }

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString m_groupId;
  QString m_valueId;
  std::function<void()> m_onToggle;
};

// The cashier's choice of one product's options before its line is added: every group with its
// values and rule line, the resulting unit price, the summary of the choice, "Cancel" and "Add to
// cart". It works on its own copy of the initial choice and never changes the product.
class PosOptionsDialog : public KivoDialog {
  Q_OBJECT
public:
  PosOptionsDialog(PosLocalProduct product, PosOptionSelectionState initialSelection, PosStrings strings,
                   QWidget* parent = nullptr);

  const PosOptionSelectionState& selection() const { return m_state; }
  // The confirmed choice; none until "Add to cart" succeeded.
  const std::optional<ConfiguredPosSelection>& result() const { return m_result; }
  // "Add to cart": closes with the choice when it is valid, else shows "Complete required
  // selections first." for 3 seconds and stays open.
  void confirm();
  // The price text of a value: money for an "absolute" group; otherwise "Free" for exactly 0, else
  // the signed change.
  static QString valuePriceText(const ProductOptionGroup& group, const ProductOptionValue& value,
                                const PosStrings& strings);
  // "Choose <min> to <max>" for a "multiple" group, "Choose 1" for any other.
  static QString ruleText(const ProductOptionGroup& group, const PosStrings& strings);

private:
  void toggle(const QString& groupId, const QString& valueId);
  void refresh();

  PosLocalProduct m_product;
  PosOptionSelectionState m_state;
  PosStrings m_strings;
  std::optional<ConfiguredPosSelection> m_result;
  std::vector<PosOptionValueRow*> m_rows;
  QLabel* m_price = nullptr;
  QLabel* m_summary = nullptr;
};

// Opens the dialog for `product` over `context` (modal) with its defaults and waits: the
// configured choice, or none when cancelled or dismissed.
QCoro::Task<std::optional<ConfiguredPosSelection>> choosePosOptions(QWidget* context, PosLocalProduct product,
                                                                    PosStrings strings);

}  // namespace kivo
