// The administration kit's failure text, map search, formats and labelled value. The dialogs are
// in admin_dialogs.cpp.

#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include "core/config/maps_hosts.h"
#include "core/errors/format_app_error.h"
#include "core/errors/platform_exception.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/outside_http_client.h"
#include "core/platform/url_launcher.h"
#include "core/theme/kivo_role.h"
#include "core/utils/bidi_text.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "core/widgets/copyable_phone_text.h"
#include "core/widgets/kivo_snack_bar.h"
#include "core/widgets/widget_theme.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace kivo::admin {

namespace {

// A reply value as the failure texts read it: a list as its items' texts joined by ", " inside
// square brackets, null as nothing, any other value as its text.
QString adminReplyText(const Json& value) {
  // Nested lists recurse, and a null item leaves an empty place between the commas: ["a", null,
  // "b"] gives "[a, , b]".
  if (value.is_array()) {
    QStringList items;
    for (const Json& item : value) items << adminReplyText(item);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
  }
  // Null must become empty text here, so that a reply with a null message counts as having none
  // and replyFailureText goes on to the field errors.
  if (value.is_null()) return QString();
  return json::toText(value);
}

// The application's text for a service message, unless the message or that text reads like an
// internal error.
std::optional<QString> plainServiceText(const ErrorTextContext& context, const QString& message) {
  // Checked twice, on the message as it came and on the text formatAppError makes of it, since
  // either can carry internal wording. The StateError is only a wrapper, because formatAppError
  // takes an exception.
  if (isTechnicalErrorMessage(message)) return std::nullopt;
  const QString text = formatAppError(context, std::make_exception_ptr(StateError(message)));
  if (isTechnicalErrorMessage(text)) return std::nullopt;
  return text;
}

// What a failed request's reply says for users: text B for a missing or failing page, the
// message, else the first usable field error; none when the reply says nothing usable.
std::optional<QString> replyFailureText(const ErrorTextContext& context, const HttpClientException& error) {
  const int status = error.statusCode();
  // Decided before the body is read, so a message sent along with a 404 or 500 is not shown.
  if (status == 404 || status == 500) return unavailableFailureText();
  const HttpResponse* response = error.response();
  // None makes formatError fall back to the text formatAppError has for the exception.
  if (!response || !response->data.is_object()) return std::nullopt;
  const Json& body = response->data;
  if (const Json* message = json::find(body, "message")) {
    const QString text = adminReplyText(*message).trimmed();
    // A message that is not blank ends the search: when it is refused as technical the general
    // text is given and the field errors are not consulted. A blank one falls through to them.
    if (!text.isEmpty()) return plainServiceText(context, text).value_or(technicalFailureText());
  }
  const Json* errors = json::find(body, "errors");
  if (!errors || !errors->is_object()) return std::nullopt;
  for (const auto& [field, value] : errors->items()) {
    // The first item of a list speaks for its field: ["Taken", "Too short"] gives the text for
    // "Taken" alone. When that item is null, blank or refused, the value as a whole is tried
    // below, and after that the next field.
    if (value.is_array() && !value.empty() && !value.front().is_null()) {
      const QString first = adminReplyText(value.front()).trimmed();
      if (!first.isEmpty()) {
        if (auto text = plainServiceText(context, first)) return text;
      }
    }
    const QString whole = adminReplyText(value).trimmed();
    if (!value.is_null() && !whole.isEmpty()) {
      if (auto text = plainServiceText(context, whole)) return text;
    }
  }
  return std::nullopt;
}


// Whether "500" stands in `lower` as a number of its own: no digit, "," or "." touching it.
bool hasStandaloneFiveHundred(const QString& lower) {
  const auto touches = [](QChar c) { return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'); };
  // The search resumes one character after each hit, so a rejected hit does not hide a later one:
  // in "1500 / 500" the hit at 1 touches the digit before it, and the hit at 7 stands alone.
  for (qsizetype at = lower.indexOf(QLatin1String("500")); at >= 0; at = lower.indexOf(QLatin1String("500"), at + 1)) {
    // The bounds are tested before at() is called, because a hit can lie at either end of the
    // text, where there is no neighbour to read.
    const bool before = at > 0 && touches(lower.at(at - 1));
    const bool after = at + 3 < lower.size() && touches(lower.at(at + 3));
    if (!before && !after) return true;
  }
  return false;
}

}  // namespace

// Rethrowing is how the type inside an exception_ptr is found. The first matching handler wins, so
// the general std::exception handler has to stay after the named types. A null pointer, or a
// thrown value of another type, ends at the last line.
QString thrownErrorText(std::exception_ptr error) {
  try {
    // Rethrowing a null exception_ptr is undefined, hence the test.
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException& e) {
    return e.message();
  } catch (const PlatformException& e) {
    // The message is optional here; the code stands in when there is none.
    return e.message().value_or(e.code());
  } catch (const StateError& e) {
    return e.message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("Unknown error");
}

// Prefers the "message" field of the service's reply, then the exception's own message. Unlike
// formatError it does not filter out technical wording, so the result can contain internal text.
QString serviceMessageOrErrorText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException& e) {
    const HttpResponse* response = e.response();
    if (response && response->data.is_object()) {
      const Json* message = json::find(response->data, "message");
      if (message && !message->is_null()) {
        const QString text = adminReplyText(*message);
        if (!text.isEmpty()) return text;
      }
    }
    if (!e.message().isEmpty()) return e.message();
  } catch (...) {
  }
  // Reached by null, by failures that are not HTTP failures and by HTTP failures without any
  // message.
  return thrownErrorText(error);
}

QString AdminText::in(const QWidget* widget) const {
  return pickText(widget, QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Turns a missing client into a StateError, so that inside a page load it ends like any other
// failed load. The client is not owned, and the reference is good only as long as the client
// lives.
KivoHttpClient& connectedHttp(KivoHttpClient* http) {
  if (!http) throw StateError(QStringLiteral("No connection to the service"));
  return *http;
}

// Fills only what is missing, so a clock or launcher the caller supplied is kept. Code that calls
// deps.launchUrl or dereferences deps.time without a check has to pass its deps through here
// first.
AdminScreenDeps withDefaults(AdminScreenDeps deps) {
  if (!deps.time) deps.time = &TimeSource::system();
  if (!deps.launchUrl) {
    deps.launchUrl = [](QString url) { return kivo::launchUrl(std::move(url), UrlLaunchMode::externalApplication); };
  }
  return deps;
}

bool userMay(const AdminScreenDeps& deps, const char* permission) {
  // Without a user source, or with nobody signed in, the answer is no.
  const std::optional<AppUser> user = deps.currentUser ? deps.currentUser() : std::nullopt;
  return user && user->hasPermission(QString::fromLatin1(permission));
}

void showAdminSnack(QWidget* context, const QString& message, const AdminScreenDeps& deps, std::chrono::milliseconds duration) {
  if (!context) return;
  // The clock falls back here as well, so deps that never went through withDefaults can be used.
  showPlainSnackBar(context, message, duration, deps.time ? *deps.time : TimeSource::system());
}

// ---- Failure text ------------------------------------------------------------------------------

QString technicalFailureText() { return QStringLiteral("جاري العمل على معالجة المشكلة، يرجى المحاولة بعد قليل."); }

QString unavailableFailureText() {
  return QStringLiteral("جاري العمل على معالجة المشكلة وتحديث البيانات، يرجى المحاولة بعد قليل.");
}

bool isTechnicalErrorMessage(const QString& text) {
  // The markers and words below are compared with lowered text, so new entries must be in lower
  // case to match.
  const QString lower = text.toLower();
  static const char* const markers[] = {
      "httpclientexception", "apiexception",  "networkexception", "requestoptions", "jsonreaderror",
      "formaterror",         "json.exception", "status code",     "bad response",   "server error",
      "internal server error", "sqlstate",    "syntax error",
  };
  for (const char* marker : markers) {
    if (lower.contains(QLatin1String(marker))) return true;
  }
  // A lone 500 is not enough, since it can be a price or a count; one of the words below must be
  // there too. "Order 500" stays usable, "Server says 500" is technical, and "Error: limit is
  // 1,500" passes because the comma touches the number.
  if (!hasStandaloneFiveHundred(lower)) return false;
  for (const char* word : {"error", "status", "server", "http", "code"}) {
    if (lower.contains(QLatin1String(word))) return true;
  }
  return false;
}

QString formatError(const QWidget* context, std::exception_ptr error) {
  const ErrorTextContext texts = ErrorTextContext::of(context);
  try {
    if (error) std::rethrow_exception(error);
  } catch (const HttpClientException& failure) {
    // The reply's own words come first. Only when it says nothing usable is the exception itself
    // formatted, and a blank or technical result then gives way to the general text.
    if (auto text = replyFailureText(texts, failure)) return *text;
    const QString own = formatAppError(texts, error);
    return own.trimmed().isEmpty() || isTechnicalErrorMessage(own) ? technicalFailureText() : own;
  } catch (...) {
  }
  // Failures other than HTTP ones arrive here, having no reply to read.
  const QString own = formatAppError(texts, error);
  return isTechnicalErrorMessage(own) ? technicalFailureText() : own;
}

// ---- Map search --------------------------------------------------------------------------------

std::optional<QUrl> adminMapSearchUrl(std::optional<double> lat, std::optional<double> lng, const QString& query) {
  // Exactly 0,0 counts as no position, while a single zero is accepted: 0 and 31.2 are used. A
  // missing, infinite or NaN coordinate sends the search to the query text.
  if (lat && lng && std::isfinite(*lat) && std::isfinite(*lng) && !(*lat == 0 && *lng == 0)) {
    return mapsSearchUrl(shortestDecimal(*lat) + QLatin1Char(',') + shortestDecimal(*lng));
  }
  if (!query.trimmed().isEmpty()) return mapsSearchUrl(query.trimmed());
  return std::nullopt;
}

QCoro::Task<void> openAdminMapUrl(QWidget* context, std::optional<double> lat, std::optional<double> lng, QString query,
                                  AdminScreenDeps deps) {
  // Resolved before anything else, so without a position or query the call ends silently.
  const std::optional<QUrl> url = adminMapSearchUrl(lat, lng, query);
  if (!url) co_return;
  deps = withDefaults(std::move(deps));
  // The launch can outlast the widget. The query and deps are held by value across the wait, but
  // the widget is only pointed to, so it is watched.
  QPointer<QWidget> guard(context);
  bool opened = false;
  std::exception_ptr failure;
  try {
    // Fully encoded, so that spaces and Arabic letters in the query are percent-encoded in the
    // string handed over.
    auto opening = deps.launchUrl(url->toString(QUrl::FullyEncoded));
    opened = co_await std::move(opening);
  } catch (...) {
    // Kept for later, so that one check of the widget covers both the thrown failure and the plain
    // false result.
    failure = std::current_exception();
  }
  if (!guard) co_return;
  if (failure) {
    showAdminSnack(guard, QStringLiteral("تعذر فتح الخريطة: ") + thrownErrorText(failure), deps);
  } else if (!opened) {
    showAdminSnack(guard, QStringLiteral("تعذر فتح تطبيق الخرائط."), deps);
  }
}

// ---- Formats and labels ------------------------------------------------------------------------

QString bidiLtr(const QString& text) { return isolateLeftToRight(text); }

QString formatEgpCompact(double amount) { return QStringLiteral("EGP ") + formatFixedDecimals(amount, 0, true); }

QString formatCompactInt(std::int64_t count) {
  // The sign is left off while grouping and put back at the end; otherwise -123456 would become
  // "-,123,456".
  QString digits = QString::number(count < 0 ? -count : count);
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // has 7 digits, gets commas at 4 and then 1, and gives "1,234,567". With 3 digits the start is 0
  // and nothing is inserted.
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  return count < 0 ? QLatin1Char('-') + digits : digits;
}

QString formatWholePercent(double percent) { return formatFixedDecimals(percent, 0) + QLatin1Char('%'); }

QString orderStatusLabel(bool arabic, const QString& status, const std::optional<QString>& fulfillmentType,
                         std::optional<bool> hasDriver) {
  // Only the comparison uses the trimmed, lowered code; an unknown status is returned below
  // exactly as it came.
  const QString code = status.trimmed().toLower();
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return QString::fromUtf8(arabic ? arabicText : english);
  };
  if (code == QLatin1String("assigned_to_delivery")) {
    // Pickup is tested before the driver, because hasDriver has no say in a pickup order's label.
    if (fulfillmentType && fulfillmentType->trimmed().toLower() == QLatin1String("pickup")) {
      return pick("Ready for pickup", "جاهز للاستلام");
    }
    // hasDriver has three states: unset gives "Waiting delivery", true "Waiting for driver" and
    // false "Not accepted yet". The unset case must leave first, as the next line dereferences it.
    if (!hasDriver) return pick("Waiting delivery", "انتظار عامل التوصيل");
    return *hasDriver ? pick("Waiting for driver", "في انتظار المندوب") : pick("Not accepted yet", "لم يقبل بعد");
  }
  struct Label {
    const char* code;
    const char* english;
    const char* arabicText;
  };
  // Codes here must be in lower case to match. Two codes may share a label in one language only:
  // "picked_up" and "out_for_delivery" differ in English but read the same in Arabic.
  static constexpr Label kLabels[] = {
      {"picked_up", "Picked up", "مع المندوب"},
      {"out_for_delivery", "Out for delivery", "مع المندوب"},
      {"awaiting_payment", "Awaiting payment", "بانتظار تأكيد الدفع"},
      {"pending", "Pending", "قيد الانتظار"},
      {"confirmed", "Confirmed", "تم التأكيد"},
      {"preparing", "Preparing", "قيد التحضير"},
      {"completed", "Delivered", "تم التسليم"},
      {"delivered", "Delivered", "تم التسليم"},
      {"cancelled", "Cancelled", "تم الإلغاء"},
      {"deleted", "Deleted", "محذوف"},
      {"accepted", "Accepted", "تم القبول"},
  };
  for (const Label& label : kLabels) {
    if (code == QLatin1String(label.code)) return pick(label.english, label.arabicText);
  }
  return status;
}

// The field becomes a child of `context`, which then owns it; adding it to a layout is left to the
// caller.
QWidget* adminCardField(QWidget* context, const QString& label, const QString& value, bool valueLtr) {
  auto* field = new QWidget(context);
  field->setObjectName(QStringLiteral("adminCardField"));
  auto* column = new QVBoxLayout(field);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label, field);
  caption->setObjectName(QStringLiteral("adminCardFieldLabel"));
  // Plain text keeps Qt from reading markup in the label; the value below gets the same treatment.
  caption->setTextFormat(Qt::PlainText);
  caption->setWordWrap(true);
  setRole(caption, KivoRole::mutedText, std::nullopt, KivoShape{.weight = 700, .pixelSize = 12});
  column->addWidget(caption);

  const QString trimmed = value.trimmed();
  const QString shown = trimmed.isEmpty() ? notAvailableText(prefersArabic(context)) : trimmed;
  QLabel* text = nullptr;
  // A value that looks like a phone number gets the copyable label, and `valueLtr` is then not
  // consulted.
  if (isLikelyPhoneValue(shown)) {
    text = new CopyablePhoneText(shown, field);
    setRole(text, KivoRole::strongText, std::nullopt, KivoShape{.weight = 900});
  } else {
    text = new QLabel(shown, field);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    setRole(text, KivoRole::strongText, std::nullopt, KivoShape{.weight = 800});
    // The layout direction alone does not settle the order of mixed text, so the value is also
    // isolated as a left-to-right run.
    if (valueLtr) {
      text->setLayoutDirection(Qt::LeftToRight);
      text->setText(isolateLeftToRight(shown));
    }
  }
  // A Latin name or number under an Arabic label starts where the label does.
  text->setAlignment(readingStart(context, Qt::AlignTop));
  text->setObjectName(QStringLiteral("adminCardFieldValue"));
  column->addWidget(text);
  return field;
}

}  // namespace kivo::admin
