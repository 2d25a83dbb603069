/*
 * Turns stored point-of-sale data into what the seller's product grid shows, and works out the
 * next snapshot after a product sync, a policy refresh or a monthly summary reply. The apply
 * functions copy the snapshot they are given, change fields on the copy and return it, so nothing
 * changes until the caller stores the result. The current time is always passed in and never read
 * from the clock here. The sales counts feed the order of the grid, and a summary reply is parsed
 * by fromJson before it is applied.
 */
#include "features/dashboard/presentation/screens/seller/pos/seller_pos_state_rules.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/seller/pos/local_pos_json_read.h"

#include <algorithm>
#include <set>

namespace kivo {

QStringList posCategoryKeys(const std::vector<PosLocalProduct>& products) {
  QStringList keys{QStringLiteral("all")};
  // Seeded with the same "all" as the list, so a product category spelled "all" does not add a
  // second entry.
  std::set<QString> seen{QStringLiteral("all")};
  const auto add = [&keys, &seen](const QString& text) {
    const QString key = text.trimmed();
    if (key.isEmpty() || !seen.insert(key).second) return;
    keys << key;
  };
  for (const PosLocalProduct& product : products) {
    if (product.categories.isEmpty()) {
      add(product.primaryCategory);
    } else {
      for (const QString& category : product.categories) add(category);
    }
  }
  return keys;
}

std::map<QString, std::int64_t> posSalesCountByProductId(const std::vector<LocalPosOrder>& orders) {
  std::map<QString, std::int64_t> counts;
  for (const LocalPosOrder& order : orders) {
    // A product's first line creates its count at zero, so lines of 2 and 3 in two orders give 5.
    for (const LocalPosOrderItem& line : order.items) counts[line.productId] += line.qty;
  }
  return counts;
}

namespace {

bool posProductInCategory(const PosLocalProduct& product, const QString& category) {
  if (category == QLatin1String("all")) return true;
  const QString wanted = category.trimmed();
  const auto same = [&wanted](const QString& text) { return text.trimmed().compare(wanted, Qt::CaseInsensitive) == 0; };
  // The primary category is tested even when the product has other categories, although
  // posCategoryKeys lists it only for products without any.
  return std::any_of(product.categories.begin(), product.categories.end(), same) || same(product.primaryCategory);
}

}  // namespace

std::vector<PosLocalProduct> filterPosProducts(const std::vector<PosLocalProduct>& products,
                                               const std::vector<LocalPosOrder>& activeOrders,
                                               const QString& selectedCategory, const QString& searchText) {
  const QString query = searchText.trimmed().toLower();
  std::vector<PosLocalProduct> shown;
  for (const PosLocalProduct& product : products) {
    if (!posProductInCategory(product, selectedCategory)) continue;
    // This match is case-sensitive, so it relies on searchText() giving lower-cased text, as the
    // query is. A blank query lets every product of the category through.
    if (!query.isEmpty() && !product.searchText().contains(query)) continue;
    shown.push_back(product);
  }
  // Counted once before sorting, so each comparison is only a lookup.
  const std::map<QString, std::int64_t> counts = posSalesCountByProductId(activeOrders);
  const auto countOf = [&counts](const PosLocalProduct& product) {
    const auto found = counts.find(product.id);
    // A product in no active order has no entry and counts as 0, which puts it after those with
    // sales.
    return found == counts.end() ? std::int64_t(0) : found->second;
  };
  // Counts of Tea 5, cola 2 and Burger 2 give Tea, Burger, cola. Products equal in both count and
  // name keep their incoming order.
  std::stable_sort(shown.begin(), shown.end(), [&countOf](const PosLocalProduct& a, const PosLocalProduct& b) {
    const std::int64_t left = countOf(a);
    const std::int64_t right = countOf(b);
    if (left != right) return left > right;
    return a.name.toLower() < b.name.toLower();
  });
  return shown;
}

QString posBillingMonthKey(const QDateTime& now) {
  // The local date decides the month: 22:30 UTC on 31 January is already February at UTC+3.
  const QDate date = now.toLocalTime().date();
  // Zero padding gives March as "03", so the keys also sort by date as plain text.
  return QStringLiteral("%1-%2").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

LocalPosHistoryEntry posProductSyncHistoryEntry(const QDateTime& now, std::int64_t productCount, bool arabic) {
  LocalPosHistoryEntry entry;
  // Milliseconds scaled by 1000, so 1700000000123 becomes "sync-1700000000123000".
  entry.id = QStringLiteral("sync-") + QString::number(now.toMSecsSinceEpoch() * 1000);
  entry.createdAtIso = pos_json::isoText(now.toLocalTime());
  entry.type = QStringLiteral("sync");
  entry.title = arabic ? QStringLiteral("مزامنة منتجات مع الباك إند") : QStringLiteral("Products synced from backend");
  entry.details = arabic ? QStringLiteral("تم تحديث المخزون المحلي ليتطابق مع الأرقام الأونلاين.")
                         : QStringLiteral("Local stock was reset to match online values.");
  entry.itemCount = productCount;
  return entry;
}

SellerPosSnapshot applyPosProductSync(const SellerPosSnapshot& snapshot, std::vector<PosLocalProduct> products,
                                      const LocalPosHistoryEntry& entry, const QDateTime& now) {
  SellerPosSnapshot next = snapshot;
  next.products = std::move(products);
  next.history = prependLocalPosHistory({entry}, snapshot.history);
  next.lastSyncedAt = now;
  return next;
}

SellerPosSnapshot applyPosPolicy(const SellerPosSnapshot& snapshot, const SellerPosSettings& settings,
                                 const std::vector<SellerPosInvoiceSummary>& fetchedInvoices) {
  SellerPosSnapshot next = snapshot;
  next.posSettings = settings;
  if (!fetchedInvoices.empty()) next.posInvoices = fetchedInvoices;
  return next;
}

Json posMonthlySummaryBody(const LocalPosMonthlySummary& summary) {
  Json body = Json::object();
  body["invoice_month"] = summary.month.toStdString();
  body["gross_sales"] = summary.grossSales;
  body["sales_count"] = summary.salesCount;
  body["local_updated_at"] = summary.lastOrderAtIso.toStdString();
  return body;
}

PosMonthlySummaryReply PosMonthlySummaryReply::fromJson(const Json& body) {
  PosMonthlySummaryReply reply;
  // The defaults returned here let the seller operate and carry no invoice or reason, so applying
  // them keeps the stored invoices.
  if (!body.is_object()) return reply;
  if (const Json* invoice = json::find(body, "invoice"); invoice && invoice->is_object()) reply.invoice = *invoice;
  // The type is checked before get, which throws on a mismatch; a number 0 therefore leaves the
  // flag true.
  if (const Json* canOperate = json::find(body, "can_operate"); canOperate && canOperate->is_boolean()) {
    reply.canOperate = canOperate->get<bool>();
  }
  // A reason of spaces only becomes a present but empty text, which is not the same as none.
  if (std::optional<QString> reason = json::readStrictString(body, "reason")) reply.reason = reason->trimmed();
  return reply;
}

SellerPosSnapshot applyPosMonthlySummaryReply(const SellerPosSnapshot& snapshot, const PosMonthlySummaryReply& reply,
                                              const QString& month, const SellerPosSettings& fallbackSettings,
                                              const QDateTime& now) {
  SellerPosSnapshot next = snapshot;
  const SellerPosSettings current = snapshot.posSettings.value_or(fallbackSettings);
  const bool hasInvoice = !reply.invoice.empty();
  std::optional<SellerPosInvoiceSummary> latest = current.latestInvoice;
  // Parsing may throw, but only the local copy has been touched by then, so the caller's snapshot
  // stays as it was.
  if (hasInvoice) latest = SellerPosInvoiceSummary::fromJson(reply.invoice);
  next.posSettings = current.copyWith(reply.canOperate, reply.reason, latest);
  if (hasInvoice) {
    const QString invoiceMonth = json::readText(reply.invoice, "month");
    // latest holds a value here, because hasInvoice has just filled it.
    std::vector<SellerPosInvoiceSummary> invoices{*latest};
    for (const SellerPosInvoiceSummary& invoice : snapshot.posInvoices) {
      // The new invoice counts towards the 12, so at most 11 stored ones follow it, taken in their
      // stored order.
      if (invoices.size() >= 12) break;
      if (invoice.month != invoiceMonth) invoices.push_back(invoice);
    }
    next.posInvoices = std::move(invoices);
  }
  // A month without a stored summary is skipped, not created. The pointer leads into the old
  // snapshot, so changing next does not disturb it.
  if (const LocalPosMonthlySummary* summary = snapshot.monthlySummaries.find(month)) {
    LocalPosMonthlySummary::Changes changes;
    changes.lastSyncedAtIso = pos_json::isoText(now.toLocalTime());
    next.monthlySummaries.set(month, summary->copyWith(changes));
  }
  next.lastBillingSyncedAt = now;
  return next;
}

}  // namespace kivo
