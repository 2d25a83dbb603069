/*
 * Turns the failure of a sign-in step into one AuthError for display. AuthError::fromFailure
 * rethrows the stored exception and picks a converter by its type: HTTP failures are judged by
 * status, path and reply body, platform failures by the words in their code, message and details.
 * Each converter is a list of rules where the first match wins, so the order of the checks decides
 * what the user sees. Nothing here keeps state between calls.
 */
#include "features/auth/domain/auth_error.h"

#include "core/errors/platform_exception.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/platform/platform_channel.h"
#include "core/utils/json_read.h"

#include <QStringList>

namespace kivo {

namespace {

// A reply value as the service's messages are usually quoted: texts bare, lists as "[a, b]",
// objects as "{key: value}".
QString textForm(const Json& value) {
  // Nested values recurse, so {"a": [1, null]} becomes "{a: [1, null]}".
  if (value.is_null()) return QStringLiteral("null");
  if (value.is_array()) {
    QStringList items;
    for (const Json& item : value) items << textForm(item);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  if (value.is_object()) {
    QStringList items;
    for (auto it = value.begin(); it != value.end(); ++it)
      items << QString::fromStdString(it.key()) + QStringLiteral(": ") + textForm(it.value());
    return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
  }
  return json::toText(value);
}

// The message a reply body carries: a text body itself, an object's "message", else "".
QString bodyMessage(const Json& body) {
  if (body.is_string()) return QString::fromStdString(body.get<std::string>());
  if (body.is_object()) return json::readText(body, "message");
  return {};
}

// Compares by substring, so the phrase is found inside a longer message as well.
bool looksLikeCsrfMismatch(const QString& message) {
  const QString m = message.toLower();
  return m.contains(QLatin1String("csrf token mismatch")) || m.contains(QLatin1String("page expired"));
}

// Compares the whole text after dropping one final period: "Unauthenticated." matches, while
// "Invalid credentials for this device" does not.
bool isCredentialRefusal(const QString& message) {
  QString m = message.trimmed().toLower();
  if (m.endsWith(QLatin1Char('.'))) m.chop(1);
  return m == QLatin1String("unauthenticated") || m == QLatin1String("invalid credentials");
}

AuthError fromHttpFailure(const HttpClientException& failure) {
  const int status = failure.statusCode();
  // Without a response the body is a null Json, for which bodyMessage gives "".
  const Json body = failure.response() ? failure.response()->data : Json();
  const QString message = bodyMessage(body);

  // This and the CSRF rule below come before the message rules, which would otherwise show the
  // service's own text to the user.
  if (status == 419) return AuthError::ofKind(AuthErrorKind::network);
  if (looksLikeCsrfMismatch(message)) return AuthError::ofKind(AuthErrorKind::network);
  // On an "/auth/" path the wording of a 401 does not matter. "Token expired" from
  // "/api/auth/login" becomes invalidCredentials, but from "/api/orders" it falls through and is
  // shown as a message.
  if (status == 401 &&
      (isCredentialRefusal(message) || failure.url().path().contains(QLatin1String("/auth/"))))
    return AuthError::ofKind(AuthErrorKind::invalidCredentials);
  // Field errors go before the general "message", since they tell the user which input to correct.
  if (auto validation = validationMessage(body)) return AuthError::withMessage(*validation);
  // Only an object body supplies a text to show; a plain text body serves the CSRF and credential
  // checks above and nothing else.
  if (body.is_object()) {
    if (const Json* text = json::find(body, "message")) return AuthError::withMessage(json::toText(*text));
  }
  // Reached by a 401 on another path whose body gave no text to show.
  if (status == 401) return AuthError::ofKind(AuthErrorKind::invalidCredentials);
  const QString details = failure.message().isEmpty() ? QString::fromUtf8(failure.what()) : failure.message();
  return AuthError::ofKind(AuthErrorKind::network, details);
}

// Code "sign_in_failed" with message "ApiException: 10" and no details gives "code=sign_in_failed
// | ApiException: 10" and the kind googleMisconfigured.
AuthError fromPlatformFailure(const PlatformException& failure) {
  QStringList parts;
  if (!failure.code().isEmpty()) parts << QStringLiteral("code=") + failure.code();
  const QString message = failure.message().value_or(QString()).trimmed();
  if (!message.isEmpty()) parts << message;
  const QString details = failure.details().value_or(QString()).trimmed();
  if (!details.isEmpty()) parts << QStringLiteral("details=") + details;
  const QString joined = parts.join(QStringLiteral(" | "));

  // The search text is a separate lower-cased copy, so the joined details keep their original
  // case.
  const QString probe = QStringList{failure.code(), failure.message().value_or(QString()),
                                    failure.details().value_or(QString())}
                            .join(QLatin1Char(' '))
                            .toLower();
  const bool developerError = probe.contains(QLatin1String("apiexception: 10")) ||
                              probe.contains(QLatin1String("developer_error")) ||
                              probe.contains(QLatin1String("api exception: 10"));
  return AuthError::ofKind(developerError ? AuthErrorKind::googleMisconfigured : AuthErrorKind::unexpected,
                           joined.isEmpty() ? std::nullopt : std::optional<QString>(joined));
}

}  // namespace

// For {"email": [], "phone": [" Taken "]} under "errors", the empty list is passed over and
// "Taken" is returned. A list whose first element is blank is skipped whole; its later elements
// are not tried.
std::optional<QString> validationMessage(const Json& body) {
  const Json* errors = json::find(body, "errors");
  if (!errors || !errors->is_object() || errors->empty()) return std::nullopt;
  for (auto it = errors->begin(); it != errors->end(); ++it) {
    const Json& value = it.value();
    if (value.is_null()) continue;
    if (value.is_array()) {
      // Only a list's first message is shown; a list of nothing gives no bracket text like "[]".
      if (value.empty() || value.front().is_null()) continue;
      const QString first = textForm(value.front()).trimmed();
      if (!first.isEmpty()) return first;
      continue;
    }
    const QString whole = textForm(value).trimmed();
    if (!whole.isEmpty()) return whole;
  }
  return std::nullopt;
}

AuthError AuthError::ofKind(AuthErrorKind kind, std::optional<QString> details) {
  return AuthError{kind, std::nullopt, std::move(details)};
}

AuthError AuthError::withMessage(QString message) {
  return AuthError{AuthErrorKind::message, std::move(message), std::nullopt};
}

AuthError AuthError::fromFailure(std::exception_ptr failure) {
  // Rethrowing a null exception_ptr is undefined behaviour, so it is answered before the try
  // block.
  if (!failure) return ofKind(AuthErrorKind::unexpected);
  try {
    // Rethrowing recovers the concrete type. Handlers are tried from top to bottom, so the general
    // std::exception one has to stay below the specific ones.
    std::rethrow_exception(failure);
  } catch (const HttpClientException& e) {
    return fromHttpFailure(e);
  } catch (const MissingPluginException&) {
    return withMessage(QStringLiteral("This feature is not available in this build. Please reinstall the app."));
  } catch (const PlatformException& e) {
    return fromPlatformFailure(e);
  } catch (const StateError& e) {
    return withMessage(e.message());
  } catch (const std::exception& e) {
    return ofKind(AuthErrorKind::unexpected, QString::fromUtf8(e.what()));
  } catch (...) {
    return ofKind(AuthErrorKind::unexpected);
  }
}

// The reason is compared trimmed and lower-cased, while the provider keeps its case. An empty
// provider with an unlisted reason gives "Social login failed. Please try again."
QString AuthError::socialRedirectMessage(const QString& provider, const QString& reason) {
  QString label = provider.trimmed();
  if (label.isEmpty()) label = QStringLiteral("Social");
  const QString r = reason.trimmed().toLower();
  if (r == QLatin1String("email_not_provided")) return label + QStringLiteral(" did not provide an email address.");
  if (r == QLatin1String("account_blocked")) return QStringLiteral("This account is blocked.");
  if (r == QLatin1String("expired_code")) return QStringLiteral("The desktop sign-in session expired. Please try again.");
  return label + QStringLiteral(" login failed. Please try again.");
}

}  // namespace kivo
