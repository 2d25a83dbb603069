/*
 * Carries out cart additions and favourite removals on the service, then brings the shared
 * client-side stores in line. Each task picks its route from what the stores hold at the start,
 * awaits the repository and updates the store last. A request that throws therefore skips that
 * final update. `http` is dereferenced unchecked, so it must not be null.
 */
#include "features/customer/presentation/customer_shared/storefront_actions.h"

#include "features/customer/data/cart_repository.h"
#include "features/customer/data/cart_store.h"
#include "features/customer/data/favorites_repository.h"
#include "features/customer/data/favorites_store.h"
#include "features/customer/data/group_order_repository.h"
#include "features/customer/data/group_order_store.h"

namespace kivo {

QCoro::Task<CustomerCartPayload> addToActiveCart(KivoHttpClient* http, std::int64_t productId,
                                                 std::vector<CartSelectionInput> selections, std::optional<double> weight) {
  CustomerCartPayload payload;
  if (GroupOrderStore::hasActiveGroupOrder()) {
    GroupOrderRepository rooms(*http);
    const QString code = GroupOrderStore::activeCode().value_or(QString());
    payload = co_await rooms.addItem(code, productId, selections, weight);
  } else {
    CartRepository cart(*http);
    payload = co_await cart.addToCart(productId, selections, weight);
  }
  // Both routes end here, so the store takes its lines from the service's answer, not from a local
  // guess.
  CartStore::setAllFromItems(payload.items);
  co_return payload;
}

QString addedToGroupOrderText(const QString& name, const QString& code, bool arabic) {
  const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
  return arabic ? QStringLiteral("تمت إضافة ") + quoted + QStringLiteral(" للطلب الجماعي (") + code + QLatin1Char(')')
                : QStringLiteral("Added ") + quoted + QStringLiteral(" to group order (") + code + QLatin1Char(')');
}

QCoro::Task<void> removeFavoriteOnService(KivoHttpClient* http, std::int64_t productId) {
  FavoritesRepository favorites(*http);
  std::optional<QString> favoriteId = FavoritesStore::favoriteIdFor(productId);
  if (!favoriteId) {
    // Only a product without a stored id costs this extra request.
    const std::vector<CustomerFavoriteItem> items = co_await favorites.fetchFavorites();
    QList<QPair<std::int64_t, QString>> map;
    for (const CustomerFavoriteItem& item : items) map.append({item.productId, item.id});
    FavoritesStore::setAllWithMap(map);
    // Without a break, the last entry wins if the product is listed twice.
    for (const auto& [id, favorite] : map) {
      if (id == productId) favoriteId = favorite;
    }
  }
  if (favoriteId) co_await favorites.removeFavorite(*favoriteId);
  // Also reached when no id was found, which clears a mark the service doesn't know.
  FavoritesStore::remove(productId);
}

}  // namespace kivo
