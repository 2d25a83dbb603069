/*
 * Checks how a caught failure becomes the text a user reads. Helpers wrap HTTP replies, network
 * failures and thrown values in an exception_ptr, with no server involved, and formatAppError
 * turns that pointer into a sentence. A table pairs such failures with their expected English and
 * Arabic texts, and one test walks it in both languages. Further tests take the language from a
 * widget's locale, then destroy the widget to see what can still be said. The last one exercises
 * the helpers that clean a text and judge whether it is technical.
 */
#include "core/errors/format_app_error.h"
#include "core/errors/format_error.h"
#include "core/errors/platform_exception.h"
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kivo {
namespace {

// A Json string becomes the raw body as it stands, so an HTML page is not wrapped in quotes; other
// values are dumped as JSON text. The data field is then read back from those bytes with the
// content type, so the exception carries what readResponseData makes of the body and not the Json
// passed in.
std::exception_ptr reply(int status, const Json& data, QByteArray contentType = "application/json") {
  HttpResponse response;
  response.statusCode = status;
  response.body = data.is_string() ? QByteArray::fromStdString(data.get<std::string>())
                                   : QByteArray::fromStdString(data.dump());
  response.data = readResponseData(response.body, contentType);
  return std::make_exception_ptr(ApiException("GET", QUrl("http://s.test/api/x"), response));
}

// No message is given here, so the sentence expected for the cancelled kind has to come from the
// kind itself, while the unknown kind has none and ends at the fallback text.
std::exception_ptr network(HttpErrorKind kind) {
  return std::make_exception_ptr(NetworkException(kind, "GET", QUrl("http://s.test/api/x")));
}

struct Case {
  const char* rule;
  // A factory and not a stored exception: the table is built at namespace scope, while the
  // failures are made when the test runs, a fresh one for each language.
  std::function<std::exception_ptr()> error;
  // Both texts are UTF-8 and must be read with fromUtf8. They are equal where the failure's own
  // words are shown, because those are not translated.
  const char* english;
  const char* arabic;
};

const char* const kMaintenanceEn = "We are performing quick updates to improve your experience. We will be back shortly.";
const char* const kMaintenanceAr = "نقوم ببعض التحديثات السريعة لتحسين تجربتك، سنعود خلال لحظات.";
const char* const kUnavailableEn = "This item is no longer available right now.";
const char* const kUnavailableAr = "هذا العنصر لم يعد متاحًا الآن.";
const char* const kFallbackEn = "Could not load the data right now. Please try again.";
const char* const kFallbackAr = "تعذر تحميل البيانات الآن. حاول مرة أخرى.";

// Rows do not depend on one another, so their order is free. Several end in the same text by
// different routes: a 404 for a missing Product is recognised by its message, while the one for an
// Order has its message rejected as technical and gets the same text from the status. Likewise a
// 400 with an exception name ends at the fallback, but a 422 with an SQL message has a text of its
// own. When adding a row, name the route in the rule, since that is what a failing run prints.
const Case kCases[] = {
    {"field errors win over the general message",
     [] { return reply(422, Json{{"message", "The given data was invalid."}, {"errors", {{"phone", {"The phone is taken.", "x"}}}}}); },
     "The phone is taken.", "The phone is taken."},
    {"a missing product model is the unavailable text",
     [] { return reply(404, Json{{"message", "No query results for model [App\\Models\\Product] 9"}}); },
     kUnavailableEn, kUnavailableAr},
    {"another missing model is technical, the status decides",
     [] { return reply(404, Json{{"message", "No query results for model [App\\Models\\Order] 9"}}); },
     kUnavailableEn, kUnavailableAr},
    {"a plain server sentence is shown", [] { return reply(500, Json{{"message", "Wallet balance is too low."}}); },
     "Wallet balance is too low.", "Wallet balance is too low."},
    {"an HTML error page is the maintenance text",
     [] { return reply(503, Json("<html><body>Service Unavailable</body></html>"), "text/html"); },
     kMaintenanceEn, kMaintenanceAr},
    {"a connection time-out is the maintenance text", [] { return network(HttpErrorKind::connectionTimeout); },
     kMaintenanceEn, kMaintenanceAr},
    {"a receive time-out is the maintenance text", [] { return network(HttpErrorKind::receiveTimeout); },
     kMaintenanceEn, kMaintenanceAr},
    {"a send time-out is the maintenance text", [] { return network(HttpErrorKind::sendTimeout); }, kMaintenanceEn,
     kMaintenanceAr},
    {"a refused or unknown host is the maintenance text", [] { return network(HttpErrorKind::connectionError); },
     kMaintenanceEn, kMaintenanceAr},
    {"a cancelled request shows its own message", [] { return network(HttpErrorKind::cancelled); },
     "The request was cancelled.", "The request was cancelled."},
    {"an unknown failure without message falls back", [] { return network(HttpErrorKind::unknown); }, kFallbackEn,
     kFallbackAr},
    {"a 409 without a usable message falls back", [] { return reply(409, Json::object()); }, kFallbackEn,
     kFallbackAr},
    {"csrf in any case is the session-expired text", [] { return reply(419, Json{{"message", "cSrF Token Mismatch."}}); },
     "Your session expired. Refresh the page and try again.", "انتهت الجلسة. حدّث الصفحة ثم أعد المحاولة."},
    {"tags and line breaks are removed", [] { return reply(400, Json{{"message", "<p>Hello\nworld</p>"}}); },
     "Hello world", "Hello world"},
    {"an exception text is never shown", [] { return reply(400, Json{{"message", "RuntimeException in Foo"}}); },
     kFallbackEn, kFallbackAr},
    {"401 without message", [] { return reply(401, Json::object()); }, "You need to sign in first to continue.",
     "يجب تسجيل الدخول أولًا للمتابعة."},
    {"403 without message", [] { return reply(403, Json{{"message", nullptr}}); },
     "You are not allowed to perform this action.", "ليس لديك صلاحية لتنفيذ هذا الإجراء."},
    {"422 with a technical message",
     [] { return reply(422, Json{{"message", "SQLSTATE[23000]: Integrity constraint violation"}}); },
     "Some information is invalid. Please review your input and try again.",
     "بعض البيانات غير صحيحة. راجع المدخلات ثم أعد المحاولة."},
    {"closed for orders has two lines, the active language first",
     [] { return reply(400, Json{{"error", "The store is currently closed and cannot accept new orders"}}); },
     "This store is currently closed and cannot accept new orders.\nالمحل مغلق حاليا ولا يقبل طلبات جديدة.",
     "المحل مغلق حاليا ولا يقبل طلبات جديدة.\nThis store is currently closed and cannot accept new orders."},
    {"a text error naming a closed store", [] { return std::make_exception_ptr(QStringLiteral("The STORE IS CLOSED now")); },
     "This store is currently closed.", "المحل مغلق حاليًا."},
    {"a blank text error", [] { return std::make_exception_ptr(QStringLiteral("   ")); }, "Unexpected error",
     "خطأ غير متوقع"},
    {"an exception object of no known kind", [] { return std::make_exception_ptr(42); }, "Unexpected error",
     "خطأ غير متوقع"},
    {"a standard exception is read by its text",
     [] { return std::make_exception_ptr(std::runtime_error("Unauthenticated.")); },
     "You need to sign in first to continue.", "يجب تسجيل الدخول أولًا للمتابعة."},
    {"a platform error falls back to its details",
     [] { return std::make_exception_ptr(PlatformException("E1", std::nullopt, QStringLiteral("Item is out of stock"))); },
     "This product is currently unavailable.", "المنتج غير متوفر حاليًا."},
    {"a platform error with a plain message",
     [] { return std::make_exception_ptr(PlatformException("E1", QStringLiteral("Printer is offline"))); },
     "Printer is offline", "Printer is offline"},
    {"a state error with a technical message",
     [] { return std::make_exception_ptr(StateError(QStringLiteral("Null check operator used on a null value"))); },
     kFallbackEn, kFallbackAr},
    {"a format error", [] { return std::make_exception_ptr(FormatError(QStringLiteral("bad"))); },
     "The data format is invalid.", "صيغة البيانات غير صحيحة."},
    {"a JSON parse error is a format error",
     [] {
       // Lets the JSON library throw its own exception type, so the row proves that this type is
       // recognised and not just the project's FormatError.
       try {
         const Json parsed = Json::parse("{oops");
         (void)parsed;
       } catch (...) {
         // Keeps the exception alive after the handler ends, so the caller can examine it later.
         return std::current_exception();
       }
       // Reached only if the parser accepted the broken text; the row then hands over an empty
       // pointer.
       return std::exception_ptr();
     },
     "The data format is invalid.", "صيغة البيانات غير صحيحة."},
};

// The second flag picks the language: false is compared with the English column, true with the
// Arabic one. EXPECT is used instead of ASSERT so that one wrong row does not hide those after it.
TEST(FormatAppError, GivesTheTextOfEachKindOfFailureInBothLanguages) {
  for (const Case& c : kCases) {
    EXPECT_EQ(formatAppError(ErrorTextContext{true, false}, c.error()), QString::fromUtf8(c.english)) << c.rule;
    EXPECT_EQ(formatAppError(ErrorTextContext{true, true}, c.error()), QString::fromUtf8(c.arabic)) << c.rule;
  }
}

// The same widget gives Arabic first and English after its locale changes, so the language has to
// be read at the time of the call and not remembered from an earlier one.
TEST(FormatAppError, FollowsTheLocaleOfTheScreen) {
  QWidget screen;
  screen.setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
  EXPECT_EQ(formatAppError(&screen, network(HttpErrorKind::connectionTimeout)), QString::fromUtf8(kMaintenanceAr));
  screen.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(formatAppError(&screen, network(HttpErrorKind::connectionTimeout)), QString::fromUtf8(kMaintenanceEn));
}

// QPointer turns null when its widget is destroyed, which is how a handler that finishes late can
// tell that its screen has gone. A raw pointer would dangle here.
TEST(FormatAppError, AfterTheScreenClosedOnlyATextSurvives) {
  QPointer<QWidget> guard = new QWidget;
  guard->setLocale(QLocale(QLocale::English));
  delete guard.data();
  // The reply holds a usable message, yet the general Arabic sentence comes back: without the
  // widget neither the message nor its English locale is used.
  EXPECT_EQ(formatAppError(guard, reply(500, Json{{"message", "Plain"}})),
            QString::fromUtf8("حدث خطأ، يرجى المحاولة مرة أخرى."));
  // A failure thrown as plain text is still shown, with the blanks around it trimmed.
  EXPECT_EQ(formatAppError(guard, std::make_exception_ptr(QStringLiteral("  Saved offline  "))),
            QStringLiteral("Saved offline"));
}

TEST(FormatAppError, NormalisesLiteralLineBreaksAndBlankRuns) {
  // The input mixes a backslash followed by the letter n (two characters), a real line break, a
  // tab and a tag. Each such run shrinks to one blank and the ends are trimmed, which leaves "a b
  // c d".
  EXPECT_EQ(normalizeErrorText(QStringLiteral(" a\\nb \r\n\t c <br/>d ")), QStringLiteral("a b c d"));
  // Blank text matches no known message and gives an empty result, not an empty sentence.
  EXPECT_FALSE(knownErrorMessage(QStringLiteral("  "), false));
  EXPECT_FALSE(looksTechnical(QStringLiteral("The address is undefined")));  // needs the blank after
  EXPECT_TRUE(looksTechnical(QStringLiteral("undefined variable")));
}

}  // namespace
}  // namespace kivo
