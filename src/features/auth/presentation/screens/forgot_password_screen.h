#pragma once

#include "features/auth/presentation/screens/register_form_support.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;

namespace kivo {

class AuthController;
class AuthBusyButton;
class RegisterFormField;

// Asks the service to send password reset instructions to an e-mail address. Can be used again
// and again: each press sends a new request and replaces the success message.
class ForgotPasswordScreen : public QWidget {
  Q_OBJECT

public:
  explicit ForgotPasswordScreen(AuthController& auth, QWidget* parent = nullptr);
  ~ForgotPasswordScreen() override;

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<> submit();
  void applyTexts();
  void refresh();

  QPointer<AuthController> m_auth;
  std::optional<BiText> m_emailError;
  std::optional<BiText> m_successMessage;

  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  RegisterFormField* m_email = nullptr;
  AuthBusyButton* m_submit = nullptr;
  QLabel* m_success = nullptr;
  QLabel* m_successHint = nullptr;
  QLabel* m_errorLine = nullptr;
  QPushButton* m_backToLogin = nullptr;
};

}  // namespace kivo
