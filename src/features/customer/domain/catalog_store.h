#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kivo {

// A store as the catalogue shows it.
struct CatalogStore {
  std::int64_t id = 0;
  QString name = QStringLiteral("Store");
  double rating = 0.0;
  std::int64_t ratingCount = 0;
  std::int64_t sales = 0;
  QString activity = QStringLiteral("other");
  QStringList tags;
  std::optional<QString> logo;
  std::optional<QString> coverImage;
  std::optional<double> distanceKm;
  std::optional<std::int64_t> productsCount;
  bool isOpen = true;
  bool isActive = true;
  bool isAvailableForOrder = true;
  bool pickupAvailable = true;
  bool isOrdersPaused = false;
  std::optional<QString> ordersPauseMessage;
  std::optional<QString> ordersPauseImage;
  std::optional<QDateTime> ordersPauseUntil;
  std::optional<QString> workingHoursLabel;

  // Lenient, except "name", "logo", "cover_image", "orders_pause_message", "orders_pause_image",
  // "working_hours_label" (texts) and "is_open", "is_active", "is_available_for_order",
  // "is_orders_paused" (booleans): another kind throws json::JsonReadError.
  static CatalogStore fromJson(const Json& json);
  bool operator==(const CatalogStore&) const = default;
};

}  // namespace kivo
