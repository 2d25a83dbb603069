/*
 * Lays a store's products out as rows of text cells and derives a name for the exported file. The
 * sheet builder writes the header, then a row for each product, with option groups passing through
 * a helper that falls back to an empty cell. The file name is built separately, from the store's
 * name or id and a time the caller supplies.
 */
#include "features/dashboard/data/admin/stores/admin_store_product_export.h"

#include "core/utils/json.h"

namespace kivo {

namespace {

QString adminExportOptionGroups(const Json& groups) {
  if (!groups.is_array() || groups.empty()) return {};
  try {
    return QString::fromStdString(groups.dump());
  } catch (const Json::exception&) {
    return {};  // a text the service sent that is no UTF-8 cannot be written
  }
}

}  // namespace

XlsxTextSheet adminStoreProductsSheet(const std::vector<AdminStoreProductSummary>& products) {
  XlsxTextSheet sheet;
  sheet.name = QStringLiteral("Sheet1");
  // The values pushed in the loop below match these headers by position alone, so a column must be
  // added or moved in both lists.
  sheet.rows.push_back({QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("price"), QStringLiteral("category"),
                        QStringLiteral("section"), QStringLiteral("stock"), QStringLiteral("sku"), QStringLiteral("images"),
                        QStringLiteral("option_groups"), QStringLiteral("available_today")});
  for (const AdminStoreProductSummary& product : products) {
    sheet.rows.push_back({product.name, product.description, xlsxNumberText(product.price), product.category, product.section,
                          QString::number(product.stock), product.sku, product.images.join(QLatin1Char('|')),
                          adminExportOptionGroups(product.optionGroups),
                          product.isActive ? QStringLiteral("true") : QStringLiteral("false")});
  }
  return sheet;
}

QString adminStoreExportFileName(const QString& storeName, const QString& storeId, qint64 epochMilliseconds) {
  QString base = storeName;
  // Replacing comes before trimming: " A/B " becomes "A_B", while "//" becomes "__" and so does
  // not reach the id fallback.
  for (const QChar forbidden : QStringLiteral("\\/:*?\"<>|")) base.replace(forbidden, QLatin1Char('_'));
  base = base.trimmed();
  if (base.isEmpty()) base = QStringLiteral("store_") + storeId;
  return base + QStringLiteral("_products_") + QString::number(epochMilliseconds) + QStringLiteral(".xlsx");
}

}  // namespace kivo
