#pragma once

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QLineEdit;

namespace kivo::seller {

// Asks how many minutes an order needs before it is ready, from 0 (the store follows the
// preparation by hand) to 60, when the seller confirms it from the order detail.
class PreparationMinutesDialog : public KivoDialog {
  Q_OBJECT
public:
  PreparationMinutesDialog(bool arabic, QWidget* parent = nullptr);

  // The confirmed minutes; none until a confirmation succeeds.
  std::optional<int> minutes() const { return m_minutes; }
  QLineEdit* field() const { return m_field; }
  QString errorText() const;
  // Reads the field: closes with the number when it lies within 0..60, else shows the error.
  void confirm();

private:
  bool m_arabic;
  QLineEdit* m_field;
  QLabel* m_error;
  std::optional<int> m_minutes;
};

// Opens the dialog with open() and waits: the minutes, or none when it was cancelled or dismissed.
QCoro::Task<std::optional<int>> promptPreparationMinutes(QWidget* context, bool arabic);

}  // namespace kivo::seller
