#pragma once

#include "features/auth/domain/app_user.h"
#include "features/auth/domain/auth_error.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class QVariantAnimation;

namespace kivo {

class AuthController;
class KivoSpinner;
class KivoTimer;
class AuthBusyButton;
class LoginLogoHeader;
class LoginTextField;
class Preferences;
class TimeSource;

// What the login screen works with.
struct LoginScreenDeps {
  AuthController& auth;
  // The home page of a user's role (the application hands in homeLocationFor).
  std::function<QString(const std::optional<AppUser>&)> homeLocation;
  TimeSource* time = nullptr;          // the typing timer's clock; the system clock when null
  Preferences* preferences = nullptr;  // the remember-me store; Preferences::instance() when null
};

// The navigation extra with which the screen reopens /login after a refused browser return: the
// new page keeps the controller's error on screen instead of clearing it.
struct LoginKeepsErrorOnOpen {};

// The text shown for a failed sign-in step.
QString loginErrorText(const AuthError& error, bool arabic);

// The sign-in page at /login: e-mail or phone with a password, an SMS code to an Egyptian mobile
// number, or Google through the browser; finishes the browser sign-in that comes back through a
// "kivo://login" link (its query reaches this page). Remembers the last e-mail on request, never a
// password.
class LoginScreen : public QWidget {
  Q_OBJECT

public:
  static constexpr int kTypingIdleMs = 900;
  static constexpr int kErrorFadeMs = 180;
  static constexpr const char* kRememberMeKey = "kivo.remember_me";
  static constexpr const char* kRememberEmailKey = "kivo.remember_email";
  static constexpr const char* kRememberPasswordKey = "kivo.remember_password";

  enum class Mode { password, smsBeforeCode, smsCodeSent };

  // `query` is the route's decoded query ("continue", and "oauth", "provider", "code", "reason",
  // "state" on the way back from the browser).
  LoginScreen(LoginScreenDeps deps, QHash<QString, QString> query, bool keepErrorOnOpen = false,
              QWidget* parent = nullptr);
  ~LoginScreen() override;

  // The same page reached again with another query: the browser return runs for it.
  void setRouteQuery(QHash<QString, QString> query);

  Mode mode() const;
  bool isTyping() const { return m_typing; }
  bool rememberMe() const { return m_rememberMe; }
  QString rememberedEmail() const { return m_rememberedEmail; }
  std::optional<QString> codeSentPhone() const { return m_codeSentPhone; }

  // The main button's action (also the Enter key in the fields that submit).
  void submit();

protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  // A text in both languages; picked when it is shown, so a language switch re-reads it.
  struct Bi {
    QString en;
    QString ar;
  };

  QWidget* buildColumn();
  void refresh();
  QString pick(const Bi& text) const;

  bool validateForm();
  QCoro::Task<void> runSubmit();
  QCoro::Task<void> runGoogle();
  QCoro::Task<void> finishBrowserReturn(QString oauth, QString provider, QString code, QString reason,
                                        QString state);
  void handleBrowserReturn();
  void goOnAfterSignIn();
  void onControllerChanged();
  void onIdentifierEdited(const QString& text);
  void setRememberMe(bool on);
  static void storeRememberedAfterSignIn(Preferences& prefs, bool remember, const QString& identifier);
  void leaveSmsCode();
  bool chipApplies() const;
  void openFixDialog();

  LoginScreenDeps m_deps;
  Preferences& m_prefs;
  QHash<QString, QString> m_query;
  bool m_keepErrorOnOpen;

  // Screen state.
  bool m_rememberMe = true;
  QString m_rememberedEmail;
  bool m_smsMode = false;
  std::optional<QString> m_codeSentPhone;
  bool m_passwordVisible = false;
  bool m_typing = false;
  std::optional<QString> m_lastLinkKey;
  bool m_built = false;
  bool m_shownOnce = false;
  bool m_wentOn = false;  // one navigation after a sign-in, however many paths report it
  std::optional<Bi> m_identifierError;
  std::optional<Bi> m_passwordError;
  std::optional<Bi> m_codeError;
  QString m_shownError;
  std::unique_ptr<KivoTimer> m_typingTimer;

  // Widgets.
  LoginLogoHeader* m_header = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QPushButton* m_googleButton = nullptr;
  QWidget* m_waitingRow = nullptr;
  QLabel* m_waitingText = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QLabel* m_dividerText = nullptr;
  LoginTextField* m_identifier = nullptr;
  QPushButton* m_rememberedChip = nullptr;
  QWidget* m_passwordSection = nullptr;
  LoginTextField* m_password = nullptr;
  QAction* m_eyeAction = nullptr;
  QCheckBox* m_rememberCheck = nullptr;
  QPushButton* m_forgotButton = nullptr;
  QPushButton* m_smsInsteadButton = nullptr;
  QWidget* m_smsNoteSection = nullptr;
  QLabel* m_smsNoteIcon = nullptr;
  QLabel* m_smsNoteText = nullptr;
  QPushButton* m_passwordInsteadButton = nullptr;
  QWidget* m_codeSection = nullptr;
  LoginTextField* m_code = nullptr;
  QPushButton* m_changePhoneButton = nullptr;
  QPushButton* m_passwordLoginButton = nullptr;
  QWidget* m_errorArea = nullptr;
  QLabel* m_errorText = nullptr;
  QPushButton* m_fixButton = nullptr;
  QGraphicsOpacityEffect* m_errorOpacity = nullptr;
  QVariantAnimation* m_errorFade = nullptr;
  AuthBusyButton* m_submit = nullptr;
  QLabel* m_noAccount = nullptr;
  QPushButton* m_signUpButton = nullptr;
};

}  // namespace kivo
