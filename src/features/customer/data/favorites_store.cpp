/*
 * Keeps the favourite product ids and their favourite ids in one lazily created instance shared by
 * the static methods. A change to the id list is built on a separate list and handed to publish,
 * which stores it before emitting, so slots already read the new state.
 */
#include "features/customer/data/favorites_store.h"

namespace kivo {

FavoritesStore& FavoritesStore::instance() {
  static FavoritesStore store;
  return store;
}

const QList<std::int64_t>& FavoritesStore::ids() { return instance().m_ids; }

bool FavoritesStore::contains(std::int64_t productId) { return ids().contains(productId); }

std::optional<QString> FavoritesStore::favoriteIdFor(std::int64_t productId) {
  const auto& map = instance().m_favoriteIds;
  const auto it = map.constFind(productId);
  if (it == map.constEnd()) return std::nullopt;
  return *it;
}

void FavoritesStore::setAllWithMap(const QList<QPair<std::int64_t, QString>>& favorites) {
  FavoritesStore& store = instance();
  store.m_favoriteIds.clear();
  QList<std::int64_t> ids;
  for (const auto& [productId, favoriteId] : favorites) {
    // For a repeated product the first position and the last favourite id win: (7, a), (9, b), (7,
    // c) gives the ids 7, 9 and maps 7 to c.
    store.m_favoriteIds.insert(productId, favoriteId);
    if (!ids.contains(productId)) ids.append(productId);
  }
  store.publish(std::move(ids));
}

void FavoritesStore::add(std::int64_t productId) {
  FavoritesStore& store = instance();
  if (store.m_ids.contains(productId)) return;
  QList<std::int64_t> ids = store.m_ids;
  ids.append(productId);
  store.publish(std::move(ids));
}

void FavoritesStore::remove(std::int64_t productId) {
  FavoritesStore& store = instance();
  // Done before the early return, so the mapping goes even when the id list lacks the product.
  store.m_favoriteIds.remove(productId);
  if (!store.m_ids.contains(productId)) return;
  QList<std::int64_t> ids = store.m_ids;
  ids.removeAll(productId);
  store.publish(std::move(ids));
}

void FavoritesStore::clear() { setAllWithMap({}); }

void FavoritesStore::publish(QList<std::int64_t> ids) {
  m_ids = std::move(ids);
  emit idsChanged();
}

}  // namespace kivo
