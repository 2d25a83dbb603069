#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <exception>

class QWidget;

namespace kivo {

// True when the widget's locale (or, without a widget, the application's) has the language code
// "ar".
bool posIsArabic(const QWidget* context);

// The point of sale's bilingual messages: money, counts and the messages that carry a value, each
// in English or Arabic as chosen at construction. Amounts have exactly two decimals, a point and no
// grouping, followed by " EGP" / " جنيه"; counts are plain whole numbers.
class PosStrings {
public:
  explicit PosStrings(bool isArabic) : m_isArabic(isArabic) {}

  bool isArabic() const { return m_isArabic; }

  // ---- With values ----
  QString egp(double amount) const;  // "12.50 EGP" / "12.50 جنيه"
  QString checkoutFailed(const QString& reason) const;
  QString saleSavedPrintFailed(const QString& reason) const;
  QString orderUpdatedPrintFailed(const QString& reason) const;
  QString productSyncFailed(const QString& reason) const;
  QString lineSummary(int quantity, double unitPrice, double lineTotal) const;  // "2.50 x 3 = 7.50 EGP"
  QString stockLimitReached(const QString& name) const;
  QString stock(int count) const;
  QString scannedProduct(const QString& name, double unitPrice) const;  // "Cola - 12.50 EGP"
  QString noMoreStock(const QString& name) const;
  QString activeOrdersChip(int count) const;
  QString lastSync(const QString& timeText) const;
  QString optionSelectionCountSingle(int count) const;
  QString optionSelectionCount(int minimum, int maximum) const;
  QString optionDelta(double change) const;  // "+0.00 EGP", "-3.00 EGP"

  // ---- Without values ----
  QString loadingLocalData() const;
  QString productsSynced() const;
  QString saleSavedAndPrinted() const;
  QString orderUpdateSavedAndPrinted() const;
  QString customerNameOrPhoneRequired() const;
  QString deliveryPhoneRequired() const;
  QString deliveryAddressRequired() const;
  QString deliveryFeeRequired() const;
  QString orderDoesNotAddUp() const;
  QString snapshotRestoredFromCopy() const;
  QString snapshotDamaged() const;
  QString diskFull() const;
  QString historyTitle() const;
  QString chooseOptionsTitle() const;
  QString selectedOptionsLabel() const;
  QString cancelLabel() const;
  QString addToCartLabel() const;
  QString freeLabel() const;
  QString completeRequiredSelections() const;

private:
  QString pick(const char* english, const char* arabic) const;

  bool m_isArabic = false;
};

// The service's own words in an error body: its "message" trimmed, else its first usable
// "errors" value; "" when it has none.
QString posErrorBodyText(const Json& body);

// Any failure of a point-of-sale operation as one short, never empty text: for an HTTP error
// whose body is a JSON object its "message", else its first usable "errors" value; then the
// error's own message; then its text form; else "Unexpected error.". The service's suspension
// signals become the one sentence of a suspended store.
QString formatPosUiError(std::exception_ptr error, bool arabic);

// A server text as the point of sale shows it: trimmed; a store-suspension signal becomes
// "This store account is currently suspended. Please contact administration." (or its Arabic);
// any other text stays in the server's own words.
QString localizePosServerText(const QString& text, bool arabic);

// "YYYY-MM-DD HH:mm" of the local time.
QString formatPosWhen(const QDateTime& when);

}  // namespace kivo
