#pragma once

#include "features/auth/presentation/screens/register_form_support.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace kivo {

class AuthController;
class AuthBusyButton;
class RegisterFormField;

// Creates a customer account (name, e-mail, password) and signs the new user in. A referral
// code known from the route's address or left pending by an invite link goes with the request
// unseen; a success clears the pending code and leaves for the new user's home page.
class RegisterScreen : public QWidget {
  Q_OBJECT

public:
  // `routeAddress` is the location that opened the screen ("/register?ref=AB12").
  RegisterScreen(AuthController& auth, HomeLocationResolver homeLocation, const QUrl& routeAddress,
                 QWidget* parent = nullptr);
  ~RegisterScreen() override;

protected:
  void changeEvent(QEvent* event) override;

private:
  void loadReferralCode(const QUrl& address);
  QCoro::Task<> submit();
  bool validate();
  void applyTexts();
  void refresh();
  bool isArabic() const;

  QPointer<AuthController> m_auth;
  HomeLocationResolver m_homeLocation;

  QString m_referralValue;  // sent with the request, never shown
  bool m_referralLoaded = false;
  bool m_agreedToTerms = true;
  std::optional<BiText> m_termsMessage;
  std::optional<BiText> m_fullNameError;
  std::optional<BiText> m_emailError;
  std::optional<BiText> m_passwordError;
  std::optional<BiText> m_confirmationError;

  QLabel* m_title = nullptr;
  RegisterFormField* m_fullName = nullptr;
  RegisterFormField* m_email = nullptr;
  RegisterFormField* m_password = nullptr;
  RegisterFormField* m_confirmation = nullptr;
  QWidget* m_inviteBox = nullptr;
  QLabel* m_inviteText = nullptr;
  QCheckBox* m_terms = nullptr;
  QLabel* m_errorLine = nullptr;
  AuthBusyButton* m_submit = nullptr;
  QLabel* m_haveAccount = nullptr;
  QPushButton* m_signIn = nullptr;
};

}  // namespace kivo
