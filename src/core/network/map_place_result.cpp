/*
 * Turns places into local JSON and back, and decides which of them are fit to store. toJson()
 * leaves out score and distance, so fromJson() sets a fixed score and leaves the distance unset.
 */
#include "core/network/map_place_result.h"

#include "core/utils/json_read.h"

namespace kivo {

namespace {

// A coordinate as stored: absent (or null) is 0, a number is taken, anything else spoils the read.
double readStoredCoordinate(const Json& json, std::string_view key) {
  const Json* value = json::find(json, key);
  if (!value) return 0.0;
  if (!value->is_number()) throw json::JsonReadError("place coordinate is not a number");
  return value->get<double>();
}

}  // namespace

MapPlaceResult MapPlaceResult::fromJson(const Json& json) {
  MapPlaceResult place;
  place.title = json::readText(json, "title");
  place.subtitle = json::readText(json, "subtitle");
  place.fullAddress = json::readText(json, "fullAddress");
  place.latitude = readStoredCoordinate(json, "latitude");
  place.longitude = readStoredCoordinate(json, "longitude");
  if (const Json* category = json::find(json, "category")) place.category = json::toText(*category);
  const Json* source = json::find(json, "source");
  // A stored place without a source is taken for a recent one, a source that the place search
  // exempts from its distance filter.
  place.source = source ? json::toText(*source) : QStringLiteral("recent");
  place.score = 100.0;
  return place;
}

Json MapPlaceResult::toJson() const {
  Json json = Json::object();
  json["title"] = title.toStdString();
  json["subtitle"] = subtitle.toStdString();
  json["fullAddress"] = fullAddress.toStdString();
  json["latitude"] = latitude;
  json["longitude"] = longitude;
  if (category) json["category"] = category->toStdString();
  json["source"] = source.toStdString();
  return json;
}

MapPlaceResult MapPlaceResult::copyWith(std::optional<QString> newTitle, std::optional<double> newDistanceMeters,
                                        std::optional<QString> newSource) const {
  MapPlaceResult copy = *this;
  if (newTitle) copy.title = std::move(*newTitle);
  // An absent argument keeps the old value, so a distance that is already set cannot be cleared
  // through here.
  if (newDistanceMeters) copy.distanceMeters = newDistanceMeters;
  if (newSource) copy.source = std::move(*newSource);
  return copy;
}

// Either coordinate being exactly 0 rejects the place, as fromJson() yields 0 for one that is
// missing: 30.04 with 0 fails.
bool MapPlaceResult::isValidStoredPlace() const {
  return !fullAddress.trimmed().isEmpty() && latitude != 0.0 && longitude != 0.0;
}

}  // namespace kivo
