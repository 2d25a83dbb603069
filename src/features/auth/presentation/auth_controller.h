#pragma once

#include "features/auth/data/desktop_google_sign_in.h"
#include "features/auth/data/email_verification_send_result.h"
#include "features/auth/data/google_sign_in_client.h"
#include "features/auth/domain/app_user.h"
#include "features/auth/domain/auth_error.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class AuthRepository;
class FirebasePhoneAuthService;

// What the controller is built with besides the repository.
struct AuthControllerOptions {
  QUrl backendBase;  // the API base without "/api": where the browser sign-in starts
  std::optional<QString> googleWebClientId;
  // The desktop Google sign-in service; createDesktopOAuthPlatformService() when null.
  std::unique_ptr<DesktopOAuthServiceImpl> desktopOAuth;
  // Makes the platform Google sign-in client on first use; createPlatformGoogleSignIn when empty.
  std::function<std::unique_ptr<GoogleSignInClient>(std::optional<QString> serverClientId)> googleSignIn;
  // Signs out of Firebase at logout; FirebasePhoneAuthService::instance().signOut() when empty.
  std::function<QCoro::Task<void>()> firebaseSignOut;
};

// The session of the application: who is signed in, whether a sign-in step runs, and the last
// failure. Every sign-in flow runs here; no step throws to the screens, each failure becomes
// `error()`. Emits changed() whenever any of its state changes.
class AuthController : public QObject {
  Q_OBJECT
public:
  AuthController(AuthRepository& repository, AuthControllerOptions options, QObject* parent = nullptr);
  ~AuthController() override;

  const std::optional<AppUser>& user() const { return m_user; }
  // The signed-in user as the router reads it.
  std::optional<AppUser> currentUser() const { return m_user; }
  bool isLoading() const { return m_isLoading; }
  const std::optional<AuthError>& error() const { return m_error; }
  const std::optional<QString>& phoneDebugCode() const { return m_phoneDebugCode; }
  // The desktop browser sign-in needs no client id.
  bool isGoogleConfigured() const { return true; }

  // Restores the session at start (isLoading untouched); a blocked user is dropped.
  QCoro::Task<void> init();
  QCoro::Task<void> login(QString email, QString password, bool remember);
  QCoro::Task<void> registerAccount(QString email, std::optional<QString> fullName, QString password,
                                    std::optional<QString> referralCode = std::nullopt);
  QCoro::Task<bool> sendPhoneLoginCode(QString phone, std::optional<QString> fullName = std::nullopt);
  QCoro::Task<bool> loginWithPhoneCode(QString code, QString phone, std::optional<QString> referralCode = std::nullopt,
                                       std::optional<QString> fullName = std::nullopt);
  // Google through the browser and the loopback server (or the "kivo://login" link).
  QCoro::Task<void> loginWithGoogle(QString referralCode = {});
  // Finishes a browser sign-in that came back through a "kivo://login" link.
  QCoro::Task<void> completeDesktopSocialLogin(QString code, QString provider, QString state);
  QCoro::Task<void> cancelDesktopSocialLogin();
  void setSocialRedirectError(const QString& provider, const QString& reason);
  void clearError();
  QCoro::Task<std::optional<EmailVerificationSendResult>> resendEmailVerificationCode();
  QCoro::Task<bool> verifyEmailCode(QString code);
  QCoro::Task<bool> requestPasswordReset(QString email);
  QCoro::Task<bool> resetPassword(QString email, QString password, QString token);
  // Always ends signed out; a failed service logout still clears the local session.
  QCoro::Task<void> logout();
  // Reloads the signed-in user; failures keep the previous one. Nothing happens when signed out.
  QCoro::Task<void> refreshMe();
  // Cancels a pending browser sign-in so its loopback server closes.
  void dispose();

  DesktopOAuthServiceImpl& desktopOAuth() const { return *m_desktopOAuth; }

signals:
  void changed();

private:
  void beginBusy();
  void endBusy();
  void fail(std::exception_ptr failure);
  // Blocked check: a blocked user is dropped with accountBlocked.
  void applyBlockedCheck();
  // A sign-in step, then the user loaded and checked; a failure of either becomes error().
  QCoro::Task<void> signInAndLoad(std::function<QCoro::Task<void>()> signIn);
  // Exchange, load, blocked check: the tail of both browser sign-in paths.
  QCoro::Task<void> exchangeAndLoad(QString code, QString provider);
  GoogleSignInClient& googleSignIn();

  AuthRepository& m_repository;
  QUrl m_backendBase;
  std::optional<QString> m_googleWebClientId;
  std::unique_ptr<DesktopOAuthServiceImpl> m_desktopOAuth;
  std::function<std::unique_ptr<GoogleSignInClient>(std::optional<QString>)> m_googleSignInFactory;
  std::unique_ptr<GoogleSignInClient> m_googleSignIn;
  std::function<QCoro::Task<void>()> m_firebaseSignOut;

  std::optional<AppUser> m_user;
  bool m_isLoading = false;
  std::optional<AuthError> m_error;
  std::optional<QString> m_phoneDebugCode;
};

}  // namespace kivo
