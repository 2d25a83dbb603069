#pragma once

#include "core/network/map_place_result.h"
#include "features/rides/data/saved_ride_places_data.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace kivo {

// The home, work, club and university shortcuts and up to 10 favourites, kept in the
// preferences. Never reports a failure: what cannot be read is empty, a failed write is ignored.
class SavedRidePlacesStore {
public:
  static constexpr const char* kHomeKey = "kivo.rides.saved_home.v1";
  static constexpr const char* kWorkKey = "kivo.rides.saved_work.v1";
  static constexpr const char* kClubKey = "kivo.rides.saved_club.v1";
  static constexpr const char* kUniversityKey = "kivo.rides.saved_university.v1";
  static constexpr const char* kFavoritesKey = "kivo.rides.saved_favorites.v1";
  static constexpr int kFavoritesCapacity = 10;

  static QCoro::Task<SavedRidePlacesData> load();

  // Each stores the place in its slot (unchecked: an invalid one loads as an empty slot) and
  // returns the reloaded data.
  static QCoro::Task<SavedRidePlacesData> setHome(MapPlaceResult place);
  static QCoro::Task<SavedRidePlacesData> setWork(MapPlaceResult place);
  static QCoro::Task<SavedRidePlacesData> setClub(MapPlaceResult place);
  static QCoro::Task<SavedRidePlacesData> setUniversity(MapPlaceResult place);

  // Puts the place first under `customTitle` (when not blank), replacing a stored copy of it.
  static QCoro::Task<SavedRidePlacesData> addFavorite(MapPlaceResult place,
                                                      std::optional<QString> customTitle = std::nullopt);
  static QCoro::Task<SavedRidePlacesData> removeFavorite(MapPlaceResult place);

  static SavedRidePlacesData loadNow();

private:
  static std::optional<MapPlaceResult> decodeSingle(const char* key);
  static void writeShortcut(const char* key, const MapPlaceResult& place, const QString& source);
  static void writeFavorites(const QList<MapPlaceResult>& favorites);
};

}  // namespace kivo
