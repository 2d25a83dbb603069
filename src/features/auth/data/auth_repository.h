#pragma once

#include "features/auth/data/email_verification_send_result.h"
#include "features/auth/data/send_phone_code_result.h"
#include "features/auth/domain/app_user.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kivo {

class KivoHttpClient;
class TimeSource;

// Every sign-in endpoint of the service. A sign-in reply's token is kept in AuthTokenStore.
// Transport failures pass through unchanged (HttpClientException); a reply of the wrong shape
// fails with FormatError (or json::JsonReadError from the user reader).
class AuthRepository {
public:
  // `clearPersistedSession` is the API client's: token, cookies and this instance's cookie folder.
  AuthRepository(KivoHttpClient& http, std::function<QCoro::Task<void>()> clearPersistedSession,
                 TimeSource* timeSource = nullptr);

  // POST /auth/login; the password is sent exactly as typed.
  QCoro::Task<void> login(QString email, QString password, bool remember);
  // POST /auth/phone/send-code.
  QCoro::Task<SendPhoneCodeResult> sendPhoneLoginCode(QString phone, std::optional<QString> fullName = std::nullopt);
  // POST /auth/phone/verify.
  QCoro::Task<void> loginWithPhoneCode(QString code, QString phone, std::optional<QString> referralCode = std::nullopt,
                                       std::optional<QString> fullName = std::nullopt);
  // POST /auth/register ("register" itself is a reserved word in C++).
  QCoro::Task<void> registerAccount(QString email, std::optional<QString> fullName, QString password,
                                    std::optional<QString> referralCode = std::nullopt);
  // POST /auth/email/verification-notification.
  QCoro::Task<EmailVerificationSendResult> sendEmailVerificationCode();
  // POST /auth/email/verify; a reply without "data"."user" fails with StateError("User payload missing").
  QCoro::Task<AppUser> verifyEmailCode(QString code);
  // POST /auth/forgot-password.
  QCoro::Task<void> requestPasswordReset(QString email);
  // POST /auth/reset-password.
  QCoro::Task<void> resetPassword(QString email, QString password, QString token);
  // POST /auth/social/desktop/exchange: the one-time code of the browser sign-in for a session.
  QCoro::Task<void> exchangeDesktopSocialLogin(QString code, QString provider);
  // GET /user, past every cache.
  QCoro::Task<AppUser> fetchMe();
  // fetchMe, or none on any failure at all.
  QCoro::Task<std::optional<AppUser>> tryRestoreSession();
  // POST /auth/logout; the local session is cleared whatever the reply, then a failure is passed on.
  QCoro::Task<void> logout();

private:
  qint64 nextCacheBuster();

  KivoHttpClient& m_http;
  std::function<QCoro::Task<void>()> m_clearPersistedSession;
  TimeSource* m_timeSource;
  qint64 m_lastCacheBuster = 0;
};

}  // namespace kivo
