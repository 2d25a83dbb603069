#pragma once

// A store's products as the administrators export them: one sheet "Sheet1", the header row and
// one row per product, every cell a text, in the columns the import reads back.

#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/domain/admin/stores/admin_product_records.h"

#include <QString>

#include <vector>

namespace kivo {

// name, description, price, category, section, stock, sku, images ("|" between them),
// option_groups (compact JSON in the received key order; empty for none or when it cannot be
// written) and available_today ("true" or "false"), so an import of the file keeps what a hidden
// product is.
XlsxTextSheet adminStoreProductsSheet(const std::vector<AdminStoreProductSummary>& products);

// The store name with \ / : * ? " < > | each made "_" and trimmed ("store_" and the store id when
// nothing is left), then "_products_", the epoch milliseconds and ".xlsx".
QString adminStoreExportFileName(const QString& storeName, const QString& storeId, qint64 epochMilliseconds);

}  // namespace kivo
