#pragma once

// The store page's "Add Product" dialog: one product with an optional picture, created through
// the store's bulk creation (the picture uploaded first). The dialog saves by itself and stays
// open with the error when saving fails.

#include "core/utils/json.h"
#include "features/dashboard/domain/admin/stores/admin_store_records.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_shared.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

class QWidget;

namespace kivo::admin {

// The categories the dialog offers as chips: the products' categories trimmed, blanks and
// repeats left out, in order of first appearance, the first 8.
QStringList storeProductCategoryChips(const std::vector<AdminStoreProductSummary>& products);

// What the fields hold when "Save & Add Product" is pressed.
struct StoreProductDraft {
  QString name;
  QString price;
  QString stock = QStringLiteral("100");
  QString category;
  QString section;
  QString sku;
  QString description;
  bool availableToday = true;
};
// Why the draft cannot be sent ("" when it can): a blank name first, then a price that is not a
// finite decimal with a point of at least 0.
QString storeProductDraftError(const StoreProductDraft& draft, bool arabic);
// The product to create: "name", "price", "stock" (a whole number, else 0), "availableToday",
// then "categories" and "category", "section", "sku", "description" when not blank and "images"
// when the upload answered any, all trimmed.
Json storeProductPayload(const StoreProductDraft& draft, const QStringList& images);
// A picture's size as the dialog shows it: 2048 bytes -> "2.0 KB".
QString storeProductImageSize(qint64 bytes);

// Opens the dialog over `context` for the store `storeId` (the route's id, as it stands); true
// once the product was created, false when the dialog closed without one.
QCoro::Task<bool> promptCreateStoreProduct(QWidget* context, AdminStoreDetails details, QString storeId, AdminScreenDeps deps);

}  // namespace kivo::admin
