/*
 * Runs the sign-in, verification, password and logout flows as coroutines over the repository and
 * publishes the outcome through the user, loading and error state. Most flows share one shape:
 * beginBusy clears the old error, the repository call is awaited inside a try block, a caught
 * exception is stored, and after the block fail records it and endBusy announces the result. The
 * controller may be destroyed while a flow is suspended, so each flow holds a QPointer to it and
 * checks that before touching members again. Sign-in flows load the user only after the repository
 * step has succeeded.
 */
#include "features/auth/presentation/auth_controller.h"

#include "features/auth/data/auth_repository.h"
#include "features/auth/data/firebase_phone_auth_service.h"

#include <QPointer>

namespace kivo {

namespace {
const QString kGoogle = QStringLiteral("google");
}  // namespace

AuthController::AuthController(AuthRepository& repository, AuthControllerOptions options, QObject* parent)
    : QObject(parent), m_repository(repository), m_backendBase(std::move(options.backendBase)),
      m_googleWebClientId(std::move(options.googleWebClientId)), m_desktopOAuth(std::move(options.desktopOAuth)),
      m_googleSignInFactory(std::move(options.googleSignIn)), m_firebaseSignOut(std::move(options.firebaseSignOut)) {
  // Empty options get the platform defaults here, so the flows below can use all three without
  // checking them.
  if (!m_desktopOAuth) m_desktopOAuth = createDesktopOAuthPlatformService();
  if (!m_googleSignInFactory) m_googleSignInFactory = &createPlatformGoogleSignIn;
  if (!m_firebaseSignOut) m_firebaseSignOut = [] { return FirebasePhoneAuthService::instance().signOut(); };
}

AuthController::~AuthController() { dispose(); }

void AuthController::dispose() {
  if (m_desktopOAuth) m_desktopOAuth->cancel();
}

// Pairs with endBusy: a flow that returns between the two while the controller is alive would
// leave isLoading set.
void AuthController::beginBusy() {
  m_isLoading = true;
  m_error.reset();
  emit changed();
}

void AuthController::endBusy() {
  m_isLoading = false;
  emit changed();
}

// Stores the error without emitting; callers rely on the endBusy that follows to announce it.
void AuthController::fail(std::exception_ptr failure) { m_error = AuthError::fromFailure(failure); }

// Does not emit either, so callers must signal the change afterwards. Setting the error and
// dropping the user together keeps a blocked account from appearing signed in.
void AuthController::applyBlockedCheck() {
  if (m_user && m_user->isBlocked) {
    m_error = AuthError::ofKind(AuthErrorKind::accountBlocked);
    m_user.reset();
  }
}

// Created on first call and then reused. A client id that is missing or only blanks is passed to
// the factory as none.
GoogleSignInClient& AuthController::googleSignIn() {
  if (!m_googleSignIn) {
    std::optional<QString> serverClientId;
    if (m_googleWebClientId && !m_googleWebClientId->trimmed().isEmpty()) serverClientId = m_googleWebClientId->trimmed();
    m_googleSignIn = m_googleSignInFactory(serverClientId);
  }
  return *m_googleSignIn;
}

QCoro::Task<void> AuthController::init() {
  QPointer<AuthController> self(this);
  emit changed();
  std::optional<AppUser> restored = co_await m_repository.tryRestoreSession();
  // The QPointer turns null when the controller is destroyed, and the members below would then be
  // gone.
  if (!self) co_return;
  m_user = std::move(restored);
  applyBlockedCheck();
  emit changed();
}

// The function is taken by value so that it and its captured arguments live in this coroutine's
// frame while the step runs.
QCoro::Task<void> AuthController::signInAndLoad(std::function<QCoro::Task<void>()> signIn) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  try {
    QCoro::Task<void> step = signIn();
    co_await std::move(step);
    if (!self) co_return;
    AppUser user = co_await m_repository.fetchMe();
    if (!self) co_return;
    m_user = std::move(user);
    applyBlockedCheck();
  } catch (...) {
    // The exception is only stored here, because the controller may already be gone; members are
    // touched after the check below.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    fail(failure);
    // A failed sign-in also drops a user who was signed in before it.
    m_user.reset();
  }
  endBusy();
}

QCoro::Task<void> AuthController::login(QString email, QString password, bool remember) {
  // The lambda captures the repository pointer instead of this, so it does not depend on the
  // controller.
  AuthRepository* repository = &m_repository;
  QCoro::Task<void> run = signInAndLoad([repository, email, password, remember]() {
    return repository->login(email, password, remember);
  });
  co_await std::move(run);
}

QCoro::Task<void> AuthController::registerAccount(QString email, std::optional<QString> fullName, QString password,
                                                  std::optional<QString> referralCode) {
  AuthRepository* repository = &m_repository;
  QCoro::Task<void> run = signInAndLoad([repository, email, fullName, password, referralCode]() {
    return repository->registerAccount(email, fullName, password, referralCode);
  });
  co_await std::move(run);
}

QCoro::Task<bool> AuthController::sendPhoneLoginCode(QString phone, std::optional<QString> fullName) {
  QPointer<AuthController> self(this);
  // A code left from an earlier request must not be shown for this one.
  m_phoneDebugCode.reset();
  beginBusy();
  std::exception_ptr failure;
  std::optional<QString> debugCode;
  try {
    const SendPhoneCodeResult result = co_await m_repository.sendPhoneLoginCode(std::move(phone), std::move(fullName));
    debugCode = result.debugCode;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  if (failure) {
    fail(failure);
  } else {
    m_phoneDebugCode = debugCode;
  }
  endBusy();
  co_return !failure;
}

// Returns true only when the code was accepted, the user was loaded and the account is not
// blocked. After a failure or a block the debug code stays available for another try.
QCoro::Task<bool> AuthController::loginWithPhoneCode(QString code, QString phone, std::optional<QString> referralCode,
                                                     std::optional<QString> fullName) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  try {
    co_await m_repository.loginWithPhoneCode(std::move(code), std::move(phone), std::move(referralCode),
                                             std::move(fullName));
    if (!self) co_return false;
    AppUser user = co_await m_repository.fetchMe();
    if (!self) co_return false;
    m_user = std::move(user);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  bool signedIn = false;
  if (failure) {
    fail(failure);
    m_user.reset();
  } else if (m_user && m_user->isBlocked) {
    applyBlockedCheck();
  } else {
    m_phoneDebugCode.reset();
    signedIn = true;
  }
  endBusy();
  co_return signedIn;
}

// Has no try block: exceptions pass to the calling flow, which owns the busy state. It returns
// quietly when the controller is gone, so callers must check their own pointer again.
QCoro::Task<void> AuthController::exchangeAndLoad(QString code, QString provider) {
  QPointer<AuthController> self(this);
  co_await m_repository.exchangeDesktopSocialLogin(std::move(code), std::move(provider));
  if (!self) co_return;
  AppUser user = co_await m_repository.fetchMe();
  if (!self) co_return;
  m_user = std::move(user);
  applyBlockedCheck();
}

QCoro::Task<void> AuthController::loginWithGoogle(QString referralCode) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  try {
    const DesktopOAuthResult result = co_await m_desktopOAuth->authenticate(m_backendBase, kGoogle, referralCode);
    if (!self) co_return;
    // A success without a usable code is handled as a failure in the else branch.
    if (result.isSuccess && result.code && !result.code->isEmpty()) {
      co_await exchangeAndLoad(*result.code, result.provider);
    } else {
      // Waiting for the link and cancelling are not errors: both leave error() empty and still
      // reach endBusy, so isLoading is false while the browser link is pending.
      const QString reason = result.errorReason.value_or(QString());
      if (reason == QLatin1String("waiting_deep_link")) {
        // The browser comes back through a "kivo://login" link; completeDesktopSocialLogin finishes.
      } else if (reason == QLatin1String("canceled")) {
        m_error.reset();
      } else if (result.errorMessage && !result.errorMessage->isEmpty()) {
        m_error = AuthError::withMessage(*result.errorMessage);
      } else {
        // Last choice, when the service gave no text of its own; an empty reason ends in the
        // general "login failed" text.
        setSocialRedirectError(result.provider, reason);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    fail(failure);
    m_user.reset();
  }
  endBusy();
}

QCoro::Task<void> AuthController::completeDesktopSocialLogin(QString code, QString provider, QString state) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  // The state is checked before the code is used, so a link that is not accepted never reaches the
  // exchange. "oauth_failed" has no text of its own and gives the general "login failed" message.
  if (!m_desktopOAuth->acceptLinkState(state)) {
    m_error = AuthError::withMessage(AuthError::socialRedirectMessage(provider, QStringLiteral("oauth_failed")));
  } else {
    try {
      co_await exchangeAndLoad(std::move(code), std::move(provider));
    } catch (...) {
      failure = std::current_exception();
    }
  }
  if (!self) co_return;
  if (failure) {
    fail(failure);
    m_user.reset();
  }
  endBusy();
}

// Ends the busy state at once, without waiting for the pending sign-in to return, and leaves any
// error as it is.
QCoro::Task<void> AuthController::cancelDesktopSocialLogin() {
  m_desktopOAuth->cancel();
  m_isLoading = false;
  emit changed();
  co_return;
}

void AuthController::setSocialRedirectError(const QString& provider, const QString& reason) {
  m_error = AuthError::withMessage(AuthError::socialRedirectMessage(provider, reason));
  emit changed();
}

void AuthController::clearError() {
  // With no error to clear, no signal is sent, which spares listeners a needless update.
  if (!m_error) return;
  m_error.reset();
  emit changed();
}

QCoro::Task<std::optional<EmailVerificationSendResult>> AuthController::resendEmailVerificationCode() {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  std::optional<EmailVerificationSendResult> result;
  try {
    result = co_await m_repository.sendEmailVerificationCode();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return std::nullopt;
  if (failure) {
    fail(failure);
    result.reset();
  } else if (result->user) {
    m_user = result->user;
  }
  endBusy();
  co_return result;
}

// Unlike the sign-in flows, a failure here keeps the current user, so a mistyped code does not
// sign anyone out.
QCoro::Task<bool> AuthController::verifyEmailCode(QString code) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  std::optional<AppUser> user;
  try {
    user = co_await m_repository.verifyEmailCode(std::move(code));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  if (failure) {
    fail(failure);
  } else {
    m_user = std::move(user);
  }
  endBusy();
  co_return !failure;
}

// Works without a session: the user is left untouched, and the result only tells whether the
// request went through.
QCoro::Task<bool> AuthController::requestPasswordReset(QString email) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  try {
    co_await m_repository.requestPasswordReset(std::move(email));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  if (failure) fail(failure);
  endBusy();
  co_return !failure;
}

// Does not sign in with the new password; the caller has to start a login separately.
QCoro::Task<bool> AuthController::resetPassword(QString email, QString password, QString token) {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  try {
    co_await m_repository.resetPassword(std::move(email), std::move(password), std::move(token));
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return false;
  if (failure) fail(failure);
  endBusy();
  co_return !failure;
}

QCoro::Task<void> AuthController::logout() {
  QPointer<AuthController> self(this);
  beginBusy();
  std::exception_ptr failure;
  try {
    co_await m_repository.logout();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    // The service did not confirm the logout: report it and leave the platform sessions alone.
    fail(failure);
  } else {
    try {
      // Each platform sign-out has its own try block, so a failure in one does not stop the next.
      // Calling googleSignIn() inside the block also covers an exception from creating the client.
      co_await googleSignIn().disconnect();
    } catch (...) {
    }
    if (!self) co_return;
    try {
      co_await googleSignIn().signOut();
    } catch (...) {
    }
    if (!self) co_return;
    try {
      co_await m_firebaseSignOut();
    } catch (...) {
    }
    if (!self) co_return;
  }
  // Runs after a failed logout too. The error set by fail survives, since endBusy does not clear
  // it, so the screen can show it while signed out.
  m_user.reset();
  endBusy();
}

// A quiet refresh: it sets neither isLoading nor error(), and emits changed() even when loading
// failed and the old user was kept.
QCoro::Task<void> AuthController::refreshMe() {
  if (!m_user) co_return;
  QPointer<AuthController> self(this);
  try {
    AppUser user = co_await m_repository.fetchMe();
    if (!self) co_return;
    m_user = std::move(user);
  } catch (...) {
  }
  if (!self) co_return;
  emit changed();
}

}  // namespace kivo
