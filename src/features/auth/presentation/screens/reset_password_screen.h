#pragma once

#include "features/auth/presentation/screens/register_form_support.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;

namespace kivo {

class AuthController;
class KivoTimer;
class AuthBusyButton;
class RegisterFormField;
class TimeSource;

// Sets a new password with the reset token the service sent by e-mail. The e-mail and token
// come from the route once, at construction; after a success the screen moves to "/login"
// 900 ms later.
class ResetPasswordScreen : public QWidget {
  Q_OBJECT

public:
  static constexpr int kLeaveDelayMs = 900;

  // `clock` runs the delayed move to the login page (the system clock when null).
  ResetPasswordScreen(AuthController& auth, const QString& email, const QString& token, QWidget* parent = nullptr,
                      TimeSource* clock = nullptr);
  ~ResetPasswordScreen() override;

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<> submit();
  bool validate();
  void applyTexts();
  void refresh();

  QPointer<AuthController> m_auth;
  TimeSource& m_clock;
  std::unique_ptr<KivoTimer> m_leaveTimer;  // stopped with the screen
  std::optional<BiText> m_emailError;
  std::optional<BiText> m_tokenError;
  std::optional<BiText> m_passwordError;
  std::optional<BiText> m_confirmationError;
  std::optional<BiText> m_successMessage;

  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  RegisterFormField* m_email = nullptr;
  RegisterFormField* m_token = nullptr;
  RegisterFormField* m_password = nullptr;
  RegisterFormField* m_confirmation = nullptr;
  AuthBusyButton* m_submit = nullptr;
  QLabel* m_success = nullptr;
  QLabel* m_errorLine = nullptr;
};

}  // namespace kivo
