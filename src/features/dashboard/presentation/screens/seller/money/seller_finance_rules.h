#pragma once

#include "features/dashboard/domain/common/seller_finance_payload.h"
#include "features/dashboard/presentation/screens/seller/seller_order_rules.h"
#include "features/dashboard/presentation/widgets/wallet_topup_dialog.h"

#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace kivo::seller {

// ---- Finance page ----------------------------------------------------------------------------

inline constexpr int kFinancePageSize = 15;

// Any billing mode other than "monthly_invoice" is the wallet.
bool isMonthlyInvoiceMode(const SellerFinancePayload& payload);
// What the wallet filters search in a movement: the id as received, then the type, the status and
// the description, each trimmed and lower-cased, joined by single blanks.
QString walletTransactionProbe(const SellerWalletTransaction& transaction);
// The probe names one of the store's own sales: a point-of-sale or cashier sale, a kiosk, an order
// payout, a store sale, or cash ("كاش").
bool walletProbeNamesStoreSale(const QString& probe);
// The probe names a top-up, deposit, administration or customer-service credit, or an adjustment.
bool walletProbeNamesTopup(const QString& probe);
// Whether the wallet list shows a movement: top-ups, credits without a description and every debit;
// never a point-of-sale sale, an order payout or anything that mentions cash.
bool isWalletSettlementTransaction(const SellerWalletTransaction& transaction);
std::vector<SellerWalletTransaction> visibleWalletTransactions(const std::vector<SellerWalletTransaction>& transactions);
// ceil(count / 15), between 1 and 999999.
int financeTotalPages(int visibleCount);
int clampFinancePage(int page, int visibleCount);

// "Pending", "Completed", "Failed", any other status as received, "N/A" for a blank one.
QString sellerFinanceStatusText(const QString& status, bool arabic);
// Green for "completed", red for "failed", the soft surface for anything else.
StatusBadgeColors sellerFinanceStatusBadgeColors(const QString& status);
// "+EGP 40" for 0 and above, "-EGP 12.50" below.
QString formatEgpSigned(double value, bool arabic);
// The lock banner's text: the fixed text of an unpaid monthly invoice, else the service's reason,
// else the fixed text of outstanding dues.
QString billingBlockedReasonText(const SellerFinancePayload& payload, bool arabic);
// How far the balance is below the minimum allowed balance; none when it is not below it.
std::optional<double> walletAmountOverLimit(const SellerFinanceSummary& summary);

// A detail value of a transaction as text, trimmed; blank when the key is missing or null.
QString financeDetailValue(const Json& details, const char* key);
// A detail figure: the number, else its text read as a decimal number, else 0.
double financeDetailNumber(const Json& details, const char* key);

// ---- Top-up ----------------------------------------------------------------------------------

// The amount typed into the top-up dialog, above 0, or none. Arabic-Indic digits, spaces and the
// Arabic separators are read; a lone "," is a decimal comma. A text that reads as a grouped
// thousand ("1,250") or as a European-style amount ("1.000,5") is refused: taking it as a decimal
// would ask for a thousandth of the transferred money.
std::optional<double> parseTopupAmount(const QString& text);
// What the amount field keeps (wallet_topup_dialog.h).
using kivo::topupAmountInput;

// The failure text of a top-up: the payment sheet's message ("Payment failed" without one, and for
// any other failure of the sheet), the service's "message", the client's own message, "Network
// error", then "Unexpected error".
QString topupFailureText(std::exception_ptr error, bool arabic);

// The card top-up could not start: no usable key, client secret or payment intent id.
class CardTopupNotConfigured : public std::exception {
public:
  const char* what() const noexcept override { return "card payment is not configured"; }
};

// A failure of the payment sheet other than the customer's cancel with a message.
class CardSheetFailure : public std::exception {
public:
  const char* what() const noexcept override { return "the payment sheet failed"; }
};

}  // namespace kivo::seller
