#pragma once

#include <QObject>

#include <cstdint>

namespace kivo {

// Raised after the service accepted a favourite being added or removed; the favourites screen
// reloads. Process-wide; the counter's value carries no meaning, only its change.
class FavoritesSignal : public QObject {
  Q_OBJECT
public:
  static FavoritesSignal& instance();

  static std::int64_t changedCount();
  static void notifyChanged();

signals:
  void changed();

private:
  FavoritesSignal() = default;
  std::int64_t m_changed = 0;
};

}  // namespace kivo
