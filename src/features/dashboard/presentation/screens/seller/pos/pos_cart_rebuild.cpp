/*
 * Walks the cart once, counting per product id the units already kept and giving each line only
 * what is left of the stock.
 */
#include "features/dashboard/presentation/screens/seller/pos/pos_cart_rebuild.h"

#include <QHash>

#include <algorithm>

namespace kivo {

std::vector<LocalPosCartItem> rebuildPosCartAgainstProducts(const std::vector<PosLocalProduct>& products,
                                                            const std::vector<LocalPosCartItem>& lines) {
  QHash<QString, std::int64_t> stockById;
  for (const PosLocalProduct& product : products) stockById.insert(product.id, product.stock);
  QHash<QString, std::int64_t> keptById;
  std::vector<LocalPosCartItem> kept;
  for (const LocalPosCartItem& line : lines) {
    // At a stock of 5, lines of 4 and 4 see 5 and then 1; an unknown product counts as 0 units.
    const std::int64_t available = stockById.value(line.productId, 0) - keptById.value(line.productId, 0);
    if (available < 1) continue;
    // A line quantity of 0 or less clamps to 0 and is dropped.
    const std::int64_t quantity = std::clamp<std::int64_t>(line.qty, 0, available);
    if (quantity == 0) continue;
    LocalPosCartItem trimmed = line;
    trimmed.qty = quantity;
    keptById[line.productId] += quantity;
    kept.push_back(std::move(trimmed));
  }
  return kept;
}

}  // namespace kivo
