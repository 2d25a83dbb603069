/*
 * Turns a store detail into the figures the store pages show, and turns typed settings back into
 * values to save. On the way out, totals prefer the store's own figure and fall back to the
 * received lists, the tab filters narrow those lists, and fractions are formatted as short texts.
 * On the way in, readDecimalText and readWholeText settle which texts count as numbers, and the
 * dialog functions add ranges and units on top, giving none or std::monostate for a refusal. The
 * functions share no state and depend only on their arguments; the current time, too, is passed
 * in.
 */
#include "features/dashboard/domain/admin/stores/admin_store_figures.h"

#include "core/utils/fixed_decimals.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// Expects plain fixed notation: "12.5000" becomes "12.5", and "15.0000" becomes "15." and then
// "15".
QString dropTrailingZeros(QString text) {
  // Without a point the zeros carry value: "100" would shrink to "1".
  if (!text.contains(QLatin1Char('.'))) return text;
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // A tiny negative rounds to "-0.0000", which the steps above cut to "-0"; the sign goes too.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

double storeFigureClampFraction(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

QString storeIdDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  }
  return digits;
}

QString formatPercentValue(double fraction) { return dropTrailingZeros(formatFixedDecimals(fraction * 100.0, 4)); }

QString formatTrimmedFourDecimals(double value) { return dropTrailingZeros(formatFixedDecimals(value, 4)); }

// A count of 0 is also what a missing field reads as, so it is not taken as proof that the store
// has no orders.
std::int64_t storeOrdersTotal(const AdminStoreDetails& details) {
  return details.store.orders >= 1 ? details.store.orders : std::int64_t(details.orders.size());
}

std::int64_t storeProductsTotal(const AdminStoreDetails& details) {
  return details.store.products >= 1 ? details.store.products : std::int64_t(details.products.size());
}

// Both fallback sums are gathered in one pass. Received orders of 100 delivered, 50 pending and 30
// cancelled give 100; without the delivered one the result is 50. Statuses are lower-cased but not
// trimmed here.
double storeGrossSalesTotal(const AdminStoreDetails& details) {
  if (details.store.totalSales > 0) return details.store.totalSales;
  double delivered = 0;
  double notCancelled = 0;
  for (const AdminStoreOrderSummary& order : details.orders) {
    const QString status = order.status.toLower();
    if (status == QLatin1String("delivered")) delivered += order.total;
    if (status != QLatin1String("cancelled")) notCancelled += order.total;
  }
  return delivered > 0 ? delivered : notCancelled;
}


std::optional<double> readDecimalText(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  int start = (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
  bool digit = false;
  bool point = false;
  for (int i = start; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digit = true;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Texts such as "-", "." or "+." pass the loop without holding a number.
  if (!digit) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  // A long enough run of digits passes the scan yet exceeds the range of a double.
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> readWholeText(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  int start = (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
  // A lone sign would otherwise reach the loop with nothing left to check.
  if (start == text.size()) return std::nullopt;
  for (int i = start; i < text.size(); ++i) {
    if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return std::nullopt;
  }
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  // Digits beyond the 64-bit range end here: they are refused, not wrapped or cut.
  if (!ok) return std::nullopt;
  return std::int64_t(value);
}

// The variant keeps two kinds of "nothing" apart: an empty optional clears the order, while
// std::monostate means the text was refused. Callers must test which alternative is held before
// reading the number. "+5" is accepted as 5.
std::variant<std::monostate, std::optional<std::int64_t>> catalogSortFromText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::optional<std::int64_t>();
  const std::optional<std::int64_t> number = readWholeText(trimmed);
  if (!number || *number < 0) return std::monostate{};
  return number;
}

// The field is typed in percent and the choice holds a fraction: "12.5" gives 0.125. An empty
// commission is a valid answer and leaves percent as none, whereas a refused one returns none for
// the whole choice.
std::optional<StoreCommissionChoice> commissionFromInput(const RateField& commission, bool collectFromDelivery,
                                                         const RateField& markup) {
  StoreCommissionChoice choice;
  choice.collectFromDelivery = collectFromDelivery;
  const QString commissionText = commission.text.trimmed();
  if (!commissionText.isEmpty()) {
    const std::optional<double> typed = readDecimalText(commissionText);
    if (!typed || *typed < 0 || *typed > 100) return std::nullopt;
    // The raw texts are compared, not the trimmed ones, so even an added blank counts as an edit.
    // With 0.1234567 stored and "12.3457" shown, an untouched field gives back 0.1234567 instead
    // of 0.123457. The range check above still applies to the shown text.
    if (commission.text == commission.shownText && commission.stored) {
      choice.percent = *commission.stored;
    } else {
      choice.percent = storeFigureClampFraction(*typed / 100.0);
    }
  }
  // With the switch off the markup text is not even read, so whatever it holds cannot affect the
  // answer.
  if (collectFromDelivery) {
    const QString markupText = markup.text.trimmed();
    if (!markupText.isEmpty()) {
      // An unreadable markup leaves markupPercent as none and the save goes on. One out of range
      // is clamped: "150" gives 1.0 and "-5" gives 0.
      if (const std::optional<double> typed = readDecimalText(markupText)) {
        if (markup.text == markup.shownText && markup.stored) {
          choice.markupPercent = *markup.stored;
        } else {
          choice.markupPercent = storeFigureClampFraction(*typed / 100.0);
        }
      }
    }
  }
  return choice;
}

std::optional<StorePosChoice> posSettingsFromInput(const RateField& commission, bool enabled, bool requiresPaidInvoice,
                                                   const QString& graceDaysText) {
  StorePosChoice choice;
  choice.enabled = enabled;
  choice.requiresPaidInvoice = requiresPaidInvoice;
  const QString commissionText = commission.text.trimmed();
  if (!commissionText.isEmpty()) {
    const std::optional<double> typed = readDecimalText(commissionText);
    // The unit differs from commissionFromInput: this field holds the fraction itself, so 5
    // percent is typed as "0.05" and "5" is refused.
    if (!typed || *typed < 0 || *typed > 1) return std::nullopt;
    choice.commission = commission.text == commission.shownText && commission.stored ? *commission.stored
                                                                                      : storeFigureClampFraction(*typed);
  }
  // Unlike the commission, the grace days may not be left empty: an empty text is no whole number
  // and refuses the whole answer.
  const std::optional<std::int64_t> grace = billingGraceDaysFromText(graceDaysText);
  if (!grace) return std::nullopt;
  choice.graceDays = *grace;
  return choice;
}

std::optional<std::int64_t> billingGraceDaysFromText(const QString& text) {
  const std::optional<std::int64_t> days = readWholeText(text.trimmed());
  if (!days || *days < 0 || *days > 90) return std::nullopt;
  return days;
}

// Manual and custom both give 0, so a caller has to look at the choice itself to tell them apart.
int storePauseMinutes(StorePauseChoice choice) {
  switch (choice) {
    case StorePauseChoice::minutes30: return 30;
    case StorePauseChoice::minutes60: return 60;
    case StorePauseChoice::minutes120: return 120;
    case StorePauseChoice::minutes180: return 180;
    case StorePauseChoice::manual:
    case StorePauseChoice::custom: return 0;
  }
  return 0;
}

// Each preset's window reaches 10 minutes below it and 5 above, so a pause that has been running
// for a while still opens on its preset. A 60-minute pause set 8 minutes ago has 52 left and reads
// as minutes60; with 45 left it reads as custom.
StorePauseChoice storePauseChoiceAt(const std::optional<QDateTime>& resumeAt, const QDateTime& now) {
  if (!resumeAt || !resumeAt->isValid() || *resumeAt <= now) return StorePauseChoice::manual;
  // Division drops the seconds, so 35 minutes 59 seconds still counts as 35.
  const qint64 minutes = now.msecsTo(*resumeAt) / 60000;
  if (minutes >= 20 && minutes <= 35) return StorePauseChoice::minutes30;
  if (minutes >= 50 && minutes <= 65) return StorePauseChoice::minutes60;
  if (minutes >= 110 && minutes <= 125) return StorePauseChoice::minutes120;
  if (minutes >= 170 && minutes <= 185) return StorePauseChoice::minutes180;
  return StorePauseChoice::custom;
}

// ---- Orders and products tabs ------------------------------------------------------------------

int storeTabPageCount(std::size_t matching) {
  // Rounds up: 41 rows give (41 + 19) / 20 = 3 pages. No rows give 0 here, which the clamp below
  // lifts to 1 before the value is narrowed to int.
  const std::size_t pages = (matching + kStoreTabPageSize - 1) / kStoreTabPageSize;
  return int(std::clamp<std::size_t>(pages, 1, 999999));
}

// std::clamp needs its upper bound to be no lower than its lower one, hence the max for a page
// count below 1.
int storeTabShownPage(int requested, int pageCount) { return std::clamp(requested, 1, std::max(1, pageCount)); }

std::vector<AdminStoreProductSummary> filterStoreProducts(const std::vector<AdminStoreProductSummary>& products,
                                                          const QString& statusFilter, const QString& query) {
  const QString needle = query.trimmed().toLower();
  std::vector<AdminStoreProductSummary> kept;
  for (const AdminStoreProductSummary& product : products) {
    // The filter goes by the isActive flag; the product's status text counts only in the search
    // below.
    if (statusFilter == QLatin1String("active") && !product.isActive) continue;
    if (statusFilter == QLatin1String("inactive") && product.isActive) continue;
    if (!needle.isEmpty()) {
      // The needle is lower-cased once above, so each text field has to be lower-cased too. The
      // price is matched as text: "12" finds a price of 120.
      const bool found = product.id.toLower().contains(needle) || product.name.toLower().contains(needle) ||
                         product.category.toLower().contains(needle) || product.status.toLower().contains(needle) ||
                         formatFixedDecimals(product.price, 0).contains(needle);
      if (!found) continue;
    }
    kept.push_back(product);
  }
  return kept;
}

std::vector<AdminStoreOrderSummary> filterStoreOrders(const std::vector<AdminStoreOrderSummary>& orders, const QString& query) {
  const QString needle = query.trimmed().toLower();
  std::vector<AdminStoreOrderSummary> kept;
  for (const AdminStoreOrderSummary& order : orders) {
    if (!needle.isEmpty()) {
      // The date is searched as the text received, so a query has to follow the format the service
      // sends.
      const bool found = order.id.toLower().contains(needle) || order.customer.toLower().contains(needle) ||
                         order.status.toLower().contains(needle) || order.date.toLower().contains(needle) ||
                         formatFixedDecimals(order.total, 0).contains(needle);
      if (!found) continue;
    }
    kept.push_back(order);
  }
  return kept;
}

QString storeOrderStatusLabel(const QString& status, bool arabic) {
  const QString key = status.trimmed().toLower();
  const auto pick = [arabic](const char* english, const char* arabicText) {
    return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
  };
  if (key == QLatin1String("delivered") || key == QLatin1String("completed")) return pick("Delivered", "تم التوصيل");
  if (key == QLatin1String("cancelled")) return pick("Cancelled", "ملغي");
  if (key == QLatin1String("pending")) return pick("Pending", "قيد الانتظار");
  if (key == QLatin1String("processing")) return pick("Processing", "جاري التحضير");
  if (key == QLatin1String("assigned")) return pick("Assigned", "تم الإسناد");
  // An unknown status goes back untouched, with its own case and blanks, not as the normalised
  // key.
  return status;
}

// Accepts English statuses by exact match and Arabic ones by a fragment they contain. The order of
// the tests decides: "تم التوصيل" also holds "توصيل", the fragment for moving, but the delivered
// test comes first.
StoreOrderTone storeOrderTone(const QString& status) {
  const QString key = status.trimmed().toLower();
  const auto holds = [&key](const char* text) { return key.contains(QString::fromUtf8(text)); };
  if (key == QLatin1String("delivered") || key == QLatin1String("completed") || holds("تم") || holds("مكتمل")) return StoreOrderTone::delivered;
  if (key == QLatin1String("cancelled") || key == QLatin1String("rejected") || holds("ملغي") || holds("مرفوض")) return StoreOrderTone::cancelled;
  if (key == QLatin1String("pending") || holds("انتظار")) return StoreOrderTone::waiting;
  if (key == QLatin1String("processing") || key == QLatin1String("assigned") || holds("توصيل") || holds("جاري")) return StoreOrderTone::moving;
  return StoreOrderTone::other;
}

}  // namespace kivo
