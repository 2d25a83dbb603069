/*
 * Parses one order of the worker's list, accepting several spellings and shapes of the same data.
 * The row is first normalised to a map, the two places are looked up once, and labels and
 * coordinates are then drawn from them or from flat keys. The dashboard's offered orders go
 * through this reader as well, so a change to a key or its priority here also changes them.
 */
#include "features/dashboard/domain/delivery/delivery_order_row.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

using delivery_json::optionalDouble;
using delivery_json::optionalText;

// A place given as a text, or as a map with "label" (else "name").
QString placeLabel(const Json& place) {
  // Null is caught first so that it gives an empty label instead of reaching toText.
  if (place.is_null()) return {};
  if (place.is_object()) return optionalText(place, {"label", "name"}).value_or(QString());
  return json::toText(place);
}

// The flat coordinate key, else the one inside the place map (only when the place is a map).
std::optional<double> coordinate(const Json& row, std::string_view flatKey, const Json* place, std::string_view nestedKey) {
  // A flat value wins whenever it is present, even 0.0, because the optional is tested and not the
  // number. With "pickup_lat" 30.1 and a nested "lat" of 31.0 the result is 30.1. Latitude and
  // longitude are settled separately, so one can be flat and the other nested.
  if (const auto flat = optionalDouble(row, {flatKey})) return flat;
  if (place && place->is_object()) return optionalDouble(*place, {nestedKey});
  return std::nullopt;
}

bool equalsFolded(const std::optional<QString>& text, QLatin1StringView expected) {
  // The expected word must be in lower case, since only the text is folded: " PickUp " becomes
  // "pickup" and matches. A missing text becomes empty and matches no word.
  return text.value_or(QString()).trimmed().toLower() == expected;
}

}  // namespace

bool DeliveryOrderRow::isPickup() const { return equalsFolded(fulfillmentType, QLatin1StringView("pickup")); }

bool DeliveryOrderRow::isSellerDeliveryRequest() const { return delivery_json::isSellerDeliveryRequestSource(orderSource); }

DeliveryOrderRow DeliveryOrderRow::fromJson(const Json& json) {
  const Json& row = seller_json::asMap(json);
  // Both pointers are null when the key is missing and point into the input, so they are used only
  // within this call and not stored in the row.
  const Json* pickup = json::find(row, "pickup");
  const Json* dropoff = json::find(row, "dropoff");
  // For members that are plain strings: a missing key ends as an empty text, and the difference is
  // lost. Optional members call optionalText directly.
  const auto text = [&](std::initializer_list<std::string_view> keys) { return optionalText(row, keys).value_or(QString()); };

  DeliveryOrderRow r;
  // The order's own keys come before the plain "id", so a row that carries both is known by its
  // order id.
  r.id = text({"order_id", "orderId", "id"});
  r.displayId = text({"display_id"});
  r.pickupLabel = pickup ? placeLabel(*pickup) : QString();
  r.dropoffLabel = dropoff ? placeLabel(*dropoff) : QString();
  r.amount = optionalDouble(row, {"amount"}).value_or(0.0);
  r.matchType = optionalText(row, {"match_type"});
  // Here the camelCase key comes first, the reverse of the order detail: with "deliveryFee" 12 and
  // "delivery_fee" 10, the row has 12 and the detail 10.
  r.deliveryFee = optionalDouble(row, {"deliveryFee", "delivery_fee"});
  r.deliveryFeeKnown = delivery_json::deliveryFeeKnownIn(row);
  r.pickupName = optionalText(row, {"pickup_name", "store_name"});
  r.pickupAddress = optionalText(row, {"pickup_address"});
  r.dropoffAddress = optionalText(row, {"dropoff_address", "delivery_address"});
  // The place may be null or a plain text at this point; coordinate checks for both before it
  // looks inside.
  r.pickupLat = coordinate(row, "pickup_lat", pickup, "lat");
  r.pickupLng = coordinate(row, "pickup_lng", pickup, "lng");
  r.dropoffLat = coordinate(row, "dropoff_lat", dropoff, "lat");
  r.dropoffLng = coordinate(row, "dropoff_lng", dropoff, "lng");
  r.distanceKm = optionalDouble(row, {"distanceKm", "distance_km"});
  r.prepReadyAt = optionalText(row, {"prepReadyAt", "prep_ready_at"});
  r.status = text({"status"});
  r.phase = optionalText(row, {"phase"});
  r.orderSource = optionalText(row, {"order_source", "orderSource"});
  r.fulfillmentType = optionalText(row, {"fulfillment_type", "fulfillmentType"});
  r.notes = optionalText(row, {"notes", "customer_notes", "customer_note", "customerNote", "note", "order_notes"});
  r.deliveryNote = optionalText(row, {"delivery_note", "deliveryNote", "delivery_notes"});
  // Stays optional here, while the order detail turns a missing discount into 0.0 because it
  // calculates with it.
  r.rewardDiscountAmount = optionalDouble(row, {"reward_discount_amount", "rewardDiscountAmount"});
  return r;
}

}  // namespace kivo
