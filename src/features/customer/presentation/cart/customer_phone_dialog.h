#pragma once

#include "core/widgets/kivo_dialog.h"

#include <QDialog>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kivo {

// An Egyptian mobile number in the 11-digit local form ("010", "011", "012" or "015" and eight
// digits), from a number typed in any common way: local or international ("+20", "0020",
// "002", "20"), with ASCII, Arabic-Indic or Extended Arabic-Indic digits, blanks and signs.
// None when the text is no such number.
std::optional<QString> normalizeEgyptCustomerPhone(const QString& input);

// What the phone dialog gives back once the number was saved.
struct VerifiedCustomerPhone {};

// Asks for the customer's phone number and hands the normalised number to `save`; stays open with
// the error under the field when saving fails. Escape cancels, except while saving.
class CustomerPhoneVerificationDialog : public KivoDialog {
  Q_OBJECT
public:
  using SaveOperation = std::function<QCoro::Task<void>(QString phone)>;
  CustomerPhoneVerificationDialog(QString title, QString message, SaveOperation save, QWidget* context);

  bool saving() const { return m_saving; }

public slots:
  void reject() override;

private:
  QCoro::Task<void> save();
  void setSaving(bool saving);
  void showError(const QString& error);
  QString text(const char* english, const char* arabic) const;

  SaveOperation m_save;
  QLineEdit* m_phoneCtrl = nullptr;
  QLabel* m_error = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_saveButton = nullptr;
  bool m_saving = false;
};

// Opens the checkout's phone dialog (its title and message in Arabic in every language) over the
// window of `context`; a VerifiedCustomerPhone once saved, none when cancelled.
QCoro::Task<std::optional<VerifiedCustomerPhone>> showCustomerPhoneVerificationDialog(
    QWidget* context, CustomerPhoneVerificationDialog::SaveOperation save);

}  // namespace kivo
