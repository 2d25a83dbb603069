/*
 * Checks how AuthError::fromFailure turns a stored exception into the kind, message and details of
 * an AuthError. One table test covers HTTP replies, platform channel failures and other errors,
 * and pins which rule wins when several could match; a second test covers a failed connection. The
 * exceptions are built by hand, so no request is sent.
 */
#include "features/auth/domain/auth_error.h"

#include "core/errors/format_error.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/platform/platform_channel.h"

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

// Wraps the exception the way a catch block would hold it. The path is appended to an address
// ending in /api, so "/auth/login" gives a URL containing /auth/ and "/user" one without it, which
// is the difference the 401 cases depend on.
std::exception_ptr reply(const char* path, int status, Json data) {
  HttpResponse response;
  response.statusCode = status;
  response.data = std::move(data);
  return std::make_exception_ptr(
      ApiException("POST", QUrl(QString("https://shop.example/api") + QString::fromLatin1(path)), response));
}

// The bodies overlap on purpose, to show the order of the rules. The 419 reply carries a field
// error "b" yet must give network, so the status is looked at before the validation errors. The
// 422 reply has both "Invalid." and "Taken.", and the field error wins.
TEST(AuthErrorFromFailure, FollowsTheRulesInTheirOrder) {
  const struct {
    const char* name;
    std::exception_ptr failure;
    AuthError expected;
  } cases[] = {
      {"401 credential message outside /auth/", reply("/user", 401, Json{{"message", "unauthenticated"}}),
       AuthError::ofKind(AuthErrorKind::invalidCredentials)},
      {"401 other message outside /auth/", reply("/user", 401, Json{{"message", "Session moved"}}),
       AuthError::withMessage("Session moved")},
      {"401 other message on /auth/", reply("/auth/login", 401, Json{{"message", "Session moved"}}),
       AuthError::ofKind(AuthErrorKind::invalidCredentials)},
      {"401 without a body", reply("/user", 401, Json()), AuthError::ofKind(AuthErrorKind::invalidCredentials)},
      {"419 before anything", reply("/auth/login", 419, Json{{"errors", {{"a", {"b"}}}}}),
       AuthError::ofKind(AuthErrorKind::network)},
      {"csrf text body", reply("/orders", 400, Json("csrf token mismatch")), AuthError::ofKind(AuthErrorKind::network)},
      {"validation wins over message", reply("/auth/register", 422, Json{{"message", "Invalid."}, {"errors", {{"email", {"Taken."}}}}}),
       AuthError::withMessage("Taken.")},
      {"validation text value", reply("/auth/register", 422, Json{{"errors", {{"email", Json::array()}, {"phone", " Bad phone "}}}}),
       AuthError::withMessage("Bad phone")},
      {"numeric message", reply("/auth/login", 500, Json{{"message", 42}}), AuthError::withMessage("42")},
      {"platform developer error",
       std::make_exception_ptr(PlatformException("sign_in_failed", QString(" com.google.ApiException: 10: "), QString(" x "))),
       AuthError::ofKind(AuthErrorKind::googleMisconfigured,
                         QString("code=sign_in_failed | com.google.ApiException: 10: | details=x"))},
      {"platform other error", std::make_exception_ptr(PlatformException("network_error")),
       AuthError::ofKind(AuthErrorKind::unexpected, QString("code=network_error"))},
      {"missing plugin", std::make_exception_ptr(MissingPluginException("kivo/x", "y")),
       AuthError::withMessage("This feature is not available in this build. Please reinstall the app.")},
      {"state error", std::make_exception_ptr(StateError("User payload missing")),
       AuthError::withMessage("User payload missing")},
      {"anything else", std::make_exception_ptr(FormatError("bad")), AuthError::ofKind(AuthErrorKind::unexpected, QString("bad"))},
  };
  // EXPECT lets the later cases run after one fails, and the name tells which one it was.
  for (const auto& c : cases) {
    EXPECT_EQ(AuthError::fromFailure(c.failure), c.expected) << c.name;
  }
}

// A network failure leaves message empty and puts its text in details.
TEST(AuthErrorFromFailure, NetworkFailuresCarryTheirMessageAsDetails) {
  const AuthError error = AuthError::fromFailure(std::make_exception_ptr(
      NetworkException(HttpErrorKind::connectionError, "POST", QUrl("https://shop.example/api/auth/login"))));
  EXPECT_EQ(error.kind, AuthErrorKind::network);
  EXPECT_EQ(error.message, std::nullopt);
  // Compared with messageFor instead of a fixed text, so rewording that message does not break the
  // test.
  EXPECT_EQ(error.details, NetworkException::messageFor(HttpErrorKind::connectionError));
}

}  // namespace
}  // namespace kivo
