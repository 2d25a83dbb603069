/*
 * Reads the store's zone settings from JSON: recordList builds the zones one by one, and the city
 * lists are then filled from their own keys. Missing parts leave the defaults of the structs in
 * place.
 */
#include "features/dashboard/domain/common/seller_delivery_settings_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerDeliveryZone SellerDeliveryZone::fromJson(const Json& json) {
  SellerDeliveryZone zone;
  zone.id = json::readText(json, "id");
  zone.name = json::readText(json, "name");
  zone.fee = seller_json::asDouble(seller_json::at(json, "fee"));
  zone.min = seller_json::asDouble(seller_json::at(json, "min"));
  zone.eta = json::readText(json, "eta");
  zone.active = json::readBoolExactTrue(json, "active");
  zone.type = json::readText(json, "type");
  zone.city = json::readText(json, "city");
  // The lookup keeps "not sent" apart from zero: without the key radiusKm stays none, while an
  // unreadable text such as "far" gives 0.
  if (const Json* radius = json::find(json, "radiusKm")) zone.radiusKm = seller_json::asDouble(*radius);
  if (const Json* areas = json::find(json, "areas")) zone.areas = seller_json::textList(*areas);
  return zone;
}

SellerDeliverySettingsPayload SellerDeliverySettingsPayload::fromJson(const Json& json) {
  SellerDeliverySettingsPayload payload;
  payload.zones = seller_json::recordList<SellerDeliveryZone>(json, "zones");
  if (const Json* cities = json::find(json, "cities")) payload.cities = seller_json::textList(*cities);
  if (const Json* areas = json::find(json, "cityAreas")) {
    // asMap returns a reference to the value or to a static empty object, so the loop never runs
    // over a destroyed temporary; a "cityAreas" that is a list adds no pair.
    for (const auto& [city, list] : seller_json::asMap(*areas).items()) {
      payload.cityAreas.emplace_back(QString::fromStdString(city), seller_json::textList(list));
    }
  }
  return payload;
}

}  // namespace kivo
