#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace kivo {

class CustomerPage;
class KivoHttpClient;
class KivoSpinner;
class RegisterFormField;

// The customer's password change: current, new and confirmation, checked on submit only. The
// three values are sent exactly as typed (sign-in takes passwords as typed too); the required,
// length and differs-from-current rules read them trimmed, the confirmation must match exactly.
// The outcome shows in the card; the page stays open.
class ChangePasswordScreen : public QWidget {
  Q_OBJECT
public:
  explicit ChangePasswordScreen(KivoHttpClient* http, QWidget* parent = nullptr);

  RegisterFormField* currentField() const { return m_current; }
  RegisterFormField* newField() const { return m_new; }
  RegisterFormField* confirmationField() const { return m_confirmation; }
  QLabel* errorLabel() const { return m_error; }
  QLabel* successLabel() const { return m_success; }
  QPushButton* saveButton() const { return m_save; }
  QPushButton* cancelButton() const { return m_cancel; }
  bool isBusy() const { return m_busy; }

  QCoro::Task<void> submit();

signals:
  void submitFinished();

protected:
  void changeEvent(QEvent* event) override;

private:
  bool validate();
  void setBusy(bool busy);
  void setOutcome(const QString& error, const QString& success);
  void applyTexts();
  QString text(const char* english, const char* arabic) const;

  KivoHttpClient* m_http;
  bool m_busy = false;
  CustomerPage* m_page = nullptr;
  QLabel* m_heading = nullptr;
  RegisterFormField* m_current = nullptr;
  RegisterFormField* m_new = nullptr;
  RegisterFormField* m_confirmation = nullptr;
  QLabel* m_error = nullptr;
  QLabel* m_success = nullptr;
  QPushButton* m_save = nullptr;
  KivoSpinner* m_spinner = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace kivo
