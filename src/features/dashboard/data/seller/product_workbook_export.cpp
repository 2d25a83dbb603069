/*
 * Builds the cells of an export workbook: productsSheet takes its headers from the import's
 * columnAliases() and adds one row per product, with option groups written as a JSON array, the
 * form the import tries first.
 */
#include "features/dashboard/data/seller/product_workbook_export.h"

#include "core/utils/json.h"
#include "features/dashboard/data/seller/product_workbook_import.h"

namespace kivo::product_export {

QString optionGroupsText(const std::vector<ProductOptionGroup>& groups) {
  if (groups.empty()) return {};
  Json list = Json::array();
  for (const ProductOptionGroup& group : groups) list.push_back(group.toJson());
  return QString::fromStdString(list.dump());
}

XlsxTextSheet productsSheet(const std::vector<SellerProductItem>& products) {
  XlsxTextSheet sheet;
  sheet.name = QStringLiteral("Sheet1");
  QStringList header;
  for (const auto& column : product_import::columnAliases()) header << column.first;
  sheet.rows.push_back(header);
  for (const SellerProductItem& product : products) {
    // The cells follow the order of columnAliases(): a column added or moved there needs the same
    // change here, or texts land under the wrong header. Pictures join with "|", one of the breaks
    // parseImages splits at.
    sheet.rows.push_back({product.name, product.description, xlsxNumberText(product.price), product.categories.join(QStringLiteral(", ")),
                          product.section, QString::number(product.stock), product.sku, product.images.join(QLatin1Char('|')),
                          optionGroupsText(product.optionGroups)});
  }
  return sheet;
}

QString suggestedFileName(qint64 epochMilliseconds) {
  return QStringLiteral("seller_products_") + QString::number(epochMilliseconds) + QStringLiteral(".xlsx");
}

}  // namespace kivo::product_export
