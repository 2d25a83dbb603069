/*
 * Turns a seller's orders, products and wallet movements into CSV rows held in memory, and answers
 * the paging, progress and file name questions of an export. Each row builder starts with a header
 * row, and the cells pushed after it must keep that header's order and count. Wallet movements
 * pass a filter first, while orders and products are all written. Nothing here keeps state between
 * calls.
 */
#include "features/dashboard/presentation/screens/seller/insights/seller_export_rows.h"

#include "core/utils/fixed_decimals.h"
#include "features/dashboard/presentation/screens/seller/money/seller_finance_rules.h"

namespace kivo::seller {

QString sellerExportFileName(const QString& kind, qint64 epochMs) {
  return QStringLiteral("seller_") + kind + QLatin1Char('_') + QString::number(epochMs) + QStringLiteral(".csv");
}

bool sellerExportHasNextPage(int page, const ApiPagination& paging, std::size_t itemsOnPage, int perPage) {
  if (itemsOnPage == 0) return false;
  // A positive last page outranks the item count: with lastPage 3, a short page 2 still leads on
  // and a full page 3 stops.
  if (paging.lastPage > 0) return page < paging.lastPage;
  // With perPage 50, 50 items ask for another page and 49 end the export. If the total is an exact
  // multiple, one extra read comes back empty and stops above.
  return itemsOnPage >= std::size_t(perPage);
}

QString sellerExportProgressText(const QString& kind, qsizetype read, bool arabic) {
  const QString count = QString::number(read);
  // The match is exact; every other kind gets the products wording.
  if (kind == QLatin1String("orders")) {
    return (arabic ? QStringLiteral("الطلبات المقروءة: ") : QStringLiteral("Orders read: ")) + count;
  }
  return (arabic ? QStringLiteral("المنتجات المقروءة: ") : QStringLiteral("Products read: ")) + count;
}

std::vector<CsvRow> sellerOrderExportRows(const std::vector<SellerOrder>& orders) {
  std::vector<CsvRow> rows{{"id", "customer", "status", "payment_method", "total", "created_at"}};
  for (const SellerOrder& order : orders) {
    rows.push_back({order.id, order.customerName, order.status, order.paymentMethod,
                    CsvCell::numeric(formatFixedDecimals(order.total, 2)), order.createdAtIso});
  }
  return rows;
}

std::vector<CsvRow> sellerProductExportRows(const std::vector<SellerProductItem>& products) {
  std::vector<CsvRow> rows{{"id", "name", "category", "price", "stock", "sku", "tag", "available"}};
  for (const SellerProductItem& product : products) {
    rows.push_back({product.id, product.name, product.categories.join(QLatin1Char(',')),
                    CsvCell::numeric(formatFixedDecimals(product.price, 2)), CsvCell::numeric(QString::number(product.stock)),
                    product.sku, product.tag, product.availableToday ? "true" : "false"});
  }
  return rows;
}

bool isExportedFinanceTransaction(const SellerWalletTransaction& transaction) {
  // The store sale test comes first, so it also drops debits and credits without a description.
  const QString probe = walletTransactionProbe(transaction);
  if (walletProbeNamesStoreSale(probe)) return false;
  // Trimming and lowercasing make " Credit " count as a credit.
  if (transaction.type.trimmed().toLower() != QLatin1String("credit")) return true;
  if (transaction.description.value_or(QString()).trimmed().isEmpty()) return true;
  return walletProbeNamesTopup(probe);
}

std::vector<CsvRow> sellerFinanceExportRows(const std::vector<SellerWalletTransaction>& transactions) {
  std::vector<CsvRow> rows{{"id", "type", "amount", "status", "created_at"}};
  for (const SellerWalletTransaction& transaction : transactions) {
    // Skipped movements leave no blank row, so an input with none to export yields the header
    // alone.
    if (!isExportedFinanceTransaction(transaction)) continue;
    rows.push_back({transaction.id, transaction.type, CsvCell::numeric(formatFixedDecimals(transaction.amount, 2)),
                    transaction.status, transaction.date});
  }
  return rows;
}

}  // namespace kivo::seller
