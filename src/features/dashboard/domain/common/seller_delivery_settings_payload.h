#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kivo {

// One priced delivery zone of the store: named areas of a city ("area") or a distance around the
// store ("radius").
struct SellerDeliveryZone {
  QString id;
  QString name;
  double fee = 0.0;  // delivery fee in pounds
  double min = 0.0;  // minimum order amount
  QString eta;
  bool active = false;
  QString type;
  QString city;
  std::optional<double> radiusKm;   // none when the key is absent
  std::optional<QStringList> areas;  // none when absent; a value that is not a list gives none of them

  static SellerDeliveryZone fromJson(const Json& json);
  bool operator==(const SellerDeliveryZone&) const = default;
};

// The store's delivery zones and the cities and areas it may price.
struct SellerDeliverySettingsPayload {
  std::vector<SellerDeliveryZone> zones;
  QStringList cities;
  // City to its areas, in the order the service sent the cities.
  std::vector<std::pair<QString, QStringList>> cityAreas;

  static SellerDeliverySettingsPayload fromJson(const Json& json);
  bool operator==(const SellerDeliverySettingsPayload&) const = default;
};

}  // namespace kivo
