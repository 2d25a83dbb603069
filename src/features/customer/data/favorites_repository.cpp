/*
 * Reads and changes the customer's favourites over HTTP, each method being a coroutine that
 * suspends until the reply arrives. Fetching decodes the "items" entries one by one, while a
 * change awaits its request and then raises FavoritesSignal, so listeners that fetch again see the
 * changed list.
 */
#include "features/customer/data/favorites_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "features/customer/data/cart_repository.h"
#include "features/customer/data/favorites_signal.h"
#include "features/customer/domain/customer_reading.h"

namespace kivo {

CustomerFavoriteItem CustomerFavoriteItem::fromJson(const Json& json) {
  using namespace customer;
  // Values go to the fields by position, so this list must follow the declaration order of the
  // struct.
  return {text(json, {"id"}),         integer(json, {"product_id"}),  text(json, {"name"}), real(json, {"price"}),
          optionalReal(json, "original_price"), nonEmptyText(json, "tag"), nonEmptyText(json, "image")};
}

QCoro::Task<std::vector<CustomerFavoriteItem>> FavoritesRepository::fetchFavorites() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/favorites"));
  co_return customer::listOf<CustomerFavoriteItem>(customer::objectOr(response.data), "items", CustomerFavoriteItem::fromJson);
}

QCoro::Task<void> FavoritesRepository::addFavorite(std::int64_t productId) {
  Json body = Json::object();
  body["product_id"] = productId;
  co_await m_http->post(QStringLiteral("/customer/favorites"), body);
  // An exception from the awaited request leaves the coroutine before this line, so a failed
  // change is not announced.
  FavoritesSignal::notifyChanged();
}

QCoro::Task<void> FavoritesRepository::removeFavorite(QString favoriteId) {
  requireId(favoriteId, "favorite id");
  co_await m_http->del(QStringLiteral("/customer/favorites/") + pathSegment(favoriteId));
  FavoritesSignal::notifyChanged();
}

}  // namespace kivo
