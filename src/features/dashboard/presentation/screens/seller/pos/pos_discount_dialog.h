#pragma once

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

class QLineEdit;
class QRadioButton;

namespace kivo {

// Where the manual discount dialog starts.
struct PosDiscountDialogInput {
  QString discountType = QStringLiteral("amount");  // "amount" or "percent"
  QString valueText;                                // "" for no discount
  QString label;
  bool canRemove = false;  // "Remove" is offered only while a discount applies
  bool arabic = false;
};

// How the dialog ended: "Save" carries the chosen type, the number read from the value entry
// (0 when it is not one) and the trimmed label.
struct PosDiscountDialogResult {
  enum class Action { cancel, remove, save };
  Action action = Action::cancel;
  QString discountType;
  double value = 0.0;
  QString label;
};

// The manual discount of the order being built: type, value and label; "Remove", "Cancel", "Save".
class PosDiscountDialog : public KivoDialog {
  Q_OBJECT
public:
  explicit PosDiscountDialog(const PosDiscountDialogInput& input, QWidget* parent = nullptr);

  const PosDiscountDialogResult& result() const { return m_result; }
  // The value entry trimmed, "," read as ".", as a real; 0 when it is not a number.
  static double readDiscountValue(const QString& text);

private:
  void updateHint();
  void finish(PosDiscountDialogResult::Action action);

  bool m_arabic = false;
  PosDiscountDialogResult m_result;
  QRadioButton* m_amount = nullptr;
  QRadioButton* m_percent = nullptr;
  QLineEdit* m_value = nullptr;
  QLineEdit* m_label = nullptr;
};

// Opens the dialog over `context` and waits for how it ended (dismissed counts as "Cancel").
QCoro::Task<PosDiscountDialogResult> runPosDiscountDialog(QWidget* context, PosDiscountDialogInput input);

}  // namespace kivo
