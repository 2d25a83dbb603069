/*
 * Keeps one map of cart quantities for the whole process, replaced as a whole on each update.
 */
#include "features/customer/data/cart_store.h"

namespace kivo {

CartStore& CartStore::instance() {
  static CartStore store;
  return store;
}

const QMap<std::int64_t, std::int64_t>& CartStore::counts() { return instance().m_counts; }

void CartStore::setAllFromItems(const std::vector<CustomerCartItem>& items) {
  QMap<std::int64_t, std::int64_t> counts;
  // Lines of the same product add up: quantities 2 and 3 give 5.
  for (const CustomerCartItem& item : items) counts[item.productId] += item.qty;
  instance().publish(std::move(counts));
}

void CartStore::clear() { instance().publish({}); }

void CartStore::publish(QMap<std::int64_t, std::int64_t> counts) {
  // Stored before the signal, so slots that read counts() see the new map.
  m_counts = std::move(counts);
  emit countsChanged();
}

}  // namespace kivo
