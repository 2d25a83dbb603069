#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

// Which products are favourites (the hearts) and the favourite id of each, for removing it.
// Process-wide; every change publishes a new id list and tells idsChanged().
class FavoritesStore : public QObject {
  Q_OBJECT
public:
  static FavoritesStore& instance();

  // The favourite product ids in insertion order, each once.
  static const QList<std::int64_t>& ids();
  static bool contains(std::int64_t productId);
  // The favourite id known from the last setAllWithMap, or none.
  static std::optional<QString> favoriteIdFor(std::int64_t productId);

  // Replaces the product id to favourite id map and publishes its product ids in its order.
  static void setAllWithMap(const QList<QPair<std::int64_t, QString>>& favorites);
  // Publishes the ids with this one added when it is not there yet; its favourite id stays
  // unknown until the next setAllWithMap.
  static void add(std::int64_t productId);
  // Forgets the favourite id; publishes the ids without this one when it was there.
  static void remove(std::int64_t productId);
  // Nothing is a favourite any more (sign-out).
  static void clear();

signals:
  void idsChanged();

private:
  FavoritesStore() = default;
  void publish(QList<std::int64_t> ids);

  QList<std::int64_t> m_ids;
  QMap<std::int64_t, QString> m_favoriteIds;
};

}  // namespace kivo
