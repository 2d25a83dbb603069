#pragma once

#include "core/utils/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// One favourite product of the customer.
struct CustomerFavoriteItem {
  QString id;  // the favourite's own id, used to remove it
  std::int64_t productId = 0;
  QString name;
  double price = 0.0;
  std::optional<double> originalPrice;
  std::optional<QString> tag;    // none when empty
  std::optional<QString> image;  // none when empty

  static CustomerFavoriteItem fromJson(const Json& json);
  bool operator==(const CustomerFavoriteItem&) const = default;
};

// The customer's favourites under /customer/favorites. Adding and removing raise
// FavoritesSignal only after the service accepted the change.
class FavoritesRepository {
public:
  explicit FavoritesRepository(KivoHttpClient& http) : m_http(&http) {}

  QCoro::Task<std::vector<CustomerFavoriteItem>> fetchFavorites();
  QCoro::Task<void> addFavorite(std::int64_t productId);
  // A blank favourite id fails with a StateError before anything is sent.
  QCoro::Task<void> removeFavorite(QString favoriteId);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
