/*
 * Reads the seller's wallet state, movements and invoices, and the keys that start a card top-up,
 * from service replies. SellerFinancePayload::fromJson drives the read: it takes the plain fields
 * itself and passes the nested objects and list elements to the fromJson of their own type.
 * Amounts go through the delivery readers, while the operating flag, the billing mode and the
 * lists use the seller readers.
 */
#include "features/dashboard/domain/common/seller_finance_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

using delivery_json::dDouble;
using delivery_json::dInt;
using delivery_json::dMap;
using seller_json::at;

// Wraps the single key in the list that optionalText expects, so the optional texts of these
// records share one reader.
std::optional<QString> textOrNone(const Json& object, std::string_view key) {
  return delivery_json::optionalText(object, {key});
}

}  // namespace

SellerFinanceSummary SellerFinanceSummary::fromJson(const Json& json) {
  return SellerFinanceSummary{
      .balance = dDouble(at(json, "balance")),
      .pending = dDouble(at(json, "pending")),
      .available = dDouble(at(json, "available")),
      .minAllowedBalance = dDouble(at(json, "min_allowed_balance")),
      .creditRemaining = dDouble(at(json, "credit_remaining")),
      .outstandingInvoiceAmount = dDouble(at(json, "outstanding_invoice_amount")),
  };
}

SellerMonthlyInvoiceSummary SellerMonthlyInvoiceSummary::fromJson(const Json& json) {
  return SellerMonthlyInvoiceSummary{
      .month = json::readText(json, "month"),
      .grossSales = dDouble(at(json, "gross_sales")),
      .ordersCount = dInt(at(json, "orders_count")),
      .invoiceAmount = dDouble(at(json, "invoice_amount")),
      .status = json::readText(json, "status"),
  };
}

SellerWalletTransaction SellerWalletTransaction::fromJson(const Json& json) {
  // The details member is a Json value, so the movement holds its own copy and does not depend on
  // the reply staying alive.
  return SellerWalletTransaction{
      .id = json::readText(json, "id"),
      .date = json::readText(json, "date"),
      .type = json::readText(json, "type"),
      .amount = dDouble(at(json, "amount")),
      .balance = dDouble(at(json, "balance")),
      .status = json::readText(json, "status"),
      .description = textOrNone(json, "description"),
      .grossSales = dDouble(at(json, "gross_sales")),
      .details = dMap(at(json, "details")),
  };
}

SellerFinancePayload SellerFinancePayload::fromJson(const Json& json) {
  SellerFinancePayload payload;
  // The fallback covers an absent or null mode only; any other value is kept in its text form,
  // even one that names no known mode.
  payload.billingMode = seller_json::textOr(json, "billing_mode", QStringLiteral("wallet"));
  // Only the JSON boolean false blocks the store: a missing key, 0 and the text "false" all leave
  // canOperate true.
  payload.canOperate = seller_json::flagUnlessFalse(at(json, "can_operate"));
  payload.blockedReason = textOrNone(json, "blocked_reason");
  payload.blockedReasonCode = textOrNone(json, "blocked_reason_code");
  // The summary is not optional, so a missing one is read from an empty object and still yields a
  // full record of figures.
  payload.summary = SellerFinanceSummary::fromJson(dMap(at(json, "summary")));
  payload.transactions = seller_json::recordList<SellerWalletTransaction>(json, "transactions");
  // The object test keeps "no invoice" distinct from an invoice of zeros: null, a list or a
  // missing key leaves latestInvoice empty, while {} gives a record of defaults.
  if (const Json& latest = at(json, "latest_invoice"); latest.is_object()) {
    payload.latestInvoice = SellerMonthlyInvoiceSummary::fromJson(latest);
  }
  payload.invoices = seller_json::recordList<SellerMonthlyInvoiceSummary>(json, "invoices");
  return payload;
}

namespace seller_finance {

WalletTopupInitPayload WalletTopupInitPayload::fromJson(const Json& json) {
  // The three keys sit one level down, so they are looked up in the nested object and not in the
  // reply itself.
  const Json& stripe = dMap(at(json, "stripe"));
  return WalletTopupInitPayload{
      .paymentIntentId = json::readText(stripe, "payment_intent_id"),
      .clientSecret = json::readText(stripe, "client_secret"),
      .publishableKey = json::readText(stripe, "publishable_key"),
  };
}

}  // namespace seller_finance

}  // namespace kivo
