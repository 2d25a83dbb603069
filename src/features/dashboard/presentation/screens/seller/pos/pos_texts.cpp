/*
 * Builds the point of sale's sentences in English or Arabic and turns a caught failure into one
 * line the cashier can read. PosStrings carries a language flag and no other state; nearly all its
 * methods hand both wordings to pick() and join the value on afterwards. A failure takes a longer
 * path: formatPosUiError() finds the exception's type, asks posErrorBodyText() for the service's
 * words when there is a response body, and passes the result through localizePosServerText(),
 * which swaps suspension signals for a fixed sentence.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_texts.h"

#include "core/l10n/app_localizations.h"
#include "core/network/api_exceptions.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/json_read.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/seller_pos_snapshot_file.h"
#include "features/dashboard/domain/seller/pos/local_pos_failure_text.h"
#include "features/customer/presentation/customer_shared/offer_rules.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"

#include <QLocale>
#include <QStringList>

namespace kivo {

// A widget's own locale wins over the application's, so a screen can be shown in another language
// than the default. Null is accepted and means the default QLocale.
bool posIsArabic(const QWidget* context) {
  if (context) return prefersArabic(context);
  return AppLocalizations::isArabicLocale(QLocale());
}

// Both wordings are raw UTF-8 bytes and the chosen one is decoded here, so the Arabic literals
// stay readable only while this source is saved as UTF-8.
QString PosStrings::pick(const char* english, const char* arabic) const {
  return m_isArabic ? QString::fromUtf8(arabic) : QString::fromUtf8(english);
}

QString PosStrings::egp(double amount) const { return formatEgpPlain(amount, m_isArabic); }

QString PosStrings::checkoutFailed(const QString& reason) const {
  return pick("Checkout failed: ", "فشل إنهاء البيع: ") + reason;
}

QString PosStrings::saleSavedPrintFailed(const QString& reason) const {
  return pick("Sale saved, but printing failed: ", "تم حفظ عملية البيع، لكن فشلت الطباعة: ") + reason;
}

QString PosStrings::orderUpdatedPrintFailed(const QString& reason) const {
  return pick("Order update saved, but update printing failed: ", "تم حفظ تعديل الأوردر لكن فشلت طباعة التعديل: ") +
         reason;
}

QString PosStrings::productSyncFailed(const QString& reason) const {
  return pick("Product sync failed: ", "فشلت مزامنة المنتجات: ") + reason;
}

// The unit price is printed bare and only the total carries the currency. The total is shown as
// given, not worked out from the other two, so the equation adds up only if the caller passes
// matching values.
QString PosStrings::lineSummary(int quantity, double unitPrice, double lineTotal) const {
  return formatFixedDecimals(unitPrice, 2) + QStringLiteral(" x ") + QString::number(quantity) +
         QStringLiteral(" = ") + egp(lineTotal);
}

QString PosStrings::stockLimitReached(const QString& name) const {
  return pick("Local stock limit reached for ", "تم الوصول لحد المخزون المحلي للمنتج ") + name + QLatin1Char('.');
}

QString PosStrings::stock(int count) const { return pick("Stock ", "مخزون ") + QString::number(count); }

QString PosStrings::scannedProduct(const QString& name, double unitPrice) const {
  return name + QStringLiteral(" - ") + egp(unitPrice);
}

QString PosStrings::noMoreStock(const QString& name) const {
  return pick("No more local stock available for ", "لا يوجد مخزون محلي إضافي للمنتج ") + name + QLatin1Char('.');
}

QString PosStrings::activeOrdersChip(int count) const {
  return pick("Active Orders: ", "الأوردرات الشغالة: ") + QString::number(count);
}

// The time arrives already formatted; the cashier bar passes the result of formatPosWhen().
QString PosStrings::lastSync(const QString& timeText) const { return pick("Last sync: ", "آخر مزامنة: ") + timeText; }

QString PosStrings::optionSelectionCountSingle(int count) const {
  return pick("Choose ", "اختر ") + QString::number(count);
}

// Four pieces are joined in reading order, so 1 and 3 give "Choose 1 to 3". The Arabic opening
// differs from the single-count one because it includes the word for "from".
QString PosStrings::optionSelectionCount(int minimum, int maximum) const {
  return pick("Choose ", "اختر من ") + QString::number(minimum) + pick(" to ", " إلى ") + QString::number(maximum);
}

// Only the plus is added here, zero included; a negative amount brings its minus from the number
// formatting.
QString PosStrings::optionDelta(double change) const {
  return (change >= 0 ? QStringLiteral("+") : QString()) + egp(change);
}

QString PosStrings::loadingLocalData() const {
  return pick("Loading local products and orders...", "جاري تحميل المنتجات والأوردرات المحلية...");
}

QString PosStrings::productsSynced() const {
  return pick("Local products updated and stock reset from online values.",
              "تم تحديث المنتجات وضبط المخزون المحلي حسب أرقام الأونلاين.");
}

QString PosStrings::saleSavedAndPrinted() const {
  return pick("Sale saved locally and printed.", "تم حفظ عملية البيع محليًا وطباعتها.");
}

QString PosStrings::orderUpdateSavedAndPrinted() const {
  return pick("Order update saved and printed with the same number.", "تم حفظ تعديل الأوردر وطباعته بنفس الرقم.");
}

QString PosStrings::customerNameOrPhoneRequired() const {
  return pick("Enter the customer name or phone number, or both, before saving the order.",
              "اكتب اسم العميل أو رقم التليفون أو الاثنين قبل حفظ الأوردر.");
}

QString PosStrings::deliveryPhoneRequired() const {
  return pick("A phone number is required for delivery orders.", "رقم التليفون مطلوب في طلبات التوصيل.");
}

QString PosStrings::deliveryAddressRequired() const {
  return pick("Enter a delivery address before checkout.", "اكتب عنوان التوصيل قبل حفظ الطلب.");
}

QString PosStrings::deliveryFeeRequired() const {
  return pick("Add a delivery fee before saving the order.", "لازم تضيف سعر التوصيل قبل حفظ الطلب.");
}

QString PosStrings::orderDoesNotAddUp() const {
  return pick("The order was not saved: a quantity, price or total in it is not valid.",
              "لم يتم حفظ الأوردر: فيه كمية أو سعر أو إجمالي غير صحيح.");
}

QString PosStrings::snapshotRestoredFromCopy() const {
  return pick("The saved point-of-sale data on this device was damaged; its last good copy was opened instead.",
              "كانت بيانات الكاشير المحفوظة على هذا الجهاز تالفة، وتم فتح آخر نسخة سليمة منها بدلًا منها.");
}

// The wording comes from localPosDiskFullText() instead of pick(), so an edit of this sentence
// belongs there.
QString PosStrings::diskFull() const { return localPosDiskFullText(true, m_isArabic); }

QString PosStrings::snapshotDamaged() const {
  return pick("The saved point-of-sale data on this device is damaged and no good copy of it was found.",
              "بيانات الكاشير المحفوظة على هذا الجهاز تالفة ولا توجد منها نسخة سليمة.");
}

QString PosStrings::historyTitle() const { return pick("Local Cashier History", "سجل الكاشير المحلي"); }
QString PosStrings::chooseOptionsTitle() const { return pick("Choose options", "اختر المواصفات"); }
QString PosStrings::selectedOptionsLabel() const { return pick("Selected options", "المواصفات المختارة"); }
QString PosStrings::cancelLabel() const { return pick("Cancel", "إلغاء"); }
QString PosStrings::addToCartLabel() const { return pick("Add to cart", "إضافة للسلة"); }
QString PosStrings::freeLabel() const { return pick("Free", "مجانا"); }

QString PosStrings::completeRequiredSelections() const {
  return pick("Complete required selections first.", "أكمل الاختيارات المطلوبة أولًا.");
}

// ---- Errors ----------------------------------------------------------------------------------

QString localizePosServerText(const QString& text, bool arabic) {
  // Blank input comes back as an empty string, so a caller that needs visible text must supply its
  // own fallback, as formatPosUiError() does.
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return trimmed;
  const QString lower = trimmed.toLower();
  // The two keys must match the whole text, in any letter case: "API.SELLER_ACCOUNT_PENDING"
  // counts, while a sentence merely containing it is left to isSellerSuspensionSignal().
  const bool suspended = lower == QLatin1String("api.seller_account_pending") ||
                         lower == QLatin1String("api.seller_account_inactive") ||
                         seller::isSellerSuspensionSignal(trimmed);
  if (!suspended) return trimmed;
  return arabic ? QStringLiteral("حساب المحل موقوف حاليًا. اتواصل مع الإدارة.")
                : QStringLiteral("This store account is currently suspended. Please contact administration.");
}

namespace {

// An "errors" value as text: a list is its non-blank entries joined by ", " (so a list of blanks
// is no text at all); anything else its plain text form.
QString posErrorsValueText(const Json& value) {
  if (!value.is_array()) return json::toText(value).trimmed();
  QStringList parts;
  for (const Json& entry : value) {
    const QString part = json::toText(entry).trimmed();
    if (!part.isEmpty()) parts << part;
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// An empty result means the body had nothing to show, and formatPosUiError() then moves on to the
// exception's own message.
QString posErrorBodyText(const Json& body) {
  if (!body.is_object()) return {};
  if (const Json* message = json::find(body, "message")) {
    // A blank "message" does not end the search: {"message": " ", "errors": {"name":
    // ["Required"]}} gives "Required".
    const QString text = json::toText(*message).trimmed();
    if (!text.isEmpty()) return text;
  }
  const Json* errors = json::find(body, "errors");
  if (!errors || !errors->is_object()) return {};
  for (const auto& [key, value] : errors->items()) {
    // The first entry of a list is enough when it has text. If it is blank the others are joined,
    // so ["", "Too short", "Digits only"] gives "Too short, Digits only". A field with no text at
    // all passes the turn to the next field.
    if (value.is_array() && !value.empty()) {
      const QString first = json::toText(value.front()).trimmed();
      if (!first.isEmpty()) return first;
    }
    const QString whole = posErrorsValueText(value);
    if (!whole.isEmpty()) return whole;
  }
  return {};
}

QString formatPosUiError(std::exception_ptr error, bool arabic) {
  QString text;
  try {
    // Rethrowing is how the stored exception gets its type back for the handlers below. A null
    // pointer throws nothing and ends at the general sentence.
    if (error) std::rethrow_exception(error);
  } catch (const SellerPosSnapshotDamagedError&) {
    // Handlers are tried from top to bottom, so the specific types must stay ahead of
    // std::exception. These two return their own sentence directly and skip the server-text step.
    return PosStrings(arabic).snapshotDamaged();
  } catch (const SellerPosDiskFullError&) {
    return PosStrings(arabic).diskFull();
  } catch (const HttpClientException& failure) {
    // The response can be absent, for instance when no answer arrived. Each source is consulted
    // only if the one before it left the text empty.
    if (const HttpResponse* response = failure.response()) text = posErrorBodyText(response->data);
    if (text.isEmpty()) text = failure.message().trimmed();
    if (text.isEmpty()) text = QString::fromUtf8(failure.what()).trimmed();
  } catch (const std::exception& failure) {
    text = QString::fromUtf8(failure.what()).trimmed();
  } catch (...) {
  }
  // Each branch stores trimmed text, so a non-empty one here has something to show and stays
  // non-empty through localizePosServerText(). This keeps the promise that the result is never
  // empty.
  if (!text.isEmpty()) return localizePosServerText(text, arabic);
  return arabic ? QStringLiteral("حدث خطأ غير متوقع.") : QStringLiteral("Unexpected error.");
}

QString formatPosWhen(const QDateTime& when) {
  if (!when.isValid()) return {};
  // The C locale keeps Western digits on an Arabic screen too. A UTC time is moved to the device's
  // zone first, so 22:30 UTC reads 00:30 of the next day at UTC+2.
  return QLocale::c().toString(when.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace kivo
