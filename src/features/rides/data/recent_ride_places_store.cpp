/*
 * Keeps the chosen places as JSON text under one preference key. Reading parses that text and
 * drops entries that fail validation; saving reads the list, puts the new place in front, leaves
 * out its duplicates and writes the whole list back. Nothing is cached between calls.
 */
#include "features/rides/data/recent_ride_places_store.h"

#include "core/network/map_place_search_service.h"
#include "core/settings/preferences.h"

namespace kivo {

namespace {

QList<MapPlaceResult> readStoredList() {
  const std::optional<QString> stored = Preferences::instance().getString(QString::fromLatin1(RecentRidePlacesStore::kPreferenceKey));
  if (!stored || stored->isEmpty()) return {};
  const std::string text = stored->toStdString();
  const Json decoded = json::parseBoundedOrDiscarded(text);
  if (decoded.is_discarded() || !decoded.is_array()) return {};
  QList<MapPlaceResult> places;
  for (const Json& element : decoded) {
    // A bad entry is skipped on its own, so the rest of the list survives it.
    if (!element.is_object()) continue;
    MapPlaceResult place = MapPlaceResult::fromJson(element);
    if (place.isValidStoredPlace()) places.append(std::move(place));
  }
  return places;
}

}  // namespace

// Either test is enough: 60 m apart with different addresses still counts as one place.
bool RecentRidePlacesStore::isSamePlace(const MapPlaceResult& stored, const MapPlaceResult& given) {
  return MapPlaceSearchService::distanceBetweenMeters(stored.latitude, stored.longitude, given.latitude,
                                                      given.longitude) <= 80.0 ||
         MapPlaceSearchService::normalizeArabic(stored.fullAddress) ==
             MapPlaceSearchService::normalizeArabic(given.fullAddress);
}

QList<MapPlaceResult> RecentRidePlacesStore::loadNow(std::optional<MapPlaceCoordinate> reference) {
  try {
    QList<MapPlaceResult> places = readStoredList();
    if (reference) {
      places = MapPlaceSearchService::sortNearestToFarthest(places, reference->latitude, reference->longitude);
    }
    return places;
  } catch (...) {
    return {};
  }
}

QCoro::Task<QList<MapPlaceResult>> RecentRidePlacesStore::load(std::optional<MapPlaceCoordinate> reference) {
  co_return loadNow(reference);
}

QCoro::Task<> RecentRidePlacesStore::savePlace(MapPlaceResult place) {
  if (!place.isValidStoredPlace()) co_return;
  try {
    QList<MapPlaceResult> places{place.copyWith(std::nullopt, std::nullopt, QStringLiteral("recent"))};
    // Read without a reference to keep the newest-first order; sorted by distance, the cut below
    // would drop the farthest place instead of the oldest.
    for (const MapPlaceResult& older : loadNow()) {
      if (!isSamePlace(older, place)) places.append(older);
    }
    Json list = Json::array();
    // With 8 stored places and a new one the list holds 9, and the last, the oldest, is not
    // written.
    for (qsizetype i = 0; i < places.size() && i < kCapacity; ++i) list.push_back(places[i].toJson());
    Preferences::instance().setString(QString::fromLatin1(kPreferenceKey), QString::fromStdString(list.dump()));
  } catch (...) {
  }
}

}  // namespace kivo
