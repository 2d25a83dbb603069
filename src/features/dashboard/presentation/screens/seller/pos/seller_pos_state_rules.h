#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kivo {

// The pure rules of the point-of-sale screen state: the grid's categories, filter and order, the
// month key, and the snapshot changes of a product sync, a policy refresh and a monthly summary
// reply. Each leaves its inputs alone; the state runs the snapshot changes inside the local
// store's update, on the latest stored snapshot.

// "all", then each product's trimmed, non-empty categories (its primary category when it has
// none), each key once by exact comparison, in order of first appearance.
QStringList posCategoryKeys(const std::vector<PosLocalProduct>& products);

// Quantity per product id over every line of the active orders.
std::map<QString, std::int64_t> posSalesCountByProductId(const std::vector<LocalPosOrder>& orders);

// The grid: products of the category ("all", or one of its categories or its primary category
// ignoring case) whose search text holds the trimmed, lower-cased query; most units in active
// orders first, then by lower-cased name.
std::vector<PosLocalProduct> filterPosProducts(const std::vector<PosLocalProduct>& products,
                                               const std::vector<LocalPosOrder>& activeOrders,
                                               const QString& selectedCategory, const QString& searchText);

// "YYYY-MM" of the local date of `now`.
QString posBillingMonthKey(const QDateTime& now);

// The history entry of a product sync at `now` over `productCount` products, in the page's language.
LocalPosHistoryEntry posProductSyncHistoryEntry(const QDateTime& now, std::int64_t productCount, bool arabic);

// A product sync: the service's products (their stock replacing the local one), the entry first in
// the history (cut to 400) and the sync time; everything else as stored.
SellerPosSnapshot applyPosProductSync(const SellerPosSnapshot& snapshot, std::vector<PosLocalProduct> products,
                                      const LocalPosHistoryEntry& entry, const QDateTime& now);

// A policy refresh: the profile's settings, and the fetched invoices unless that list is empty (the
// stored ones stay then).
SellerPosSnapshot applyPosPolicy(const SellerPosSnapshot& snapshot, const SellerPosSettings& settings,
                                 const std::vector<SellerPosInvoiceSummary>& fetchedInvoices);

// The body POST "/seller/pos/monthly-summary" sends for one month's summary.
Json posMonthlySummaryBody(const LocalPosMonthlySummary& summary);

// The reply of the monthly summary: {"invoice": object, "can_operate": boolean, "reason": text}.
struct PosMonthlySummaryReply {
  Json invoice = Json::object();  // empty when missing or not an object
  bool canOperate = true;         // false only for an explicit false
  std::optional<QString> reason;  // trimmed; none when missing or null

  // A body that is not an object reads as empty. A "reason" that is present but no text throws
  // json::JsonReadError, as does an invoice whose dates are no texts.
  static PosMonthlySummaryReply fromJson(const Json& body);
};

// The reply applied to the latest snapshot: the settings with the reply's can-operate flag, its
// invoice as the latest one (the old one when the invoice is empty) and its reason (the old one
// when it has none); the reply's invoice first in the list in place of the same month's, cut to
// 12; the month's summary marked reported at `nowIso`; the billing sync time `now`. Without
// settings in `snapshot`, `fallbackSettings` are the current ones.
SellerPosSnapshot applyPosMonthlySummaryReply(const SellerPosSnapshot& snapshot, const PosMonthlySummaryReply& reply,
                                              const QString& month, const SellerPosSettings& fallbackSettings,
                                              const QDateTime& now);

}  // namespace kivo
