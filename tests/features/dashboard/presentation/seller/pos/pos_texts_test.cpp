/*
 * Pins the exact English and Arabic wording the POS shows for money, counts, failures and times.
 * The error tests wrap different failures in an exception pointer and pass them through one
 * formatter, which prefers the service's own message and falls back step by step to a fixed
 * sentence. Expected texts are compared whole, so a changed space or digit fails.
 */
#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

TEST(PosMoneyAndCountTexts, TwoDecimalsNoGroupingWordAfter) {
  const PosStrings en(false);
  const PosStrings ar(true);
  // Each row holds the produced text beside the expected one. 0.125 is exact in binary, so it is a
  // true tie and 0.13 pins rounding away from zero; rounding half to even would give 0.12. A zero
  // option delta still carries its plus sign.
  const struct {
    QString actual, expected;
  } cases[] = {
      {en.egp(0), "0.00 EGP"},
      {ar.egp(0), "0.00 جنيه"},
      {en.egp(12.5), "12.50 EGP"},
      {en.egp(1250.5), "1250.50 EGP"},
      {en.egp(-3), "-3.00 EGP"},
      {en.egp(0.125), "0.13 EGP"},
      {en.optionDelta(0), "+0.00 EGP"},
      {en.optionDelta(-3), "-3.00 EGP"},
      {ar.optionDelta(2.5), "+2.50 جنيه"},
      {en.lineSummary(3, 2.5, 7.5), "2.50 x 3 = 7.50 EGP"},
      {ar.lineSummary(3, 2.5, 7.5), "2.50 x 3 = 7.50 جنيه"},
      {en.optionSelectionCount(0, 2), "Choose 0 to 2"},
      {ar.optionSelectionCount(0, 2), "اختر من 0 إلى 2"},
      {en.optionSelectionCountSingle(1), "Choose 1"},
      {en.stock(3), "Stock 3"},
      {ar.stock(3), "مخزون 3"},
      {en.activeOrdersChip(4), "Active Orders: 4"},
      {en.lastSync("2026-01-05 13:04"), "Last sync: 2026-01-05 13:04"},
      {en.scannedProduct("Cola", 12.5), "Cola - 12.50 EGP"},
      {en.stockLimitReached("Cola"), "Local stock limit reached for Cola."},
      {ar.noMoreStock("Cola"), "لا يوجد مخزون محلي إضافي للمنتج Cola."},
      {en.productSyncFailed("Offline"), "Product sync failed: Offline"},
      {ar.checkoutFailed("x"), "فشل إنهاء البيع: x"},
      {en.saleSavedPrintFailed("x"), "Sale saved, but printing failed: x"},
      {en.orderUpdatedPrintFailed("x"), "Order update saved, but update printing failed: x"},
      {en.loadingLocalData(), "Loading local products and orders..."},
      {ar.loadingLocalData(), "جاري تحميل المنتجات والأوردرات المحلية..."},
      {en.freeLabel(), "Free"},
      {ar.completeRequiredSelections(), "أكمل الاختيارات المطلوبة أولًا."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_TRUE(ar.isArabic());
  EXPECT_FALSE(en.isArabic());
}

// The rows follow the fallback order: a message that is blank after trimming yields to the errors
// object, where blank entries and empty lists are skipped, and a bare number is shown as text (7
// gives "7"). Suspension phrases are recognised in any case, inside longer text, and with
// underscores or spaces.
TEST(PosErrorText, ServerMessageFirstThenErrorsThenOwnMessage) {
  const struct {
    const char* body;
    QString expected;
  } cases[] = {
      {R"({"message":"  Stock changed  ","errors":{"a":["other"]}})", "Stock changed"},
      {R"({"message":"","errors":{"sku":[" SKU taken "]}})", "SKU taken"},
      {R"({"message":" ","errors":{"a":[],"b":"  plain text "}})", "plain text"},
      {R"({"errors":{"a":[" ", "second"]}})", "second"},
      {R"({"errors":{"a":[" "],"b":7}})", "7"},
      {R"({"message":"SELLER_ACCOUNT_PENDING"})",
       "This store account is currently suspended. Please contact administration."},
      {R"({"message":"Your Store Is Locked for now"})",
       "This store account is currently suspended. Please contact administration."},
      {R"({"message":"api.seller_account_inactive"})",
       "This store account is currently suspended. Please contact administration."},
      {R"({"message":"Seller account pending"})",
       "This store account is currently suspended. Please contact administration."},
      {"", "The service answered with an error."},
      {R"({"message":"","errors":{}})", "The service answered with an error."},
  };
  for (const auto& c : cases) {
    HttpResponse response;
    response.statusCode = 422;
    response.body = QByteArray(c.body);
    response.data = readResponseData(response.body, "application/json");
    ApiException failure("POST", QUrl("http://127.0.0.1/api/x"), response);
    // The fixed sentence in the table is only a marker for "nothing usable in the body". For those
    // rows the exception's own trimmed message is expected, so the test does not depend on its
    // wording.
    const QString expected = QString(c.expected) == "The service answered with an error." ? failure.message().trimmed()
                                                                                           : c.expected;
    EXPECT_EQ(formatPosUiError(std::make_exception_ptr(failure), false), expected) << c.body;
  }
}

TEST(PosErrorText, AnyOtherFailureByItsTextOrTheFixedSentence) {
  EXPECT_EQ(formatPosUiError(std::make_exception_ptr(StateError(" No store ")), false), "No store");
  EXPECT_EQ(formatPosUiError(std::make_exception_ptr(std::runtime_error("store is LOCKED")), true),
            "حساب المحل موقوف حاليًا. اتواصل مع الإدارة.");
  EXPECT_EQ(formatPosUiError(std::make_exception_ptr(std::runtime_error("   ")), false), "Unexpected error.");
  // An int is no std::exception and has no text to read, so this reaches the fixed sentence.
  EXPECT_EQ(formatPosUiError(std::make_exception_ptr(42), true), "حدث خطأ غير متوقع.");
  // Rethrowing a null exception pointer is undefined, so null has to be answered before any
  // rethrow.
  EXPECT_EQ(formatPosUiError(nullptr, false), "Unexpected error.");
  const auto network = std::make_exception_ptr(
      NetworkException(HttpErrorKind::connectionError, "GET", QUrl("http://127.0.0.1/api/x")));
  EXPECT_EQ(formatPosUiError(network, false),
            NetworkException::messageFor(HttpErrorKind::connectionError).trimmed());
  EXPECT_EQ(localizePosServerText("  kept as sent  ", true), "kept as sent");
  EXPECT_EQ(localizePosServerText("   ", false), "");
}

TEST(PosWhenText, LocalMinutesWithFixedPattern) {
  // The 59 seconds show that the minute is cut off, not rounded up to 13:05. The UTC copy is the
  // same instant and must read as the same local time, and an invalid date gives an empty text.
  const QDateTime when(QDate(2026, 1, 5), QTime(13, 4, 59), QTimeZone::systemTimeZone());
  EXPECT_EQ(formatPosWhen(when), "2026-01-05 13:04");
  EXPECT_EQ(formatPosWhen(when.toUTC()), "2026-01-05 13:04");
  EXPECT_EQ(formatPosWhen(QDateTime()), "");
}

}  // namespace
}  // namespace kivo
