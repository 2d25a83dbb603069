#pragma once

#include "features/auth/presentation/screens/register_form_support.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;
class QPushButton;

namespace kivo {

class AuthController;
class AuthBusyButton;
class RegisterFormField;

// Confirms the signed-in user's e-mail address with the six-character code the service sent.
// Once verified the user goes on to the address the router held back ("continue"), or home.
class VerifyEmailScreen : public QWidget {
  Q_OBJECT

public:
  static constexpr int kCodeLength = 6;

  VerifyEmailScreen(AuthController& auth, HomeLocationResolver homeLocation, std::optional<QString> continueTo,
                    QWidget* parent = nullptr);
  ~VerifyEmailScreen() override;

protected:
  void changeEvent(QEvent* event) override;

private:
  QCoro::Task<> submit();
  QCoro::Task<> resend();
  QCoro::Task<> logout();
  void leaveVerified();
  void applyTexts();
  void refresh();

  QPointer<AuthController> m_auth;
  HomeLocationResolver m_homeLocation;
  std::optional<QString> m_continueTo;
  std::optional<BiText> m_codeError;
  std::optional<BiText> m_infoMessage;

  QLabel* m_title = nullptr;
  QLabel* m_instructions = nullptr;
  RegisterFormField* m_code = nullptr;
  QLabel* m_errorLine = nullptr;
  QLabel* m_info = nullptr;
  AuthBusyButton* m_submit = nullptr;
  QPushButton* m_resend = nullptr;
  QPushButton* m_logout = nullptr;
};

}  // namespace kivo
