#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The store wallet's figures.
struct SellerFinanceSummary {
  double balance = 0.0;
  double pending = 0.0;
  double available = 0.0;
  double minAllowedBalance = 0.0;
  double creditRemaining = 0.0;
  double outstandingInvoiceAmount = 0.0;

  static SellerFinanceSummary fromJson(const Json& json);
  bool operator==(const SellerFinanceSummary&) const = default;
};

// One monthly commission invoice of the store.
struct SellerMonthlyInvoiceSummary {
  QString month;
  double grossSales = 0.0;
  std::int64_t ordersCount = 0;
  double invoiceAmount = 0.0;
  QString status;

  static SellerMonthlyInvoiceSummary fromJson(const Json& json);
  bool operator==(const SellerMonthlyInvoiceSummary&) const = default;
};

// One movement of the store wallet.
struct SellerWalletTransaction {
  QString id;
  QString date;
  QString type;
  double amount = 0.0;
  double balance = 0.0;  // the wallet balance after the movement
  QString status;
  std::optional<QString> description;
  double grossSales = 0.0;
  Json details = Json::object();  // kept as sent

  static SellerWalletTransaction fromJson(const Json& json);
  bool operator==(const SellerWalletTransaction&) const = default;
};

// The seller's money on the service, as GET /seller/finance returns it. Figures are read with the
// delivery readers, so "1,234.50 EGP" and Arabic-Indic digits read as their value.
struct SellerFinancePayload {
  QString billingMode = QStringLiteral("wallet");
  bool canOperate = true;
  std::optional<QString> blockedReason;
  std::optional<QString> blockedReasonCode;
  SellerFinanceSummary summary;
  std::vector<SellerWalletTransaction> transactions;  // an entry that is not an object reads as defaults
  std::optional<SellerMonthlyInvoiceSummary> latestInvoice;
  std::vector<SellerMonthlyInvoiceSummary> invoices;

  static SellerFinancePayload fromJson(const Json& json);
  bool operator==(const SellerFinancePayload&) const = default;
};

namespace seller_finance {

// The start of a card top-up of the store wallet.
struct WalletTopupInitPayload {
  QString paymentIntentId;
  QString clientSecret;
  QString publishableKey;

  // Read from the reply's "stripe" object; three empty texts when there is none.
  static WalletTopupInitPayload fromJson(const Json& json);
  bool operator==(const WalletTopupInitPayload&) const = default;
};

}  // namespace seller_finance

}  // namespace kivo
