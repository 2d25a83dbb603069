/*
 * Keeps each shortcut and the favourites list as JSON text under its own preferences key. The
 * setters write first and then return loadNow(), so the caller sees what can be read back and not
 * simply the place it passed. Favourites are changed by reading the whole list, rebuilding it and
 * writing it again. The tasks contain no co_await, so another call on the same thread cannot slip
 * between that read and write. The read and write helpers catch exceptions themselves.
 */
#include "features/rides/data/saved_ride_places_store.h"

#include "core/settings/preferences.h"
#include "features/rides/data/recent_ride_places_store.h"

namespace kivo {

namespace {

std::optional<QString> readKey(const char* key) {
  return Preferences::instance().getString(QString::fromLatin1(key));
}

}  // namespace

// A missing, empty, unparsable, non-object or invalid entry gives the same empty slot. The catch
// stays inside this method so that an exception from one shortcut does not reach loadNow and empty
// the others.
std::optional<MapPlaceResult> SavedRidePlacesStore::decodeSingle(const char* key) {
  try {
    const std::optional<QString> stored = readKey(key);
    if (!stored || stored->isEmpty()) return std::nullopt;
    const Json decoded = json::parseBoundedOrDiscarded(stored->toStdString());
    if (decoded.is_discarded() || !decoded.is_object()) return std::nullopt;
    MapPlaceResult place = MapPlaceResult::fromJson(decoded);
    if (!place.isValidStoredPlace()) return std::nullopt;
    return place;
  } catch (...) {
    return std::nullopt;
  }
}

SavedRidePlacesData SavedRidePlacesStore::loadNow() {
  try {
    SavedRidePlacesData data;
    data.home = decodeSingle(kHomeKey);
    data.work = decodeSingle(kWorkKey);
    data.club = decodeSingle(kClubKey);
    data.university = decodeSingle(kUniversityKey);
    const std::optional<QString> stored = readKey(kFavoritesKey);
    if (stored && !stored->isEmpty()) {
      const Json decoded = json::parseBoundedOrDiscarded(stored->toStdString());
      // A damaged favourites list spoils the whole read, shortcuts included.
      if (decoded.is_discarded()) return {};
      // Readable JSON that is no list gives no favourites but keeps the shortcuts, unlike damaged
      // text. Unsuitable elements are skipped singly, while an exception from fromJson goes to the
      // outer catch and empties the whole result.
      if (decoded.is_array()) {
        for (const Json& element : decoded) {
          if (!element.is_object()) continue;
          MapPlaceResult place = MapPlaceResult::fromJson(element);
          if (place.isValidStoredPlace()) data.favorites.append(std::move(place));
        }
      }
    }
    return data;
  } catch (...) {
    return {};
  }
}

QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::load() { co_return loadNow(); }

void SavedRidePlacesStore::writeShortcut(const char* key, const MapPlaceResult& place, const QString& source) {
  try {
    // The text is complete before setString is called, so an exception while building it leaves
    // the slot's previous value in place.
    const Json json = place.copyWith(std::nullopt, std::nullopt, source).toJson();
    Preferences::instance().setString(QString::fromLatin1(key), QString::fromStdString(json.dump()));
  } catch (...) {
  }
}

void SavedRidePlacesStore::writeFavorites(const QList<MapPlaceResult>& favorites) {
  try {
    Json list = Json::array();
    // The list is ordered newest first, so the cut takes the oldest: of 11 favourites, indexes 0
    // to 9 are written and index 10 is dropped. The limit is applied only here, not when reading.
    for (qsizetype i = 0; i < favorites.size() && i < kFavoritesCapacity; ++i) list.push_back(favorites[i].toJson());
    Preferences::instance().setString(QString::fromLatin1(kFavoritesKey), QString::fromStdString(list.dump()));
  } catch (...) {
  }
}

QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::setHome(MapPlaceResult place) {
  writeShortcut(kHomeKey, place, QStringLiteral("saved_home"));
  co_return loadNow();
}

QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::setWork(MapPlaceResult place) {
  writeShortcut(kWorkKey, place, QStringLiteral("saved_work"));
  co_return loadNow();
}

QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::setClub(MapPlaceResult place) {
  writeShortcut(kClubKey, place, QStringLiteral("saved_club"));
  co_return loadNow();
}

QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::setUniversity(MapPlaceResult place) {
  writeShortcut(kUniversityKey, place, QStringLiteral("saved_university"));
  co_return loadNow();
}

QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::addFavorite(MapPlaceResult place,
                                                                   std::optional<QString> customTitle) {
  // An invalid place changes nothing; the caller just gets the stored data again.
  if (place.isValidStoredPlace()) {
    const QString title =
        customTitle && !customTitle->trimmed().isEmpty() ? customTitle->trimmed() : place.title;
    // The new place goes first, so the capacity cut cannot remove it. Older copies are left out
    // below, so adding B to [A, B, C] gives [B, A, C].
    QList<MapPlaceResult> favorites{place.copyWith(title, std::nullopt, QStringLiteral("saved_favorite"))};
    // The loop binds directly to a member of the temporary, which keeps that temporary alive until
    // the loop ends.
    for (const MapPlaceResult& older : loadNow().favorites) {
      if (!RecentRidePlacesStore::isSamePlace(older, place)) favorites.append(older);
    }
    writeFavorites(favorites);
  }
  co_return loadNow();
}

// Drops every favourite that isSamePlace matches, not only identical records. The list is written
// back even when nothing matched, and removing the last one stores "[]", which loads as no
// favourites.
QCoro::Task<SavedRidePlacesData> SavedRidePlacesStore::removeFavorite(MapPlaceResult place) {
  QList<MapPlaceResult> kept;
  for (const MapPlaceResult& favorite : loadNow().favorites) {
    if (!RecentRidePlacesStore::isSamePlace(favorite, place)) kept.append(favorite);
  }
  writeFavorites(kept);
  co_return loadNow();
}

}  // namespace kivo
