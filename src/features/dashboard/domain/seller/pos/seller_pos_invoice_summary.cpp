/*
 * Converts a commission invoice between its record and the snake_case JSON used in replies and in
 * the saved snapshot; the two methods share their keys and must change together.
 */
#include "features/dashboard/domain/seller/pos/seller_pos_invoice_summary.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

// Json() is null, so a missing date still keeps its key in the stored form.
Json textOrNull(const std::optional<QString>& text) { return text ? Json(text->toStdString()) : Json(); }

}  // namespace

SellerPosInvoiceSummary SellerPosInvoiceSummary::fromJson(const Json& json) {
  // Only the two dates go through a reader that throws; its error passes straight through, so no
  // half-read invoice is returned.
  return SellerPosInvoiceSummary{
      .month = json::readText(json, "month"),
      .grossSales = seller_json::asDouble(seller_json::at(json, "gross_sales")),
      .salesCount = seller_json::wholeNumber(seller_json::at(json, "sales_count")),
      .commissionPercent = seller_json::asDouble(seller_json::at(json, "commission_percent")),
      .invoiceAmount = seller_json::asDouble(seller_json::at(json, "invoice_amount")),
      .dueAt = seller_json::strictTrimmedText(json, "due_at"),
      .paidAt = seller_json::strictTrimmedText(json, "paid_at"),
      .status = json::readText(json, "status"),
  };
}

Json SellerPosInvoiceSummary::toJson() const {
  Json stored = Json::object();
  stored["month"] = month.toStdString();
  stored["gross_sales"] = grossSales;
  stored["sales_count"] = salesCount;
  stored["commission_percent"] = commissionPercent;
  stored["invoice_amount"] = invoiceAmount;
  stored["status"] = status.toStdString();
  stored["due_at"] = textOrNull(dueAt);
  stored["paid_at"] = textOrNull(paidAt);
  return stored;
}

}  // namespace kivo
