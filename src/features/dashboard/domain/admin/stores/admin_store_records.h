#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/stores/admin_product_records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The platform's stores as the administration lists and reads them. Lenient: a missing or
// malformed value gives the field's default, never a failure. A *default on* flag is false only
// for the boolean false (missing, null, "false" and 0 read on); every other flag is true only for
// the boolean true. "A, else B" reads B only when A is missing or null.

// One row of the store list.
struct AdminStoreRow {
  QString id;
  QString name;
  QString owner;  // the owner's display name
  std::int64_t products = 0;
  std::int64_t orders = 0;
  QString status;  // the status label as sent
  bool isActive = false;

  std::int64_t numericId() const;

  static AdminStoreRow fromJson(const Json& json);
  bool operator==(const AdminStoreRow&) const = default;
};

// The store with its settings and operating status. Its counts keep the service's names
// (products, orders).
struct AdminStoreDetailsStore {
  QString id;
  QString name;
  QString logo;
  QString owner;
  QString email;
  QString phone;
  QString city;
  QString address;
  std::int64_t products = 0;
  std::int64_t orders = 0;
  bool isActive = false;
  std::optional<std::int64_t> catalogSortIndex;  // none when missing or null
  bool pickupEnabled = true;                     // default on
  QString orderAlertMessage;
  bool ordersPaused = false;    // "ordersPaused" or "orders_paused"
  bool isOrdersPaused = false;  // "isOrdersPaused" or "is_orders_paused"
  QString ordersPauseMessage;   // "ordersPauseMessage", else "orders_pause_message"
  // "ordersPauseImage", else "orders_pause_image", trimmed (it may be ""); none when neither.
  std::optional<QString> ordersPauseImage;
  // "ordersPauseUntil", else "orders_pause_until", as an ISO-8601 time; none when it does not read.
  std::optional<QDateTime> ordersPauseUntil;
  QString customWorkingHours;  // "customWorkingHours", else "custom_working_hours"
  QString workingHoursLabel;   // "workingHoursLabel", else "working_hours_label"
  double wallet = 0.0;
  double walletMinAllowedBalance = 0.0;
  std::optional<double> sellerCommissionPercent;
  double effectiveSellerCommissionPercent = 0.0;
  bool collectCommissionFromDelivery = false;  // either spelling
  // "productMarkupPercent" as a nullable real, else (when that gives none) "product_markup_percent".
  std::optional<double> productMarkupPercent;
  QString billingMode = QStringLiteral("wallet");  // "wallet" when missing or null
  bool billingRequiresPaidInvoice = false;
  std::int64_t billingPaymentGraceDays = 0;
  bool billingCanOperate = true;  // default on
  bool posEnabled = true;         // default on
  std::optional<double> posCommissionPercent;
  double effectivePosCommissionPercent = 0.0;
  bool posRequiresPaidInvoice = false;
  std::int64_t posPaymentGraceDays = 0;
  bool posCanOperate = true;  // default on
  double rating = 0.0;
  std::int64_t reviews = 0;
  // None when missing or null, else read as a real, so an unreadable text gives 0.
  std::optional<double> lat;
  std::optional<double> lng;
  double totalSales = 0.0;  // "totalSales", else "total_sales"

  static AdminStoreDetailsStore fromJson(const Json& json);
  bool operator==(const AdminStoreDetailsStore&) const = default;
};

// One recent order of the store.
struct AdminStoreOrderSummary {
  QString id;
  QString customer;
  double total = 0.0;
  QString status;
  QString date;  // as sent

  static AdminStoreOrderSummary fromJson(const Json& json);
  bool operator==(const AdminStoreOrderSummary&) const = default;
};

// One point-of-sale commission invoice of the store.
struct AdminStorePosInvoice {
  QString id;
  QString month;
  double grossSales = 0.0;     // "gross_sales"
  double invoiceAmount = 0.0;  // "invoice_amount"
  QString status;

  static AdminStorePosInvoice fromJson(const Json& json);
  bool operator==(const AdminStorePosInvoice&) const = default;
};

// One monthly commission invoice of the store.
struct AdminStoreMonthlyInvoice {
  QString id;
  QString month;
  double grossSales = 0.0;  // "gross_sales"
  std::int64_t ordersCount = 0;
  double invoiceAmount = 0.0;  // "invoice_amount"
  QString status;
  QString dueAt;  // "due_at", as sent

  static AdminStoreMonthlyInvoice fromJson(const Json& json);
  bool operator==(const AdminStoreMonthlyInvoice&) const = default;
};

// The store detail: the store, its products, recent orders and invoices. A list that is not a
// list reads empty; an element that is not an object reads as a record of defaults.
struct AdminStoreDetails {
  AdminStoreDetailsStore store;
  std::vector<AdminStoreProductSummary> products;
  std::vector<AdminStoreOrderSummary> orders;
  std::vector<AdminStorePosInvoice> posInvoices;          // "pos_invoices"
  std::vector<AdminStoreMonthlyInvoice> monthlyInvoices;  // "monthly_invoices"

  // The same detail with another product list (products switched or deleted, without a reload).
  AdminStoreDetails copyWith(std::vector<AdminStoreProductSummary> newProducts) const;

  static AdminStoreDetails fromJson(const Json& json);
  bool operator==(const AdminStoreDetails&) const = default;
};

}  // namespace kivo
