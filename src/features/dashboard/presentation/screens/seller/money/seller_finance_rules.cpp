/*
 * Holds the rules behind the seller's finance pages: which wallet transactions are listed, how
 * they are paged, how statuses and failures are worded, and how a typed top-up amount is read. The
 * functions keep no state, and those that return wording take the language as a flag. The wallet
 * filter joins a transaction's fields into one lower-case probe and searches it for marker words,
 * store sales before top-ups. Missing or unreadable input turns into an empty text, zero, nullopt
 * or a general message.
 */
#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"

#include "core/network/api_exceptions.h"
#include "core/platform/card_payment_sdk.h"
#include "core/utils/json_read.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kivo::seller {

namespace {

// Matches parts of words and respects case, so markers are written in lower case to fit the probe:
// "adjust" also finds "adjustment".
bool financeTextHasAny(const QString& text, std::initializer_list<const char*> markers) {
  return std::any_of(markers.begin(), markers.end(),
                     [&text](const char* marker) { return text.contains(QString::fromUtf8(marker)); });
}

QString financeBilingual(bool arabic, const char* english, const char* arabicText) {
  return arabic ? QString::fromUtf8(arabicText) : QString::fromUtf8(english);
}

}  // namespace

bool isMonthlyInvoiceMode(const SellerFinancePayload& payload) {
  return payload.billingMode == QLatin1String("monthly_invoice");
}

// The spaces keep neighbouring fields from running together into a false word. Id "T1", type "
// Credit ", status "Completed" and description "Wallet Topup" give "T1 credit completed wallet
// topup". The id keeps its case.
QString walletTransactionProbe(const SellerWalletTransaction& transaction) {
  return transaction.id + QLatin1Char(' ') + transaction.type.trimmed().toLower() + QLatin1Char(' ') +
         transaction.status.trimmed().toLower() + QLatin1Char(' ') +
         transaction.description.value_or(QString()).trimmed().toLower();
}

bool walletProbeNamesStoreSale(const QString& probe) {
  return financeTextHasAny(probe, {"pos sale", "local pos sale", "cashier", "point of sale", "kiosk", "order payout",
                                   "store sale", "بيع محلي", "بيع نقطة", "كاشير", "كاش"});
}

bool walletProbeNamesTopup(const QString& probe) {
  return financeTextHasAny(probe, {"topup", "top up", "wallet topup", "wallet top-up", "deposit", "wallet deposit", "admin",
                                   "customer service", "adjust", "manual credit", "شحن", "ايداع", "إيداع", "المحفظة",
                                   "خدمة العملاء", "الادمن", "الأدمن"});
}

bool isWalletSettlementTransaction(const SellerWalletTransaction& transaction) {
  const QString type = transaction.type.trimmed().toLower();
  const QString probe = walletTransactionProbe(transaction);
  // Sale markers are tested first and win over top-up markers: a credit described as "POS sale
  // adjustment" contains "adjust" as well, yet is left out.
  if (walletProbeNamesStoreSale(probe)) return false;
  if (type == QLatin1String("credit")) {
    if (walletProbeNamesTopup(probe)) return true;
    // A credit without a top-up marker is listed only if it has no description to judge by; one
    // described as "Bonus" is left out.
    return transaction.description.value_or(QString()).trimmed().isEmpty();
  }
  // Every debit is listed, with or without a charge marker, so no deduction is hidden.
  return type == QLatin1String("debit");
}

// Returns copies in their original order, so the positions used for paging follow the list as it
// was received.
std::vector<SellerWalletTransaction> visibleWalletTransactions(const std::vector<SellerWalletTransaction>& transactions) {
  std::vector<SellerWalletTransaction> visible;
  std::copy_if(transactions.begin(), transactions.end(), std::back_inserter(visible), isWalletSettlementTransaction);
  return visible;
}

// Rounds up, so one row beyond a full page opens another. An empty list still has one page, and a
// negative count is treated as empty.
int financeTotalPages(int visibleCount) {
  const int pages = (std::max(0, visibleCount) + kFinancePageSize - 1) / kFinancePageSize;
  return std::clamp(pages, 1, 999999);
}

// Brings a page number back into range, for example when the list has become shorter: page 0
// becomes 1, and a page past the end becomes the last one.
int clampFinancePage(int page, int visibleCount) { return std::clamp(page, 1, financeTotalPages(visibleCount)); }

QString sellerFinanceStatusText(const QString& status, bool arabic) {
  const QString code = status.trimmed().toLower();
  if (code == QLatin1String("pending")) return financeBilingual(arabic, "Pending", "قيد الانتظار");
  if (code == QLatin1String("completed")) return financeBilingual(arabic, "Completed", "مكتمل");
  if (code == QLatin1String("failed")) return financeBilingual(arabic, "Failed", "فشل");
  if (code.isEmpty()) return financeBilingual(arabic, "N/A", "غير متاح");
  // An unknown status is shown as received, with its own case and spacing, rather than hidden.
  return status;
}

StatusBadgeColors sellerFinanceStatusBadgeColors(const QString& status) {
  // The scheme has no tertiary container: completed reads in a fixed green.
  const QString code = status.trimmed().toLower();
  if (code == QLatin1String("completed")) return {KivoColor::fixed(QColor(0x16, 0x80, 0x3D)), KivoColor::fixed(Qt::white)};
  if (code == QLatin1String("failed")) return {KivoColor::error(), KivoColor::onError()};
  // Pending, blank and unknown statuses share this neutral look.
  return {softSurfaceTint(0.85, 0.65), KivoColor::onSurface()};
}

// The sign is written here and the amount formatted without one, so a minus cannot appear twice:
// -12.5 becomes "-" followed by the text for 12.5. Zero gets a plus.
QString formatEgpSigned(double value, bool arabic) {
  return (value >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + formatSellerEgp(std::fabs(value), arabic);
}

// The known code comes first because its text exists in both languages. The payload's own reason
// is shown as sent, whatever the language, and the general sentence covers a blank one.
QString billingBlockedReasonText(const SellerFinancePayload& payload, bool arabic) {
  if (payload.blockedReasonCode.value_or(QString()).trimmed() == QLatin1String("monthly_invoice_unpaid")) {
    return financeBilingual(arabic, "Store is locked until the latest monthly invoice is paid.",
                            "المتجر متوقف حتى يتم سداد آخر فاتورة شهرية.");
  }
  const QString reason = payload.blockedReason.value_or(QString()).trimmed();
  if (!reason.isEmpty()) return reason;
  return financeBilingual(arabic, "Store is locked until outstanding dues are settled.", "المتجر متوقف حتى يتم سداد المستحقات.");
}

// Returns how far the balance lies below the allowed minimum: -620 against -500 gives 120. A
// balance exactly at the minimum is still within the limit and gives nullopt.
std::optional<double> walletAmountOverLimit(const SellerFinanceSummary& summary) {
  if (!(summary.balance < summary.minAllowedBalance)) return std::nullopt;
  return std::max(0.0, summary.minAllowedBalance - summary.balance);
}

// A missing key, a null and a blank text all give an empty string, so the caller cannot tell them
// apart.
QString financeDetailValue(const Json& details, const char* key) {
  const Json* value = json::find(details, key);
  if (!value || value->is_null()) return {};
  return json::toText(*value).trimmed();
}

double financeDetailNumber(const Json& details, const char* key) {
  const Json* value = json::find(details, key);
  if (!value || value->is_null()) return 0.0;
  // Numbers are used directly, while anything else goes through its text, so 12.5 and "12.5" read
  // the same. A result of 0 can also mean missing or unreadable.
  if (value->is_number()) return value->get<double>();
  return json::parseDecimalNumber(json::toText(*value)).value_or(0.0);
}

// Rewrites the input with plain digits and a dot as decimal sign, then parses it. Where a comma
// could mean two different amounts it gives nullopt instead of guessing, because the result is an
// amount to pay.
std::optional<double> parseTopupAmount(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QString normal;
  normal.reserve(trimmed.size());
  for (const QChar c : trimmed) {
    const char16_t code = c.unicode();
    // Arabic-Indic digits, and in the next branch the Persian ones, are mapped by their distance
    // from their own zero: U+0665 is 5 past U+0660 and becomes "5".
    if (code >= u'\u0660' && code <= u'\u0669') {
      normal += QChar(u'0' + (code - u'\u0660'));
    } else if (code >= u'\u06F0' && code <= u'\u06F9') {
      normal += QChar(u'0' + (code - u'\u06F0'));
    } else if (c.isSpace() || code == u'\u066C' || code == u'\u060C') {
      // Spaces, the Arabic thousands separator and the Arabic comma are dropped as grouping: "1
      // 250" becomes "1250".
      continue;
    } else if (code == u'\u066B') {
      // The Arabic decimal separator becomes a dot here, so the checks below treat it like a typed
      // one.
      normal += QLatin1Char('.');
    } else {
      normal += c;
    }
  }
  const qsizetype dot = normal.indexOf(QLatin1Char('.'));
  const qsizetype lastComma = normal.lastIndexOf(QLatin1Char(','));
  if (dot >= 0) {
    // "1.000,5": a decimal comma after a grouping dot.
    if (lastComma > dot) return std::nullopt;
    // With a dot present, the commas before it can only be grouping: "1,250.5" becomes "1250.5".
    normal.remove(QLatin1Char(','));
  } else {
    // "1,250": one comma before exactly three digits is a thousands separator, not a decimal one.
    if (normal.count(QLatin1Char(',')) == 1 && normal.size() - lastComma - 1 == 3) {
      const QString tail = normal.mid(lastComma + 1);
      if (std::all_of(tail.begin(), tail.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        return std::nullopt;
      }
    }
    normal.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  const std::optional<double> amount = json::parseDecimalNumber(normal);
  // Written as a negated test so that NaN fails it too, along with zero and negative amounts.
  if (!amount || !std::isfinite(*amount) || !(*amount > 0)) return std::nullopt;
  return amount;
}

QString topupFailureText(std::exception_ptr error, bool arabic) {
  try {
    // Rethrowing is how the type held by an exception_ptr is found. A null pointer throws nothing
    // and ends at the "Unexpected error" text.
    if (error) std::rethrow_exception(error);
  } catch (const CardPaymentError& failure) {
    const QString message = failure.message().value_or(QString());
    if (!message.isEmpty()) return message;
    return financeBilingual(arabic, "Payment failed", "فشل الدفع");
  } catch (const CardSheetFailure&) {
    return financeBilingual(arabic, "Payment failed", "فشل الدفع");
  } catch (const HttpClientException& failure) {
    // The reply's own "message" field is preferred, then the exception's text, then a general
    // sentence. The response pointer is null when the exception carries no reply.
    if (const HttpResponse* response = failure.response()) {
      if (response->data.is_object()) {
        const Json* message = json::find(response->data, "message");
        if (message && !message->is_null()) return json::toText(*message);
      }
    }
    if (!failure.message().isEmpty()) return failure.message();
    return financeBilingual(arabic, "Network error", "خطأ في الشبكة");
  } catch (const CardTopupNotConfigured&) {
    return financeBilingual(arabic, "Card payment is not configured.", "الدفع بالبطاقة غير مُفعل.");
  } catch (...) {
  }
  return financeBilingual(arabic, "Unexpected error", "خطأ غير متوقع");
}

}  // namespace kivo::seller
