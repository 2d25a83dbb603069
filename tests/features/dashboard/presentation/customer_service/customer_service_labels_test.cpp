/*
 * Tests the pure functions that turn codes, labels, amounts and errors into what the customer
 * service pages show. No widget or service takes part: each test feeds values straight in and
 * compares the result, in English and Arabic where the text differs. The inputs lean towards the
 * odd ones, such as mixed case, stray blanks, unknown codes and bodies without a usable message,
 * because each function has to give a defined result for them.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/theme/kivo_color.h"
#include "core/theme/kivo_theme.h"
#include "core/widgets/widget_theme.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo::customer_service {
namespace {

// The Arabic labels need their whole phrase: "تم الحل" is resolved, while "تم" alone falls through
// to open like any unknown text. The label function falls back in the same way, so "escalated"
// reads Open in either language.
TEST(CustomerServiceStatusCode, EveryLabelReadsBackAndTheRulesApplyInOrder) {
  const QList<std::pair<QString, QString>> cases = {
      {" IN PROGRESS ", "in_progress"},
      {"in-progress", "in_progress"},  // by "progress"
      {"in_progress", "in_progress"},
      {"Resolved", "resolved"},
      {"closed and resolved", "resolved"},  // "resolved" is tested before "closed"
      {"reopened", "open"},
      {"Closed", "closed"},
      {"تم الحل", "resolved"},
      {"قيد المعالجة", "in_progress"},
      {"مغلق", "closed"},
      {"تم", "open"},
      {"مفتوح", "open"},
      {"pending", "open"},
      {"", "open"},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(statusCodeFromLabel(text), code) << text.toStdString();
  EXPECT_EQ(ticketStatusLabel("in_progress", true), QStringLiteral("قيد المعالجة"));
  EXPECT_EQ(ticketStatusLabel("escalated", false), QStringLiteral("Open"));
  EXPECT_EQ(ticketStatusLabel("escalated", true), QStringLiteral("مفتوح"));
}

// The code for the label "Medium" is "normal". The Arabic word for urgent is not understood as
// input and counts as normal, so its label is the Arabic for medium; only the code "urgent" gives
// that word as a label.
TEST(CustomerServicePriorityCode, OnlyTheExactEnglishWordsCount) {
  const QList<std::pair<QString, QString>> cases = {
      {"Medium", "normal"}, {"URGENT", "urgent"}, {" high ", "high"}, {"low", "low"},
      {"normal", "normal"}, {"عاجل", "normal"},   {"", "normal"},     {"very high", "normal"},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(priorityCodeFromLabel(text), code) << text.toStdString();
  EXPECT_EQ(ticketPriorityLabel("عاجل", false), QStringLiteral("Medium"));
  EXPECT_EQ(ticketPriorityLabel("عاجل", true), QStringLiteral("متوسط"));
  EXPECT_EQ(ticketPriorityLabel("urgent", true), QStringLiteral("عاجل"));
}

// Trimming serves only to recognise a code. An unknown status is returned with its own blanks and
// capitals, as " On_Hold " shows.
TEST(CustomerServiceOrderStatus, CodesAreTrimmedAndAnythingElseComesBackUntouched) {
  EXPECT_EQ(orderStatusLabel(" delivered ", false), QStringLiteral("Delivered"));
  EXPECT_EQ(orderStatusLabel("Accepted", false), QStringLiteral("Accepted"));
  EXPECT_EQ(orderStatusLabel("accepted", true), QStringLiteral("تم القبول"));
  EXPECT_EQ(orderStatusLabel("assigned_to_delivery", true), QStringLiteral("انتظار عامل التوصيل"));
  EXPECT_EQ(orderStatusLabel(" On_Hold ", false), QStringLiteral(" On_Hold "));
  EXPECT_EQ(orderStatusLabel("", true), QString());
}

// Builds the exception for an HTTP failure with the raw body and the data read from it. The
// content type decides how the body is read, so a plain-text body can be tested as well. The
// result is an exception_ptr because that is what formatError takes.
std::exception_ptr csApiFailure(int status, const QByteArray& body, const QByteArray& type = "application/json") {
  HttpResponse response;
  response.statusCode = status;
  response.body = body;
  response.data = readResponseData(body, type);
  return std::make_exception_ptr(ApiException("GET", QUrl("http://127.0.0.1/api/x"), response));
}

// Follows the order of the sources: the service's message, then the exception's own, then a fixed
// text. A numeric message is turned into text, while null counts as no message. A network failure
// of unknown kind gives the general text, and an exception of another type gives "Unexpected
// error" without its own words.
TEST(CustomerServiceErrorText, ServiceMessageThenOwnMessageThenFixedTexts) {
  EXPECT_EQ(formatError(csApiFailure(422, R"({"message":"Subject taken"})")), QStringLiteral("Subject taken"));
  EXPECT_EQ(formatError(csApiFailure(500, R"({"message":42})")), QStringLiteral("42"));
  EXPECT_EQ(formatError(csApiFailure(500, R"({"message":null})")), QStringLiteral("Network error"));
  EXPECT_EQ(formatError(csApiFailure(502, "Bad gateway", "text/plain")), QStringLiteral("Network error"));
  EXPECT_EQ(formatError(std::make_exception_ptr(NetworkException(HttpErrorKind::connectionError, "GET", QUrl("http://x")))),
            NetworkException::messageFor(HttpErrorKind::connectionError));
  EXPECT_EQ(formatError(std::make_exception_ptr(NetworkException(HttpErrorKind::unknown, "GET", QUrl("http://x")))),
            QStringLiteral("Network error"));
  EXPECT_EQ(formatError(std::make_exception_ptr(StateError("No ticket"))), QStringLiteral("No ticket"));
  EXPECT_EQ(formatError(std::make_exception_ptr(std::runtime_error("boom"))), QStringLiteral("Unexpected error"));
}

TEST(CustomerServiceMoney, TwoDecimalsWithoutGrouping) {
  EXPECT_EQ(formatEgp(12.5), QStringLiteral("EGP 12.50"));
  EXPECT_EQ(formatEgp(-3), QStringLiteral("EGP -3.00"));
  EXPECT_EQ(formatEgp(0), QStringLiteral("EGP 0.00"));
  // The amount ends in exactly one eighth, which a double holds without error, so this is a true
  // half: it goes up to .13, where rounding half to even would give .12.
  EXPECT_EQ(formatEgp(1234567.125), QStringLiteral("EGP 1234567.13"));
}

// Checks some exact colours, then a contrast limit for five statuses in both themes, so that a
// change to a theme's card colour cannot leave a badge unreadable unnoticed.
TEST(CustomerServiceBadgeColours, ClosedIsBlueGreyWithMutedInkAndUnknownIsTheErrorColour) {
  const KivoTheme dark = KivoTheme::dark(QLocale(QLocale::English));
  const KivoTheme light = KivoTheme::light(QLocale(QLocale::English));
  const TicketStatusBadgeColors closed = ticketStatusBadgeColors(dark, "closed");
  EXPECT_EQ(closed.background, withAlpha(QColor(0x60, 0x7D, 0x8B), 0.16));
  EXPECT_EQ(closed.border, withAlpha(QColor(0x60, 0x7D, 0x8B), 0.34));
  // The muted ink, as it shows on the badge.
  EXPECT_EQ(closed.text, composite(withAlpha(dark.scheme.onSurface, 0.78), composite(closed.background, dark.brand.card)));
  const TicketStatusBadgeColors unknown = ticketStatusBadgeColors(light, "escalated");
  EXPECT_EQ(unknown.text, light.scheme.error);
  EXPECT_EQ(unknown.background, withAlpha(light.scheme.error, 0.12));
  EXPECT_EQ(ticketStatusBadgeColors(dark, "resolved").text, QColor(0xA5, 0xD6, 0xA7));
  // A design's ink that reads on its badge stays; one that does not ("In progress" orange on its
  // pale amber) is darkened just enough, keeping its hue.
  for (const KivoTheme& theme : {light, dark}) {
    for (const char* status : {"open", "In progress", "resolved", "closed", "escalated"}) {
      const TicketStatusBadgeColors shades = ticketStatusBadgeColors(theme, status);
      // The badge's background is partly transparent, so it is laid over the card's colour first;
      // contrast against the raw background would measure a colour that nobody sees.
      EXPECT_GE(contrastRatio(shades.text, composite(shades.background, theme.brand.card)), 4.5)
          << status << (theme.scheme.dark ? " in dark" : " in light");
    }
  }
  // Red above green above blue is the order of channels in an orange, so the darkened ink must not
  // have turned grey or changed its hue.
  const QColor inProgress = ticketStatusBadgeColors(light, "In progress").text;
  EXPECT_GT(inProgress.red(), inProgress.green());
  EXPECT_GT(inProgress.green(), inProgress.blue());
}

}  // namespace
}  // namespace kivo::customer_service
