/*
 * Builds point-of-sale lines, orders, products, expenses and option groups for tests, and answers
 * two questions about results: a product's stock and whether an order is present. Each builder
 * sets only the fields its callers vary or need and leaves the rest at the type's defaults. Lines
 * are made first and handed to the order builder, which works out the total from them.
 */
#pragma once

// Small point-of-sale records for tests, built field by field.

#include "features/dashboard/domain/seller/pos/local_pos_order.h"
#include "features/dashboard/domain/seller/pos/pos_local_product.h"
#include "features/dashboard/domain/seller/pos/seller_pos_expense_entry.h"
#include "features/dashboard/domain/seller/pos/seller_pos_snapshot.h"

#include <QStringList>

#include <algorithm>

#include <cstdint>
#include <vector>

namespace kivo::test {

// The name is derived from the id, so product "7" reads "Item 7" and a test can predict it.
inline LocalPosOrderItem posLine(const QString& productId, double unitPrice, std::int64_t qty) {
  LocalPosOrderItem line;
  line.productId = productId;
  line.name = QStringLiteral("Item ") + productId;
  line.unitPrice = unitPrice;
  line.qty = qty;
  return line;
}

// Items are taken by value and moved in. The fixed default time keeps orders the same from run to
// run; pass another one when the order in time matters.
inline LocalPosOrder posOrder(const QString& id, std::vector<LocalPosOrderItem> items,
                              const QString& createdAtIso = QStringLiteral("2025-03-07T14:05:09.120")) {
  LocalPosOrder order;
  order.id = id;
  order.createdAtIso = createdAtIso;
  order.items = std::move(items);
  // The subtotal is computed from order.items, so this has to follow the move above; any earlier
  // it would add up an empty list.
  order.total = order.itemsSubtotal();
  return order;
}

inline PosLocalProduct posProduct(const QString& id, std::int64_t stock) {
  PosLocalProduct product;
  product.id = id;
  product.name = QStringLiteral("Product ") + id;
  product.stock = stock;
  return product;
}

// The stock of a product in the snapshot; -1 when the snapshot has no such product.
inline std::int64_t posStockOf(const SellerPosSnapshot& snapshot, const QString& productId) {
  // The first product with the id decides if the list holds it twice.
  for (const PosLocalProduct& product : snapshot.products) {
    if (product.id == productId) return product.stock;
  }
  return -1;
}

inline bool posHasOrder(const std::vector<LocalPosOrder>& orders, const QString& id) {
  return std::any_of(orders.begin(), orders.end(), [&](const LocalPosOrder& order) { return order.id == id; });
}

inline SellerPosExpenseEntry posExpense(const QString& id, double amount) {
  SellerPosExpenseEntry expense;
  expense.id = id;
  expense.amount = amount;
  return expense;
}

inline SelectedProductOptionGroup posOptionGroup(const QString& name, const QStringList& labels) {
  SelectedProductOptionGroup group;
  group.groupName = name;
  for (const QString& label : labels) {
    SelectedProductOptionValue value;
    // The label doubles as the id, so equal labels within a group would also share an id.
    value.id = label;
    value.label = label;
    group.values.push_back(value);
  }
  return group;
}

}  // namespace kivo::test
