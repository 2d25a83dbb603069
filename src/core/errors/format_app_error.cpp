/*
 * Turns whatever was thrown into one text in Arabic or English. formatAppError rethrows the stored
 * exception to sort it by type, then hands the text it carries to knownErrorMessage, which swaps
 * recognised phrases for fixed wording, rejects technical text and lets plain text through. HTTP
 * failures are judged by the reply body first, then the status code, then the kind of network
 * failure. Where no usable text is left, a fixed one in the chosen language takes its place.
 */
#include "core/errors/format_app_error.h"

#include "core/utils/json_read.h"

#include "core/errors/format_error.h"
#include "core/errors/picture_too_large_error.h"
#include "core/errors/platform_exception.h"
#include "core/errors/state_error.h"
#include "core/l10n/app_localizations.h"
#include "core/network/api_exceptions.h"
#include "core/network/query_params.h"
#include "core/utils/json.h"

#include <QRegularExpression>
#include <QWidget>

#include <string>

namespace kivo {

namespace {

// Holds C strings so that the constants below can be constexpr; the QString is built at each call
// of in().
struct Texts {
  const char* english;
  const char* arabic;
  QString in(bool ar) const { return QString::fromUtf8(ar ? arabic : english); }
};

constexpr Texts kSignIn{"You need to sign in first to continue.", "يجب تسجيل الدخول أولًا للمتابعة."};
constexpr Texts kNotAllowed{"You are not allowed to perform this action.", "ليس لديك صلاحية لتنفيذ هذا الإجراء."};
constexpr Texts kUnavailable{"This item is no longer available right now.", "هذا العنصر لم يعد متاحًا الآن."};
constexpr Texts kInvalidInput{"Some information is invalid. Please review your input and try again.",
                              "بعض البيانات غير صحيحة. راجع المدخلات ثم أعد المحاولة."};
constexpr Texts kMaintenance{"We are performing quick updates to improve your experience. We will be back shortly.",
                             "نقوم ببعض التحديثات السريعة لتحسين تجربتك، سنعود خلال لحظات."};
constexpr Texts kFormat{"The data format is invalid.", "صيغة البيانات غير صحيحة."};
constexpr Texts kReplyTooLarge{"The service's answer is too large to be read.", "رد الخدمة أكبر من أن تتم قراءته."};
constexpr Texts kStoreClosed{"This store is currently closed.", "المحل مغلق حاليًا."};
constexpr Texts kProductUnavailable{"This product is currently unavailable.", "المنتج غير متوفر حاليًا."};
constexpr Texts kSessionExpired{"Your session expired. Refresh the page and try again.",
                                "انتهت الجلسة. حدّث الصفحة ثم أعد المحاولة."};
constexpr Texts kUnexpected{"Unexpected error", "خطأ غير متوقع"};
constexpr Texts kFallback{"Could not load the data right now. Please try again.",
                          "تعذر تحميل البيانات الآن. حاول مرة أخرى."};
constexpr const char* kClosedForOrdersEnglish = "This store is currently closed and cannot accept new orders.";
constexpr const char* kClosedForOrdersArabic = "المحل مغلق حاليا ولا يقبل طلبات جديدة.";
// Arabic only, because it is used when no screen is left to tell the language.
constexpr const char* kClosedScreenText = "حدث خطأ، يرجى المحاولة مرة أخرى.";

// Gives both languages whatever the choice, which only decides the one that comes first. The line
// break between them survives because knownErrorMessage returns this text without normalising it
// again.
QString closedForOrders(bool arabic) {
  const QString en = QString::fromUtf8(kClosedForOrdersEnglish);
  const QString ar = QString::fromUtf8(kClosedForOrdersArabic);
  return arabic ? ar + QLatin1Char('\n') + en : en + QLatin1Char('\n') + ar;
}

// A JSON value as text, the way the service's messages are read: strings as they are, lists
// as "[a, b]", objects as "{key: value}".
QString jsonAsText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return QString::fromStdString(value.get<std::string>());
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::boolean: return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer: return QString::number(value.get<qint64>());
    // Non-negative integers are parsed as unsigned, so they need a case of their own; reading them
    // as qint64 would spoil values above its range.
    case Json::value_t::number_unsigned: return QString::number(value.get<quint64>());
    case Json::value_t::number_float: return formatReal(value.get<double>());
    case Json::value_t::array: {
      QStringList items;
      for (const auto& item : value) items << jsonAsText(item);
      return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
      QStringList items;
      for (const auto& [key, item] : value.items()) items << QString::fromStdString(key) + QStringLiteral(": ") + jsonAsText(item);
      return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    // Binary and discarded values give an empty text, which knownErrorMessage then treats as no
    // message.
    default: return {};
  }
}

// Field errors come before the general message because they say more. For {"message": "Invalid
// data", "errors": {"phone": ["The phone is taken"]}} the result is "The phone is taken".
std::optional<QString> messageFromMap(const Json& body, bool arabic) {
  const auto errors = body.find("errors");
  if (errors != body.end() && errors->is_object()) {
    for (const auto& [key, value] : errors->items()) {
      if (value.is_array() && !value.empty()) {
        if (auto text = knownErrorMessage(jsonAsText(value.front()), arabic)) return text;
      }
      if (auto text = knownErrorMessage(jsonAsText(value), arabic)) return text;
    }
  }
  for (const char* key : {"message", "error", "detail", "title"}) {
    const auto it = body.find(key);
    // A null must be skipped here, since jsonAsText would turn it into the word "null", which
    // would pass as a plain message.
    if (it == body.end() || it->is_null()) continue;
    // An empty or technical text does not end the search: with "SQLSTATE[23000]" under "message"
    // and "Try later" under "detail", the user sees "Try later".
    if (auto text = knownErrorMessage(jsonAsText(*it), arabic)) return text;
  }
  return std::nullopt;
}

// A usable message in the body outranks the status, so a 401 whose body says "Wrong password"
// shows that and not the sign-in text.
QString formatHttpError(const HttpClientException& error, bool arabic) {
  const HttpResponse* response = error.response();
  if (response && response->data.is_object()) {
    if (auto text = messageFromMap(response->data, arabic)) return *text;
  }
  // Zero stands for a failure without any response; it matches no case below and counts as under
  // 500 further down.
  const int status = response ? response->statusCode : 0;
  switch (status) {
    case 401: return kSignIn.in(arabic);
    case 403: return kNotAllowed.in(arabic);
    case 404: return kUnavailable.in(arabic);
    case 422: return kInvalidInput.in(arabic);
    default: break;
  }
  const HttpErrorKind kind = error.kind();
  const bool unreachable = kind == HttpErrorKind::connectionTimeout || kind == HttpErrorKind::receiveTimeout ||
                           kind == HttpErrorKind::sendTimeout || kind == HttpErrorKind::connectionError;
  // Without a usable body, a 409 shows the error's own message or the fallback, while a 503, or a
  // timeout with status 0, goes on to the maintenance text.
  if (status < 500 && !unreachable) return knownErrorMessage(error.message(), arabic).value_or(kFallback.in(arabic));
  return kMaintenance.in(arabic);
}

// Used for platform and state errors, whose last resort is the "could not load" text; the function
// below serves other exceptions and thrown texts and ends in "Unexpected error".
QString fromKnownOrFallback(const QString& text, bool arabic) {
  return knownErrorMessage(text, arabic).value_or(kFallback.in(arabic));
}

QString fromKnownOrUnexpected(const QString& text, bool arabic) {
  return knownErrorMessage(text, arabic).value_or(kUnexpected.in(arabic));
}

// The text of a thrown text (QString, std::string, C string), if it is one.
std::optional<QString> thrownText(const std::exception_ptr& error) {
  try {
    // Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be
    // null, which the caller checks first.
    std::rethrow_exception(error);
  } catch (const QString& text) {
    return text;
  } catch (const std::string& text) {
    return QString::fromStdString(text);
  } catch (const char* text) {
    return QString::fromUtf8(text);
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

ErrorTextContext ErrorTextContext::of(const QWidget* view) {
  if (!view) return {false, false};
  return {true, AppLocalizations::isArabicLocale(view->locale())};
}

// For callers that have a locale but no widget; the context always counts as mounted, so the full
// sorting by type applies.
ErrorTextContext ErrorTextContext::forLocale(const QLocale& locale) {
  return {true, AppLocalizations::isArabicLocale(locale)};
}

QString normalizeErrorText(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QString out = text;
  // Tags become a blank and not nothing, so that "Bad<br>input" reads "Bad input" and the words do
  // not run together.
  out.replace(tag, QStringLiteral(" "));
  // This is the two-character sequence of backslash and n, as left by doubly escaped text; real
  // line breaks are handled below.
  out.replace(QStringLiteral("\\n"), QStringLiteral(" "));
  out.replace(QLatin1Char('\r'), QLatin1Char(' '));
  out.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Has to follow the replacements above, which can leave several blanks in a row.
  out.replace(blanks, QStringLiteral(" "));
  return out.trimmed();
}

bool looksTechnical(const QString& text) {
  const QString m = text.toLower();
  // Markers must be written in lower case, because they are compared with the lowered text. The
  // blanks inside some of them count: " at line " needs one on both sides.
  static const char* const markers[] = {
      "app\\models", "sqlstate",     "stack trace", "exception",           "vendor/",
      " at line ",   "<html",        "syntax error", "unexpected response", "undefined ",
      "typeerror",   "null check operator", "no query results for model"};
  for (const char* marker : markers) {
    if (m.contains(QLatin1String(marker))) return true;
  }
  return false;
}

// The fixed phrases are looked for anywhere in the text and without regard to case, and the first
// match wins.
std::optional<QString> knownErrorMessage(const QString& text, bool arabic) {
  const QString normalized = normalizeErrorText(text);
  if (normalized.isEmpty()) return std::nullopt;
  const QString m = normalized.toLower();
  auto has = [&m](const char* part) { return m.contains(QLatin1String(part)); };

  // Stands before the looksTechnical test on purpose: "No query results for model
  // [App\Models\Product]" holds technical markers and would otherwise be rejected instead of
  // giving the unavailable text.
  if (has("no query results for model") && has("product")) return kUnavailable.in(arabic);
  if (has("product not found")) return kUnavailable.in(arabic);
  if (has("store not found")) return kUnavailable.in(arabic);
  if (has("not found") && has("product")) return kUnavailable.in(arabic);
  // Both phrases are required here and in the next test, so a text that only says the store is
  // currently closed does not get the two-language wording.
  if (has("stores are currently unavailable") && has("cannot accept new orders")) return closedForOrders(arabic);
  if (has("store is currently closed") && has("cannot accept new orders")) return closedForOrders(arabic);
  if (has("store is closed") || has("seller is closed") || has("shop is closed")) return kStoreClosed.in(arabic);
  if (has("out of stock")) return kProductUnavailable.in(arabic);
  if (has("unauthenticated") || has("unauthorized")) return kSignIn.in(arabic);
  if (has("forbidden")) return kNotAllowed.in(arabic);
  if (has("csrf")) return kSessionExpired.in(arabic);
  if (looksTechnical(normalized)) return std::nullopt;
  // Plain text comes back with its own casing and in its own language; the arabic flag does not
  // translate it.
  return normalized;
}

// The order of the catch clauses matters: the specific types that derive from std::exception must
// stand before its clause, or it would take them and reduce them to their what() text.
QString formatAppError(const ErrorTextContext& context, std::exception_ptr error) {
  const bool arabic = context.arabic;
  if (!context.mounted) {
    // The screen is gone: no locale to ask, so only a plain text survives as it is.
    if (error) {
      // Only a thrown text is kept, trimmed but neither translated nor tested for technical
      // content; typed exceptions get the fixed text.
      if (auto text = thrownText(error); text && !text->trimmed().isEmpty()) return text->trimmed();
    }
    return QString::fromUtf8(kClosedScreenText);
  }
  // std::current_exception() is null outside a handler, and rethrowing a null pointer is
  // undefined.
  if (!error) return kUnexpected.in(arabic);
  try {
    std::rethrow_exception(error);
  } catch (const HttpClientException& e) {
    return formatHttpError(e, arabic);
  } catch (const PlatformException& e) {
    // The message is tried before the details; an absent one is read as empty and so yields
    // nothing.
    if (auto text = knownErrorMessage(e.message().value_or(QString()), arabic)) return *text;
    return fromKnownOrFallback(e.details().value_or(QString()), arabic);
  } catch (const StateError& e) {
    return fromKnownOrFallback(e.message(), arabic);
  } catch (const PictureTooLargeError& e) {
    return e.text(arabic);
  } catch (const ReplyTooLargeError&) {
    return kReplyTooLarge.in(arabic);
  } catch (const FormatError&) {
    return kFormat.in(arabic);
  } catch (const Json::parse_error&) {
    return kFormat.in(arabic);
  } catch (const json::JsonReadError&) {
    // A reply with a value of the wrong kind: the key names are no text for the user.
    return kFormat.in(arabic);
  } catch (const std::exception& e) {
    return fromKnownOrUnexpected(QString::fromUtf8(e.what()), arabic);
  } catch (const QString& text) {
    return fromKnownOrUnexpected(text, arabic);
  } catch (const std::string& text) {
    return fromKnownOrUnexpected(QString::fromStdString(text), arabic);
  } catch (const char* text) {
    return fromKnownOrUnexpected(QString::fromUtf8(text), arabic);
  } catch (...) {
  }
  // Reached by thrown values of other types, such as an int.
  return kUnexpected.in(arabic);
}

// A null pointer and errors other than HTTP failures count as no refusal.
bool isRefusal(std::exception_ptr error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const HttpClientException& e) {
    return e.statusCode() == 403;
  } catch (...) {
  }
  return false;
}

QString notAllowedText(bool arabic) { return kNotAllowed.in(arabic); }

// Reads the view's state and locale once, before the error is examined.
QString formatAppError(const QWidget* context, std::exception_ptr error) {
  return formatAppError(ErrorTextContext::of(context), std::move(error));
}

}  // namespace kivo
