/*
 * Turns each account action into one request through the shared HTTP client and keeps what the
 * reply brings. The four sign-in paths (password, phone code, registration, browser exchange) end
 * in the same helper, which moves the token from the reply into AuthTokenStore, so their callers
 * get no token back. The other calls hand back a parsed user or a small result, or drop the reply.
 * Malformed replies raise exceptions while the coroutine runs, and only the session restore turns
 * failures into an empty result.
 */
#include "features/auth/data/auth_repository.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "features/auth/data/auth_token_store.h"

#include <algorithm>
#include <exception>

namespace kivo {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

// A reply body that has to be an object.
const Json& requireObject(const Json& body, const char* what) {
  // The reference returned is the argument itself, so the response that owns the body has to
  // outlive it.
  if (!body.is_object()) throw FormatError(QStringLiteral("%1: the reply is not a JSON object").arg(QLatin1String(what)));
  return body;
}

// The object under `key`: absent or null gives an empty object, another kind is a malformed reply.
Json objectOrEmpty(const Json& body, const char* key) {
  const Json* value = json::find(body, key);
  // A reply like {"data": null} is therefore read as {"data": {}}, and the fields inside simply
  // come out as missing.
  if (!value) return Json::object();
  if (!value->is_object()) throw FormatError(QStringLiteral("\"%1\" is not a JSON object").arg(QLatin1String(key)));
  return *value;
}

// Keeps the token of a sign-in reply; a reply without one signs the stored session out.
QCoro::Task<void> saveTokenFrom(const HttpResponse& response) {
  const Json& body = requireObject(response.data, "sign-in");
  const Json data = objectOrEmpty(body, "data");
  // The token is looked for inside "data" only; one at the top level of the reply counts as
  // missing.
  const QString token = json::readTrimmedText(data, "token");
  if (token.isEmpty()) {
    // Without this, a sign-in that brought no token would leave the previous user's token in use.
    co_await AuthTokenStore::clear();
  } else {
    co_await AuthTokenStore::save(token);
  }
}

// Lets callers leave an optional field out of the request: "  Ann " gives "Ann", while "   " and
// an absent value both give none.
std::optional<QString> nonEmptyTrimmed(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

AuthRepository::AuthRepository(KivoHttpClient& http, std::function<QCoro::Task<void>()> clearPersistedSession,
                               TimeSource* timeSource)
    : m_http(http), m_clearPersistedSession(std::move(clearPersistedSession)),
      m_timeSource(timeSource ? timeSource : &TimeSource::system()) {}

QCoro::Task<void> AuthRepository::login(QString email, QString password, bool remember) {
  Json body = Json::object();
  // The email goes out as given too; only the phone calls trim what identifies the account.
  body["email"] = utf8(email);
  body["password"] = utf8(password);
  body["remember"] = remember;
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/login"), std::move(body));
  co_await saveTokenFrom(response);
}

QCoro::Task<SendPhoneCodeResult> AuthRepository::sendPhoneLoginCode(QString phone, std::optional<QString> fullName) {
  Json body = Json::object();
  // Trimmed the same way in loginWithPhoneCode, so both steps name the same number even if one was
  // typed with spaces.
  body["phone"] = utf8(phone.trimmed());
  if (auto name = nonEmptyTrimmed(fullName)) body["full_name"] = utf8(*name);
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/phone/send-code"), std::move(body));
  // An empty reply is acceptable here, since the only thing read from it is optional; any other
  // non-object still fails.
  const Json reply = response.data.is_null() ? Json::object() : requireObject(response.data, "send-code");
  const Json data = objectOrEmpty(reply, "data");
  SendPhoneCodeResult result;
  result.debugCode = json::readOptionalTrimmedText(data, "debug_code");
  co_return result;
}

QCoro::Task<void> AuthRepository::loginWithPhoneCode(QString code, QString phone, std::optional<QString> referralCode,
                                                     std::optional<QString> fullName) {
  Json body = Json::object();
  body["phone"] = utf8(phone.trimmed());
  body["code"] = utf8(code.trimmed());
  if (auto name = nonEmptyTrimmed(fullName)) body["full_name"] = utf8(*name);
  if (auto referral = nonEmptyTrimmed(referralCode)) body["referral_code"] = utf8(*referral);
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/phone/verify"), std::move(body));
  co_await saveTokenFrom(response);
}

QCoro::Task<void> AuthRepository::registerAccount(QString email, std::optional<QString> fullName, QString password,
                                                  std::optional<QString> referralCode) {
  Json body = Json::object();
  // The key is sent even without a name, as null, and a given name is not trimmed. The phone calls
  // differ: they omit a blank name.
  body["full_name"] = fullName ? Json(utf8(*fullName)) : Json();
  body["email"] = utf8(email);
  body["password"] = utf8(password);
  // The confirmation repeats the same argument, so comparing two typed passwords is up to the
  // caller.
  body["password_confirmation"] = utf8(password);
  if (auto referral = nonEmptyTrimmed(referralCode)) body["referral_code"] = utf8(*referral);
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/register"), std::move(body));
  co_await saveTokenFrom(response);
}

QCoro::Task<EmailVerificationSendResult> AuthRepository::sendEmailVerificationCode() {
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/email/verification-notification"));
  const Json reply = response.data.is_null() ? Json::object() : requireObject(response.data, "verification-notification");
  const Json data = objectOrEmpty(reply, "data");
  EmailVerificationSendResult result;
  result.sent = json::readBoolExactTrue(data, "sent");
  // A missing or non-object user leaves result.user as it was constructed instead of failing the
  // call; verifyEmailCode is strict about the same field.
  if (const Json* user = json::find(data, "user"); user && user->is_object()) result.user = AppUser::fromJson(*user);
  co_return result;
}

QCoro::Task<AppUser> AuthRepository::verifyEmailCode(QString code) {
  Json body = Json::object();
  body["code"] = utf8(code);
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/email/verify"), std::move(body));
  const Json& reply = requireObject(response.data, "email verification");
  const Json data = objectOrEmpty(reply, "data");
  const Json* user = json::find(data, "user");
  if (!user) throw StateError(QStringLiteral("User payload missing"));
  // A user that is present but not an object, such as a string, raises FormatError here rather
  // than the StateError above.
  co_return AppUser::fromJson(requireObject(*user, "user"));
}

QCoro::Task<void> AuthRepository::requestPasswordReset(QString email) {
  Json body = Json::object();
  body["email"] = utf8(email);
  // The reply body is not examined: returning normally means the request did not throw.
  co_await m_http.post(QStringLiteral("/auth/forgot-password"), std::move(body));
}

QCoro::Task<void> AuthRepository::resetPassword(QString email, QString password, QString token) {
  Json body = Json::object();
  body["email"] = utf8(email);
  body["token"] = utf8(token);
  body["password"] = utf8(password);
  body["password_confirmation"] = utf8(password);
  co_await m_http.post(QStringLiteral("/auth/reset-password"), std::move(body));
}

QCoro::Task<void> AuthRepository::exchangeDesktopSocialLogin(QString code, QString provider) {
  Json body = Json::object();
  body["provider"] = utf8(provider);
  body["code"] = utf8(code);
  const HttpResponse response = co_await m_http.post(QStringLiteral("/auth/social/desktop/exchange"), std::move(body));
  co_await saveTokenFrom(response);
}

qint64 AuthRepository::nextCacheBuster() {
  // Strictly increasing, so two calls within one millisecond still differ.
  m_lastCacheBuster = std::max(m_timeSource->nowMs(), m_lastCacheBuster + 1);
  return m_lastCacheBuster;
}

QCoro::Task<AppUser> AuthRepository::fetchMe() {
  RequestOptions options;
  options.query.add(QStringLiteral("_ts"), nextCacheBuster());
  options.headers.set("Cache-Control", "no-cache, no-store, must-revalidate");
  options.headers.set("Pragma", "no-cache");
  const HttpResponse response = co_await m_http.get(QStringLiteral("/user"), std::move(options));
  // Here the user is the whole reply body, not nested under "data" as in verifyEmailCode.
  co_return AppUser::fromJson(requireObject(response.data, "user"));
}

QCoro::Task<std::optional<AppUser>> AuthRepository::tryRestoreSession() {
  try {
    co_return co_await fetchMe();
  } catch (...) {
    // An empty result does not tell a rejected token from a lost connection, and the stored token
    // is left alone in both cases.
    co_return std::nullopt;
  }
}

QCoro::Task<void> AuthRepository::logout() {
  std::exception_ptr requestFailure;
  try {
    // The request goes first because the token that authenticates it is erased by the next step.
    co_await m_http.post(QStringLiteral("/auth/logout"));
  } catch (...) {
    // C++ does not allow co_await inside a catch block, so the failure is kept and the clean-up
    // runs after it.
    requestFailure = std::current_exception();
  }
  std::exception_ptr cleanupFailure;
  try {
    co_await AuthTokenStore::clear();
  } catch (...) {
    cleanupFailure = std::current_exception();
  }
  try {
    // Runs even if clearing the token failed; an empty function is skipped.
    if (m_clearPersistedSession) co_await m_clearPersistedSession();
  } catch (...) {
    // The first clean-up failure is the one kept.
    if (!cleanupFailure) cleanupFailure = std::current_exception();
  }
  // A failed request takes precedence, so a clean-up failure is reported only when the request
  // itself succeeded.
  if (requestFailure) std::rethrow_exception(requestFailure);
  if (cleanupFailure) std::rethrow_exception(cleanupFailure);
}

}  // namespace kivo
