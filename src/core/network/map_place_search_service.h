#pragma once

#include "core/network/cancel_token.h"
#include "core/network/map_place_coordinate.h"
#include "core/network/map_place_result.h"
#include "core/utils/json.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class MapPlaceLocalCatalog;
class OutsideHttpClient;
class TimeSource;

// Where the place search finds its geocoders, and how long it waits for them. The hosts are
// deployment settings; tests point them at local fakes.
struct MapPlaceSearchSettings {
  QString arcGisBaseUrl = QStringLiteral("https://geocode.arcgis.com");
  QString photonBaseUrl = QStringLiteral("https://photon.komoot.io");
  QString nominatimBaseUrl = QStringLiteral("https://nominatim.openstreetmap.org");
  // Carried in the User-Agent so the public geocoders can reach whoever sends the traffic.
  QString contactEmail = QStringLiteral("support@brevantkivo.app");
  std::chrono::milliseconds connectTimeout{3500};
  std::chrono::milliseconds receiveTimeout{3500};
  std::chrono::milliseconds warmUpTimeout{2500};  // send and receive wait of the warm-up request
  TimeSource* timeSource = nullptr;               // the system clock when null
  std::shared_ptr<const MapPlaceLocalCatalog> localCatalog;  // none: no offline places, Cairo centre
};

// One geocoder suggestion that still has to be resolved to a place.
struct ArcGisSuggestion {
  QString text;
  QString magicKey;

  bool operator==(const ArcGisSuggestion&) const = default;
};

using MapPlaceResultList = QList<MapPlaceResult>;

// The one place search of the application: the offline catalogue first, then the ArcGIS, Photon
// and (as a last resort) Nominatim geocoders, merged, de-duplicated, filtered by distance, sorted
// nearest first and cached for a while. Also home of the shared place helpers.
class MapPlaceSearchService : public QObject {
  Q_OBJECT
public:
  static constexpr int kMaxResults = 15;
  static constexpr int kCacheCapacity = 150;
  static constexpr std::chrono::minutes kCacheLifetime{20};

  // The shared instance, created on first use and kept for the life of the process.
  static MapPlaceSearchService& instance();

  explicit MapPlaceSearchService(MapPlaceSearchSettings settings = {}, QObject* parent = nullptr);
  ~MapPlaceSearchService() override;

  // The offline catalogue asked before the geocoders and for city centres.
  void setLocalCatalog(std::shared_ptr<const MapPlaceLocalCatalog> catalog);

  // Starts a search. `onResults` gets each ever better list (each complete in itself, nearest
  // first, at most 15); the first may arrive before this call returns. The task ends when the
  // stream closes. Cancelling `cancelToken` aborts the requests in flight and nothing more is
  // delivered: callers cancel the old search's token before starting a new one.
  QCoro::Task<> searchPlacesStream(QString query, CancelToken cancelToken, QString city, QString governorate,
                                   bool preferArabic, double refLat, double refLng,
                                   std::function<void(const MapPlaceResultList&)> onResults);

  // Opens the connection to the geocoder ahead of the first search; at most once per service.
  void warmUp();

  // The coordinate of an area: the given point when it is usable, else the city table, else one
  // geocoder look-up of the names, else Cairo. Never fails.
  QCoro::Task<MapPlaceCoordinate> resolveAreaCenter(QString city, QString governorate,
                                                    std::optional<double> latitude = std::nullopt,
                                                    std::optional<double> longitude = std::nullopt);

  // ---- Shared place helpers --------------------------------------------------------------------

  // Each place copied with its distance from the point, nearest first; places within 40 m of each
  // other go by score. Cut to `maxResults` when given.
  static MapPlaceResultList sortNearestToFarthest(const MapPlaceResultList& results, double latitude, double longitude,
                                                  std::optional<int> maxResults = std::nullopt);
  // Great-circle distance in metres (haversine, earth radius 6,371,000 m).
  static double distanceBetweenMeters(double latitude1, double longitude1, double latitude2, double longitude2);
  // "250 m", "1.5 km", "25 km" (or with "م" / "كم"); empty for a negative or non-finite value.
  static QString formatDistance(double meters, bool arabic);
  // The comparison form of a place name: trimmed, lower-cased, without Arabic diacritics, with
  // the alef, yeh, teh marbuta and hamza forms unified and blanks collapsed.
  static QString normalizeArabic(const QString& text);
  // Drops near-duplicates (same name close by, or same address), keeping the better-written one.
  static MapPlaceResultList mergeAndDeduplicate(const MapPlaceResultList& results, bool preferArabic);

  static MapPlaceResultList parseArcGisCandidates(const Json& body,
                                                  const std::optional<QString>& fallbackTitle = std::nullopt);
  static MapPlaceResultList parsePhotonFeatures(const Json& body);
  static MapPlaceResultList parseNominatimResults(const Json& body);
  static QList<ArcGisSuggestion> parseArcGisSuggestions(const Json& body);

  // "ar" when the query holds Arabic letters, else the interface language.
  static QString detectLangCode(const QString& query, bool preferArabic);
  // normalised query | lat*25, lng*25 rounded | language: one key per 0.04-degree cell.
  static QString cacheKeyFor(const QString& normalizedQuery, double refLat, double refLng, const QString& langCode);
  // Geocoder place type to one of education, medical, shopping, transit, food, street, area, place.
  static QString mapCategory(const QString& type);
  // Suggestions whose name no pooled place already covers, at most 5.
  static QList<ArcGisSuggestion> pickMissingSuggestions(const QList<ArcGisSuggestion>& suggestions,
                                                        const MapPlaceResultList& pool);
  static QString cleanAddressSegments(const QStringList& segments, const QString& title);
  static QString joinUniqueAddress(const QStringList& segments);
  static QString polishSegment(const QString& segment);
  static bool isInsideEgypt(double latitude, double longitude);

  // The result cache: a hit is at most 20 minutes old (an older entry is dropped on reading); a
  // write of a new key into a full cache drops the earliest written entry; rewriting a key keeps
  // its place. Reads never refresh an entry.
  std::optional<MapPlaceResultList> readCache(const QString& key);
  void writeCache(const QString& key, MapPlaceResultList results);
  int cacheSize() const { return int(m_cache.size()); }
  const MapPlaceSearchSettings& settings() const { return m_settings; }

private:
  struct Run;
  struct CacheEntry {
    MapPlaceResultList results;
    qint64 storedAtMs = 0;
  };

  TimeSource& clock() const;
  std::optional<MapPlaceCoordinate> lookupCenter(const QString& city, const QString& governorate) const;

  QCoro::Task<> remoteFetch(std::shared_ptr<Run> run);
  static QCoro::Task<MapPlaceResultList> publishWhenDone(std::shared_ptr<Run> run, QCoro::Task<MapPlaceResultList> fetch);
  QCoro::Task<MapPlaceResultList> fetchArcGisCandidates(QString langCode, int maxLocations, QString text,
                                                        double latitude, double longitude,
                                                        std::optional<QString> searchExtent,
                                                        std::optional<CancelToken> cancelToken);
  QCoro::Task<QList<ArcGisSuggestion>> fetchArcGisSuggestions(CancelToken cancelToken, QString query,
                                                              QString searchExtent, double latitude, double longitude);
  QCoro::Task<MapPlaceResultList> resolveArcGisMagicKey(QString magicKey, CancelToken cancelToken, QString fallbackTitle,
                                                        QString langCode);
  QCoro::Task<MapPlaceResultList> fetchPhotonCandidates(CancelToken cancelToken, QString query, double latitude,
                                                        double longitude);
  QCoro::Task<MapPlaceResultList> fetchNominatimCandidates(CancelToken cancelToken, QString langCode, QString text,
                                                           double latitude, double longitude);
  QCoro::Task<> sendWarmUp();

  MapPlaceSearchSettings m_settings;
  OutsideHttpClient* m_client = nullptr;
  QList<QPair<QString, CacheEntry>> m_cache;  // in insertion order
  bool m_warmedUp = false;
};

}  // namespace kivo
