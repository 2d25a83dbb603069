#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// One monthly point-of-sale commission invoice of the store.
struct SellerPosInvoiceSummary {
  QString month;
  double grossSales = 0.0;
  std::int64_t salesCount = 0;
  double commissionPercent = 0.0;
  double invoiceAmount = 0.0;
  std::optional<QString> dueAt;
  std::optional<QString> paidAt;
  QString status;

  // "due_at" and "paid_at" must be texts (trimmed) when present: any other kind throws
  // json::JsonReadError, failing the whole reply that held the invoice.
  static SellerPosInvoiceSummary fromJson(const Json& json);
  // The stored form: month, gross_sales, sales_count, commission_percent, invoice_amount, status,
  // due_at, paid_at (null when none), in this order; fromJson reads it back equal.
  Json toJson() const;
  bool operator==(const SellerPosInvoiceSummary&) const = default;
};

}  // namespace kivo
