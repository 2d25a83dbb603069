#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/csv_text.h"
#include "features/dashboard/domain/common/seller_finance_payload.h"
#include "features/dashboard/domain/common/seller_product_item.h"
#include "features/dashboard/domain/seller/seller_order.h"

#include <QString>

#include <vector>

// The rows of the seller's CSV exports, the header first. Texts from the service are text cells
// (guarded against formulas); the figures this program formats are number cells.
namespace kivo::seller {

// "seller_" + kind + "_" + the epoch milliseconds + ".csv".
QString sellerExportFileName(const QString& kind, qint64 epochMs);

// Whether an export reads the page after `page`: up to the last page the service's paging names,
// or, without paging, while the pages come full; an empty page ends it either way.
bool sellerExportHasNextPage(int page, const ApiPagination& paging, std::size_t itemsOnPage, int perPage);

// What an export of "orders" or "products" tells while it reads: the count read so far.
QString sellerExportProgressText(const QString& kind, qsizetype read, bool arabic);

// id, customer, status, payment_method, total (two decimals, no grouping), created_at.
std::vector<CsvRow> sellerOrderExportRows(const std::vector<SellerOrder>& orders);
// id, name, category (the categories joined by ","), price, stock, sku, tag, available.
std::vector<CsvRow> sellerProductExportRows(const std::vector<SellerProductItem>& products);

// The wallet movements the seller deals with: never one that names a store sale (its id
// included); every movement that is not a credit, and a credit without a description or one
// that names a top-up, a deposit, the administration or an adjustment.
bool isExportedFinanceTransaction(const SellerWalletTransaction& transaction);
// id, type, amount (two decimals), status, created_at (the date as received), of the exported ones.
std::vector<CsvRow> sellerFinanceExportRows(const std::vector<SellerWalletTransaction>& transactions);

}  // namespace kivo::seller
