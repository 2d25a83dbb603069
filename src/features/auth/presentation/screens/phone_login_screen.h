#pragma once

#include "features/auth/domain/app_user.h"
#include "features/auth/domain/auth_error.h"

#include <QLocale>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kivo {

class AuthController;
class AuthBusyButton;
class LoginLogoHeader;
class LoginTextField;

struct PhoneLoginScreenDeps {
  AuthController& auth;
  // The home page of a user's role (the application hands in homeLocationFor).
  std::function<QString(const std::optional<AppUser>&)> homeLocation;
  // The operating system's locale, which picks this screen's language; QLocale::system when empty.
  std::function<QLocale()> systemLocale;
};

// Sign-in with an Egyptian mobile number and a one-time SMS code that the service sends and
// checks. Two phases: entering the number (send), then the code (verify); the number is locked
// once a code went out. Its language follows the operating system, not the application.
class PhoneLoginScreen : public QWidget {
  Q_OBJECT

public:
  explicit PhoneLoginScreen(PhoneLoginScreenDeps deps, QWidget* parent = nullptr);
  ~PhoneLoginScreen() override;

  // Arabic when the operating system's language code is "ar".
  bool isArabic() const { return m_arabic; }
  bool isSending() const { return m_sending; }
  bool isVerifying() const { return m_verifying; }
  std::optional<QString> sentPhone() const { return m_sentPhone; }
  std::optional<QString> message() const { return m_message; }
  bool messageIsError() const { return m_messageIsError; }

  // The main button's actions. Failures of the requests become the message; an unexpected
  // exception propagates after the busy flag is cleared.
  QCoro::Task<void> sendCode();
  QCoro::Task<void> confirmCode();

  // The confirmation after a successful send.
  static QString codeSentMessage(const std::optional<QString>& debugCode, bool arabic);
  // The text shown for a failed request.
  static QString authErrorText(const std::optional<AuthError>& error, bool arabic);

protected:
  void changeEvent(QEvent* event) override;

private:
  QString tr2(const char* en, const char* ar) const;
  void setMessage(std::optional<QString> text, bool isError);
  void refresh();
  void onMainButton();

  PhoneLoginScreenDeps m_deps;
  bool m_arabic = false;
  bool m_refreshQueued = false;
  bool m_sending = false;
  bool m_verifying = false;
  std::optional<QString> m_sentPhone;
  std::optional<QString> m_message;
  bool m_messageIsError = false;

  LoginLogoHeader* m_header = nullptr;
  QLabel* m_title = nullptr;
  LoginTextField* m_phone = nullptr;
  LoginTextField* m_fullName = nullptr;
  LoginTextField* m_code = nullptr;
  QLabel* m_messageLabel = nullptr;
  AuthBusyButton* m_mainButton = nullptr;
  QPushButton* m_backButton = nullptr;
};

}  // namespace kivo
