#pragma once

// The product workbook as the export writes it: one sheet "Sheet1", the nine canonical headers,
// one row per product, every cell a text, so that the file imports again.

#include "features/customer/domain/product_option_group.h"
#include "features/dashboard/data/common/xlsx_text_writer.h"
#include "features/dashboard/domain/common/seller_product_item.h"

#include <QString>

#include <vector>

namespace kivo::product_export {

// The groups as a compact JSON array of their saved form; "" for none.
QString optionGroupsText(const std::vector<ProductOptionGroup>& groups);
// The header row and one row per product, in order.
XlsxTextSheet productsSheet(const std::vector<SellerProductItem>& products);
// "seller_products_<milliseconds>.xlsx".
QString suggestedFileName(qint64 epochMilliseconds);

}  // namespace kivo::product_export
