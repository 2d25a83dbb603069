/*
 * Finds places in Egypt for a typed query by combining an offline catalogue with the ArcGIS,
 * Photon and Nominatim geocoders. searchPlacesStream() answers from the cache when it can;
 * otherwise it shows catalogue places at once and hands over to remoteFetch(), which gathers the
 * providers' replies. A shared Run carries the state of one search: places collect in its pool,
 * and publishPool() filters, merges and sorts that pool before calling the listener. The fetchers
 * turn a failure into an empty list, and the parsers bring each provider's JSON into the same
 * MapPlaceResult form. The merged pool is cached before any distance filtering.
 */
#include "core/network/map_place_search_service.h"

#include "core/network/map_place_local_catalog.h"
#include "core/network/outside_http_client.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace kivo {

namespace {

const QString kArcGisSuggestPath = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/suggest");
const QString kArcGisCandidatesPath = QStringLiteral("/arcgis/rest/services/World/GeocodeServer/findAddressCandidates");
const QString kArcGisOutFields = QStringLiteral("PlaceName,Place_addr,Type,City,Region");
const QString kArabicComma = QStringLiteral("، ");

constexpr double kEarthRadiusMeters = 6'371'000.0;
// Places from the geocoders that lie farther than this from the reference point are hidden, unless
// the query names a city that their address names too.
constexpr double kPublishRadiusMeters = 35'000.0;
// Each picked suggestion costs one more request to get its coordinates, so this bounds the extra
// traffic of a search.
constexpr int kMaxPickedSuggestions = 5;

// Fixed decimals, rounded from the exact binary value (as every formatter of coordinates here).
QString fixedDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  char buffer[64];
  // std::to_chars ignores the locale, so the decimal mark stays a point in the query values,
  // signatures and labels built from it.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// One character of the basic Arabic block, U+0600 to U+06FF, is enough, so mixed text such as "مول
// Cairo" counts as Arabic.
bool holdsArabic(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
  }
  return false;
}

// Splits at every "," and "،", trimming the pieces; empty pieces stay so callers decide.
QStringList splitAtCommas(const QString& text) {
  QStringList pieces;
  QString current;
  for (const QChar c : text) {
    if (c == QLatin1Char(',') || c.unicode() == 0x060C) {
      pieces.append(current.trimmed());
      current.clear();
    } else {
      current.append(c);
    }
  }
  // The last piece is added even when it is empty, so the list has at least one entry: "a,,b"
  // gives three pieces and an empty text gives one empty piece.
  pieces.append(current.trimmed());
  return pieces;
}

QStringList nonEmpty(QStringList pieces) {
  pieces.removeIf([](const QString& piece) { return piece.isEmpty(); });
  return pieces;
}

// Four to six ASCII digits, such as "11511". Arabic-Indic digits do not match, and neither does a
// number with a blank or a letter in it.
bool isPostalCode(const QString& text) {
  if (text.size() < 4 || text.size() > 6) return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Dart-style three-way comparison of reals: NaN after everything and equal to itself.
int compareReals(double a, double b) {
  const bool aNan = std::isnan(a);
  const bool bNan = std::isnan(b);
  if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? 1 : -1);
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

// Orders by distance, but lets the score decide between places within 40 m of each other: 100 m
// with score 80 comes after 130 m with score 95. The score arguments are swapped so that the
// higher one comes first. Two places without a distance give infinity minus infinity, which is
// NaN, and are therefore compared by score as well.
int compareByDistanceThenScore(const MapPlaceResult& a, const MapPlaceResult& b) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double da = a.distanceMeters.value_or(infinity);
  const double db = b.distanceMeters.value_or(infinity);
  const double gap = std::abs(da - db);
  if (std::isnan(gap) || gap <= 40.0) {
    const int byScore = compareReals(b.score, a.score);
    if (byScore != 0) return byScore;
  }
  return compareReals(da, db);
}

QString readField(const Json& object, std::string_view key) { return json::readTrimmedText(object, key); }

// The first of several keys that holds a value, trimmed; empty when none does.
QString readFirstPresent(const Json& object, std::initializer_list<std::string_view> keys) {
  const Json* value = json::findAny(object, keys);
  return value ? json::toText(*value).trimmed() : QString();
}

QString extentAround(double latitude, double longitude) {
  return QStringList{fixedDecimals(longitude - 0.4, 4), fixedDecimals(latitude - 0.36, 4),
                     fixedDecimals(longitude + 0.4, 4), fixedDecimals(latitude + 0.36, 4)}
      .join(QLatin1Char(','));
}

QString viewBoxAround(double latitude, double longitude) {
  return QStringList{fixedDecimals(longitude - 0.35, 4), fixedDecimals(latitude + 0.35, 4),
                     fixedDecimals(longitude + 0.35, 4), fixedDecimals(latitude - 0.35, 4)}
      .join(QLatin1Char(','));
}

// Identifies a visible list by its titles, positions and order, so that publishPool() can skip a
// list the listener already has. Four decimals are about 11 m of latitude. Subtitles, scores and
// distances are left out, so a change in those alone does not cause a new delivery.
QString signatureOf(const MapPlaceResultList& results) {
  QStringList parts;
  parts.reserve(results.size());
  for (const MapPlaceResult& result : results) {
    parts.append(result.title + QLatin1Char('|') + fixedDecimals(result.latitude, 4) + QLatin1Char(',') +
                 fixedDecimals(result.longitude, 4));
  }
  return parts.join(QLatin1Char(';'));
}

// The Arabic words are spelt the way normalizeArabic() leaves them, with ه for ة and a bare alef,
// because they are searched for in normalised text; a word spelt with ة would not match. They omit
// the article, so "قاهره" is also found inside "القاهره".
const QStringList& cityWords() {
  static const QStringList words{
      QStringLiteral("قاهره"), QStringLiteral("cairo"), QStringLiteral("اسكندريه"), QStringLiteral("alexandria"),
      QStringLiteral("جيزه"),  QStringLiteral("giza"),  QStringLiteral("منصوره"),   QStringLiteral("طنطا"),
      QStringLiteral("بنها"),  QStringLiteral("اسماعيليه"), QStringLiteral("سويس")};
  return words;
}

// Places from these sources pass publishPool() whatever their distance from the reference point.
bool isLocalSource(const QString& source) {
  return source == QLatin1String("local_zone_catalog") || source == QLatin1String("custom_house_number") ||
         source == QLatin1String("recent");
}

}  // namespace

// ---- One search ---------------------------------------------------------------------------------

struct MapPlaceSearchService::Run {
  QString query;            // trimmed
  QString normalizedQuery;
  QString langCode;
  QString cacheKey;
  QString city;             // trimmed hint
  double refLat = 0.0;
  double refLng = 0.0;
  CancelToken cancelToken;
  std::function<void(const MapPlaceResultList&)> onResults;
  // What has been gathered so far, neither filtered nor merged. publishPool() works on copies, so
  // a place hidden now still takes part in later merges and in the cached list.
  MapPlaceResultList pool;
  QString lastSignature;
  // Set when the search has ended. The Run is shared with the provider coroutines, so one that
  // finishes late still finds valid state and sees here that it must not publish.
  bool closed = false;
  // Tells remoteFetch() whether the listener has heard anything yet; if not, an empty list is
  // delivered at the end.
  bool emitted = false;

  bool stopped() const { return closed || cancelToken.isCancelled(); }
  bool preferArabic() const { return langCode == QLatin1String("ar"); }

  // The one way to the listener. It drops everything once the run is closed or cancelled, so a
  // caller that wants to end the search must deliver first and set closed afterwards.
  void deliver(const MapPlaceResultList& results) {
    if (stopped()) return;
    emitted = true;
    if (onResults) onResults(results);
  }

  // Recomputes the whole visible list from the pool, so each delivery replaces the previous one
  // rather than adding to it. It is called again whenever new places have joined the pool.
  void publishPool(bool force = false) {
    if (stopped()) return;
    QString queryCityWord;
    for (const QString& word : cityWords()) {
      // The first word in list order wins, not the first one in the query, and a single word is
      // used for the whole filter.
      if (normalizedQuery.contains(word)) {
        queryCityWord = word;
        break;
      }
    }
    MapPlaceResultList kept;
    for (const MapPlaceResult& result : pool) {
      bool keep = isLocalSource(result.source) ||
                  distanceBetweenMeters(refLat, refLng, result.latitude, result.longitude) <= kPublishRadiusMeters;
      // A far place survives when its address names the city in the query. With a reference point
      // in Cairo, a search for "محطة طنطا" keeps a place beyond 35 km if its subtitle or full
      // address contains "طنطا".
      if (!keep && !queryCityWord.isEmpty()) {
        keep = normalizeArabic(result.subtitle).contains(queryCityWord) ||
               normalizeArabic(result.fullAddress).contains(queryCityWord);
      }
      if (keep) kept.append(result);
    }
    // Merging comes before sorting because the sort also cuts the list to kMaxResults; the other
    // way round, duplicates would use up places in the visible list.
    const MapPlaceResultList visible =
        sortNearestToFarthest(mergeAndDeduplicate(kept, preferArabic()), refLat, refLng, kMaxResults);
    // An empty list is not announced here, since other providers may still answer. remoteFetch()
    // reports it at the end if nothing else was shown.
    if (visible.isEmpty()) return;
    const QString signature = signatureOf(visible);
    if (!force && signature == lastSignature) return;
    lastSignature = signature;
    deliver(visible);
  }

  void addAndPublish(const MapPlaceResultList& results) {
    if (results.isEmpty()) return;
    pool.append(results);
    publishPool();
  }
};

// Awaits one provider and shows its places the moment they arrive.
QCoro::Task<MapPlaceResultList> MapPlaceSearchService::publishWhenDone(std::shared_ptr<Run> run,
                                                                       QCoro::Task<MapPlaceResultList> fetch) {
  // The shared pointer is a by-value parameter, so the Run stays alive while this coroutine is
  // suspended. The places are returned even when they are not published.
  MapPlaceResultList results = co_await std::move(fetch);
  if (!run->stopped()) run->addAndPublish(results);
  co_return results;
}

// ---- Service ------------------------------------------------------------------------------------

MapPlaceSearchService& MapPlaceSearchService::instance() {
  // Kept for the life of the process and never destroyed: it outlives every screen.
  static MapPlaceSearchService* shared = new MapPlaceSearchService();
  return *shared;
}

MapPlaceSearchService::MapPlaceSearchService(MapPlaceSearchSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {
  OutsideClientSettings client;
  client.userAgent = "BrevantKivoApp/1.0 (" + m_settings.contactEmail.toUtf8() + ")";
  client.defaultHeaders.set("Accept", "application/json");
  client.connectTimeout = m_settings.connectTimeout;
  client.receiveTimeout = m_settings.receiveTimeout;
  // Sending shares the receive time-out, as the settings used here supply no separate one for it.
  client.sendTimeout = m_settings.receiveTimeout;
  client.timeSource = m_settings.timeSource;
  // The service is the parent, so Qt deletes the client together with it.
  m_client = new OutsideHttpClient(std::move(client), this);
}

MapPlaceSearchService::~MapPlaceSearchService() = default;

// The catalogue is read before a search first suspends, so a replacement takes effect from the
// next search on. A null one switches the offline lookups off.
void MapPlaceSearchService::setLocalCatalog(std::shared_ptr<const MapPlaceLocalCatalog> catalog) {
  m_settings.localCatalog = std::move(catalog);
}

TimeSource& MapPlaceSearchService::clock() const {
  return m_settings.timeSource ? *m_settings.timeSource : TimeSource::system();
}

std::optional<MapPlaceCoordinate> MapPlaceSearchService::lookupCenter(const QString& city,
                                                                      const QString& governorate) const {
  if (!m_settings.localCatalog) return std::nullopt;
  return m_settings.localCatalog->lookupCenter(city, governorate);
}

// Ends with one empty delivery for a query that is too short, with one delivery on a cache hit,
// and otherwise with a series of growing or improved lists. The listener may run before the first
// suspension, that is, while the caller is still inside this call.
QCoro::Task<> MapPlaceSearchService::searchPlacesStream(QString query, CancelToken cancelToken, QString city,
                                                        QString governorate, bool preferArabic, double refLat,
                                                        double refLng,
                                                        std::function<void(const MapPlaceResultList&)> onResults) {
  auto run = std::make_shared<Run>();
  run->cancelToken = cancelToken;
  run->onResults = std::move(onResults);
  run->query = query.trimmed();
  run->city = city.trimmed();
  if (run->query.size() < 2) {
    // The empty list goes out before closed is set, because deliver() ignores a closed run.
    run->deliver({});
    run->closed = true;
    co_return;
  }

  // The reference point is needed for sorting, filtering and the cache key. Each coordinate falls
  // back on its own when it is NaN or infinite, first to the named area's centre and then to the
  // default one.
  const MapPlaceCoordinate center = lookupCenter(city, governorate).value_or(kDefaultPlaceCenter);
  run->refLat = std::isfinite(refLat) ? refLat : center.latitude;
  run->refLng = std::isfinite(refLng) ? refLng : center.longitude;
  run->normalizedQuery = normalizeArabic(run->query);
  run->langCode = detectLangCode(run->query, preferArabic);
  run->cacheKey = cacheKeyFor(run->normalizedQuery, run->refLat, run->refLng, run->langCode);

  // A hit makes no request at all. The list is sorted afresh because one key covers a cell 0.04
  // degrees wide, so distances must be worked out from this search's exact reference point.
  if (std::optional<MapPlaceResultList> cached = readCache(run->cacheKey)) {
    // A cached list skips the distance filter: it was stored before filtering.
    run->deliver(sortNearestToFarthest(*cached, run->refLat, run->refLng, kMaxResults));
    run->closed = true;
    co_return;
  }

  if (m_settings.localCatalog) {
    const MapPlaceResultList local = m_settings.localCatalog->search(city, governorate, run->query,
                                                                      MapPlaceCoordinate{run->refLat, run->refLng});
    if (!local.isEmpty()) {
      // The pool must hold the local places before the network is asked: pickMissingSuggestions()
      // compares against them, and in mergeAndDeduplicate() the earlier place holds its slot
      // unless a later duplicate is clearly better.
      run->pool.append(local);
      run->publishPool(/*force=*/true);
    }
  }
  co_await remoteFetch(run);
}

QCoro::Task<> MapPlaceSearchService::remoteFetch(std::shared_ptr<Run> run) {
  // The service may be destroyed during any co_await below. This pointer then turns null and is
  // tested before the next member is used; the Run itself stays valid through its shared pointer.
  QPointer<MapPlaceSearchService> self(this);
  try {
    const QString extent = extentAround(run->refLat, run->refLng);
    // QCoro tasks start when they are called, so these four requests are under way together, and
    // the co_awaits further down merely collect them. The first ArcGIS request is confined to the
    // box around the reference point; the second has no box and can find places elsewhere in the
    // country.
    auto a = publishWhenDone(run, fetchArcGisCandidates(run->langCode, 14, run->query, run->refLat, run->refLng, extent,
                                                        run->cancelToken));
    auto b = publishWhenDone(run, fetchArcGisCandidates(run->langCode, 12, run->query, run->refLat, run->refLng,
                                                        std::nullopt, run->cancelToken));
    auto c = publishWhenDone(run, fetchPhotonCandidates(run->cancelToken, run->query, run->refLat, run->refLng));
    auto d = fetchArcGisSuggestions(run->cancelToken, run->query, extent, run->refLat, run->refLng);

    co_await std::move(a);
    co_await std::move(b);
    // Suggestions are handled after both ArcGIS candidate lists are in the pool, so that places
    // already found are not resolved a second time. Photon is awaited later, which keeps a slow
    // reply there from holding this step up.
    const QList<ArcGisSuggestion> suggestions = co_await std::move(d);
    if (!self || run->stopped()) {
      run->closed = true;
      co_return;
    }

    const QList<ArcGisSuggestion> picked = pickMissingSuggestions(suggestions, run->pool);
    if (!picked.isEmpty()) {
      std::vector<QCoro::Task<MapPlaceResultList>> resolutions;
      resolutions.reserve(picked.size());
      for (const ArcGisSuggestion& suggestion : picked) {
        // The loop starts all the resolutions before the first one is awaited, so they run side by
        // side. The next loop collects them in the order they were picked, and they are published
        // together.
        resolutions.push_back(resolveArcGisMagicKey(suggestion.magicKey, run->cancelToken, suggestion.text, run->langCode));
      }
      for (auto& resolution : resolutions) run->pool.append(co_await std::move(resolution));
      // Only the destroyed service has to be tested here; after a cancellation publishPool() does
      // nothing, and the check after the Photon reply ends the run.
      if (!self) {
        run->closed = true;
        co_return;
      }
      run->publishPool();
    }

    // The places are already in the pool, put there by publishWhenDone(); awaiting matters because
    // the emptiness test below must not run before Photon has answered.
    co_await std::move(c);
    if (!self || run->stopped()) {
      run->closed = true;
      co_return;
    }

    // Nominatim is the last resort, asked only when neither the catalogue nor the other providers
    // found a thing. The plain query goes first, then the query with the city added: "pharmacy"
    // with the hint "Tanta" becomes "pharmacy، Tanta". The first text that finds something ends
    // the loop.
    if (run->pool.isEmpty()) {
      QStringList texts{run->query};
      if (!run->city.isEmpty() && !run->normalizedQuery.contains(normalizeArabic(run->city))) {
        texts.append(run->query + kArabicComma + run->city);
      }
      for (const QString& text : texts) {
        if (run->cancelToken.isCancelled()) break;
        const MapPlaceResultList found =
            co_await fetchNominatimCandidates(run->cancelToken, run->langCode, text, run->refLat, run->refLng);
        if (!self) {
          run->closed = true;
          co_return;
        }
        if (!found.isEmpty()) {
          run->addAndPublish(found);
          break;
        }
      }
    }

    // A cancelled search stops before the cache is written, since its pool may lack places that
    // the remaining requests would have brought.
    if (run->stopped()) {
      run->closed = true;
      co_return;
    }
    // The whole pool is merged, including places too far away to be shown. An empty result is not
    // stored, so a search that failed for want of a network is tried again the next time.
    MapPlaceResultList merged = mergeAndDeduplicate(run->pool, run->preferArabic());
    if (!merged.isEmpty()) writeCache(run->cacheKey, std::move(merged));
    // Nothing to show (nothing found, or all of it too far away): say so once.
    if (!run->emitted || run->pool.isEmpty()) run->deliver({});
  } catch (...) {
  }
  // An exception, also one thrown by the listener, ends up here without reaching the caller: the
  // run is closed and the awaiting code simply resumes.
  run->closed = true;
}

// ---- Providers ----------------------------------------------------------------------------------

QCoro::Task<MapPlaceResultList> MapPlaceSearchService::fetchArcGisCandidates(QString langCode, int maxLocations,
                                                                             QString text, double latitude,
                                                                             double longitude,
                                                                             std::optional<QString> searchExtent,
                                                                             std::optional<CancelToken> cancelToken) {
  // Members are read only while the request is being built, before the co_await; nothing after it
  // touches the service's state. The other fetchers follow the same pattern, and all of them
  // answer an exception with an empty list so that one failing provider does not end the search.
  QPointer<OutsideHttpClient> client(m_client);
  OutsideRequestOptions options;
  options.query.add(QStringLiteral("SingleLine"), text);
  // ArcGIS expects x,y, so the longitude goes first.
  options.query.add(QStringLiteral("location"), shortestDecimal(longitude) + QLatin1Char(',') + shortestDecimal(latitude));
  // Without an extent, the country code alone limits where candidates may lie, and the location
  // only favours nearby ones.
  if (searchExtent) options.query.add(QStringLiteral("searchExtent"), *searchExtent);
  options.query.add(QStringLiteral("countryCode"), QStringLiteral("EG"));
  options.query.add(QStringLiteral("maxLocations"), maxLocations);
  options.query.add(QStringLiteral("outFields"), kArcGisOutFields);
  options.query.add(QStringLiteral("langCode"), langCode);
  options.query.add(QStringLiteral("forStorage"), QStringLiteral("false"));
  options.query.add(QStringLiteral("f"), QStringLiteral("json"));
  options.cancelToken = cancelToken;
  try {
    const HttpResponse response =
        co_await client->get(joinOutsideUrl(m_settings.arcGisBaseUrl, kArcGisCandidatesPath), std::move(options));
    co_return parseArcGisCandidates(response.data);
  } catch (...) {
    co_return MapPlaceResultList{};
  }
}

// Suggestions carry a text and a key but no coordinates. They cannot be shown as they are;
// remoteFetch() passes the useful ones to resolveArcGisMagicKey().
QCoro::Task<QList<ArcGisSuggestion>> MapPlaceSearchService::fetchArcGisSuggestions(CancelToken cancelToken,
                                                                                   QString query, QString searchExtent,
                                                                                   double latitude, double longitude) {
  QPointer<OutsideHttpClient> client(m_client);
  OutsideRequestOptions options;
  options.query.add(QStringLiteral("text"), query);
  options.query.add(QStringLiteral("location"), shortestDecimal(longitude) + QLatin1Char(',') + shortestDecimal(latitude));
  options.query.add(QStringLiteral("searchExtent"), searchExtent);
  options.query.add(QStringLiteral("countryCode"), QStringLiteral("EG"));
  options.query.add(QStringLiteral("maxSuggestions"), 6);
  options.query.add(QStringLiteral("f"), QStringLiteral("json"));
  options.cancelToken = cancelToken;
  try {
    const HttpResponse response =
        co_await client->get(joinOutsideUrl(m_settings.arcGisBaseUrl, kArcGisSuggestPath), std::move(options));
    co_return parseArcGisSuggestions(response.data);
  } catch (...) {
    co_return QList<ArcGisSuggestion>{};
  }
}

// Exchanges a suggestion's key for full candidates at the same endpoint as
// fetchArcGisCandidates(). The suggestion's text serves as the title when a candidate brings
// neither a place name nor an address.
QCoro::Task<MapPlaceResultList> MapPlaceSearchService::resolveArcGisMagicKey(QString magicKey, CancelToken cancelToken,
                                                                             QString fallbackTitle, QString langCode) {
  QPointer<OutsideHttpClient> client(m_client);
  OutsideRequestOptions options;
  options.query.add(QStringLiteral("magicKey"), magicKey);
  options.query.add(QStringLiteral("outFields"), kArcGisOutFields);
  options.query.add(QStringLiteral("langCode"), langCode);
  options.query.add(QStringLiteral("forStorage"), QStringLiteral("false"));
  options.query.add(QStringLiteral("f"), QStringLiteral("json"));
  options.cancelToken = cancelToken;
  try {
    const HttpResponse response =
        co_await client->get(joinOutsideUrl(m_settings.arcGisBaseUrl, kArcGisCandidatesPath), std::move(options));
    co_return parseArcGisCandidates(response.data, fallbackTitle);
  } catch (...) {
    co_return MapPlaceResultList{};
  }
}

// The request names no country, so the 20 places asked for can include foreign ones, which
// parsePhotonFeatures() removes.
QCoro::Task<MapPlaceResultList> MapPlaceSearchService::fetchPhotonCandidates(CancelToken cancelToken, QString query,
                                                                             double latitude, double longitude) {
  QPointer<OutsideHttpClient> client(m_client);
  OutsideRequestOptions options;
  options.query.add(QStringLiteral("q"), query);
  options.query.add(QStringLiteral("lat"), shortestDecimal(latitude));
  options.query.add(QStringLiteral("lon"), shortestDecimal(longitude));
  options.query.add(QStringLiteral("location_bias_scale"), QStringLiteral("0.85"));
  options.query.add(QStringLiteral("limit"), 20);
  options.cancelToken = cancelToken;
  try {
    const HttpResponse response =
        co_await client->get(joinOutsideUrl(m_settings.photonBaseUrl, QStringLiteral("/api/")), std::move(options));
    co_return parsePhotonFeatures(response.data);
  } catch (...) {
    co_return MapPlaceResultList{};
  }
}

QCoro::Task<MapPlaceResultList> MapPlaceSearchService::fetchNominatimCandidates(CancelToken cancelToken,
                                                                                QString langCode, QString text,
                                                                                double latitude, double longitude) {
  QPointer<OutsideHttpClient> client(m_client);
  OutsideRequestOptions options;
  options.query.add(QStringLiteral("q"), text);
  options.query.add(QStringLiteral("format"), QStringLiteral("jsonv2"));
  options.query.add(QStringLiteral("addressdetails"), QStringLiteral("1"));
  options.query.add(QStringLiteral("countrycodes"), QStringLiteral("eg"));
  options.query.add(QStringLiteral("accept-language"), langCode);
  options.query.add(QStringLiteral("limit"), QStringLiteral("10"));
  options.query.add(QStringLiteral("viewbox"), viewBoxAround(latitude, longitude));
  // With bounded at 0 the view box is a preference and not a limit, so a match outside it can
  // still come back.
  options.query.add(QStringLiteral("bounded"), QStringLiteral("0"));
  options.cancelToken = cancelToken;
  try {
    const HttpResponse response =
        co_await client->get(joinOutsideUrl(m_settings.nominatimBaseUrl, QStringLiteral("/search")), std::move(options));
    co_return parseNominatimResults(response.data);
  } catch (...) {
    co_return MapPlaceResultList{};
  }
}

void MapPlaceSearchService::warmUp() {
  if (m_warmedUp) return;
  // Set before sending, so the request goes out once per service even if it fails or has not
  // finished.
  m_warmedUp = true;
  sendWarmUp();  // not awaited: the search must not wait for it
}

QCoro::Task<> MapPlaceSearchService::sendWarmUp() {
  QPointer<OutsideHttpClient> client(m_client);
  OutsideRequestOptions options;
  options.query.add(QStringLiteral("text"), QStringLiteral("مصر"));
  options.query.add(QStringLiteral("countryCode"), QStringLiteral("EG"));
  options.query.add(QStringLiteral("maxSuggestions"), 1);
  options.query.add(QStringLiteral("f"), QStringLiteral("json"));
  // The warm-up replaces the client's usual send and receive time-outs with its own. Its reply and
  // any error are dropped.
  options.sendTimeout = m_settings.warmUpTimeout;
  options.receiveTimeout = m_settings.warmUpTimeout;
  try {
    co_await client->get(joinOutsideUrl(m_settings.arcGisBaseUrl, kArcGisSuggestPath), std::move(options));
  } catch (...) {
  }
}

// Tries the sources from cheapest to dearest: the given coordinates, the catalogue, one ArcGIS
// request, then the default centre. It therefore always yields a point, and the network is used
// only for a named area the catalogue does not know.
QCoro::Task<MapPlaceCoordinate> MapPlaceSearchService::resolveAreaCenter(QString city, QString governorate,
                                                                         std::optional<double> latitude,
                                                                         std::optional<double> longitude) {
  // The pair 0, 0 counts as not set. A single zero is accepted, so 0 with 31.2 is returned as
  // given.
  if (latitude && longitude && std::isfinite(*latitude) && std::isfinite(*longitude) &&
      !(*latitude == 0.0 && *longitude == 0.0)) {
    co_return MapPlaceCoordinate{*latitude, *longitude};
  }
  if (const auto known = lookupCenter(city, governorate)) co_return *known;

  QStringList texts;
  const QString trimmedCity = city.trimmed();
  const QString trimmedGovernorate = governorate.trimmed();
  if (!trimmedCity.isEmpty()) texts.append(trimmedCity);
  // An equal governorate is left out, so "القاهرة" given for both is asked for once and not as
  // "القاهرة، القاهرة".
  if (!trimmedGovernorate.isEmpty() && trimmedGovernorate != trimmedCity) texts.append(trimmedGovernorate);
  if (texts.isEmpty()) co_return kDefaultPlaceCenter;

  // This lookup has no extent and no cancel token: it looks for an area anywhere in the country
  // and takes the first candidate. A failed request arrives as an empty list and leads to the
  // default centre.
  const MapPlaceResultList found =
      co_await fetchArcGisCandidates(QStringLiteral("ar"), 1, texts.join(kArabicComma), kDefaultPlaceCenter.latitude,
                                     kDefaultPlaceCenter.longitude, std::nullopt, std::nullopt);
  if (found.isEmpty()) co_return kDefaultPlaceCenter;
  co_return MapPlaceCoordinate{found.first().latitude, found.first().longitude};
}

// ---- Cache --------------------------------------------------------------------------------------

std::optional<MapPlaceResultList> MapPlaceSearchService::readCache(const QString& key) {
  for (qsizetype i = 0; i < m_cache.size(); ++i) {
    if (m_cache[i].first != key) continue;
    const qint64 age = clock().nowMs() - m_cache[i].second.storedAtMs;
    // An entry exactly as old as the lifetime still counts. An older one is removed when it is
    // looked up; there is no other clean-up by age. A hit does not move the entry, so reading it
    // does not delay its eviction.
    if (age <= std::chrono::duration_cast<std::chrono::milliseconds>(kCacheLifetime).count()) {
      return m_cache[i].second.results;
    }
    m_cache.removeAt(i);
    return std::nullopt;
  }
  return std::nullopt;
}

void MapPlaceSearchService::writeCache(const QString& key, MapPlaceResultList results) {
  const qint64 now = clock().nowMs();
  for (auto& slot : m_cache) {
    // A known key is overwritten in place with a fresh time but keeps its position in the list, so
    // it is still evicted by the order of first insertion.
    if (slot.first == key) {
      slot.second = CacheEntry{std::move(results), now};
      return;
    }
  }
  if (m_cache.size() >= kCacheCapacity) m_cache.removeFirst();
  m_cache.append({key, CacheEntry{std::move(results), now}});
}

// ---- Helpers ------------------------------------------------------------------------------------

QString MapPlaceSearchService::normalizeArabic(const QString& text) {
  // Brings spellings that people use interchangeably to one form, for comparison and not for
  // display: "  الإسكندرية   Mall " becomes "الاسكندريه mall". Text compared with the result, such
  // as the city words and the spelling table, must already be in this form.
  const QString lowered = text.trimmed().toLower();
  if (lowered.isEmpty()) return lowered;
  QString out;
  out.reserve(lowered.size());
  bool pendingBlank = false;
  for (const QChar c : lowered) {
    const char16_t u = c.unicode();
    // Vowel marks and the small alef are skipped, so vocalised and plain spellings compare equal.
    // A text made up of marks alone comes out empty.
    if ((u >= 0x064B && u <= 0x065F) || u == 0x0670) continue;
    if (c.isSpace()) {
      // A blank is only noted here and written when another character follows. Runs of blanks thus
      // shrink to one, and neither end of the result has any.
      pendingBlank = !out.isEmpty();
      continue;
    }
    if (pendingBlank) {
      out.append(QLatin1Char(' '));
      pendingBlank = false;
    }
    switch (u) {
      case 0x0623:  // أ
      case 0x0625:  // إ
      case 0x0622:  // آ
        out.append(QChar(0x0627));
        break;
      case 0x0649: out.append(QChar(0x064A)); break;  // ى -> ي
      case 0x0629: out.append(QChar(0x0647)); break;  // ة -> ه
      case 0x0624: out.append(QChar(0x0648)); break;  // ؤ -> و
      case 0x0626: out.append(QChar(0x064A)); break;  // ئ -> ي
      default: out.append(c);
    }
  }
  return out;
}

double MapPlaceSearchService::distanceBetweenMeters(double latitude1, double longitude1, double latitude2,
                                                    double longitude2) {
  constexpr double toRadians = std::numbers::pi / 180.0;
  const double dLat = (latitude2 - latitude1) * toRadians;
  const double dLng = (longitude2 - longitude1) * toRadians;
  // The haversine formula on a sphere: this term is 0 for equal points and 1 for opposite ones.
  // One degree of latitude comes out at about 111,195 m.
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(latitude1 * toRadians) * std::cos(latitude2 * toRadians) * std::sin(dLng / 2) *
                       std::sin(dLng / 2);
  const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
  return kEarthRadiusMeters * c;
}

// Works on copies whose distance is replaced by the one from the given point, leaving the input as
// it was. Without maxResults the whole list is returned.
MapPlaceResultList MapPlaceSearchService::sortNearestToFarthest(const MapPlaceResultList& results, double latitude,
                                                                double longitude, std::optional<int> maxResults) {
  MapPlaceResultList sorted;
  sorted.reserve(results.size());
  for (const MapPlaceResult& result : results) {
    sorted.append(result.copyWith(std::nullopt,
                                  distanceBetweenMeters(latitude, longitude, result.latitude, result.longitude)));
  }
  // Insertion sort: the 40 m score window makes the comparison intransitive, which std::sort
  // must never be given; the lists are short.
  for (qsizetype i = 1; i < sorted.size(); ++i) {
    MapPlaceResult current = sorted[i];
    qsizetype j = i;
    // The strict comparison leaves equal places in their incoming order. Only neighbours are
    // compared: a place at 80 m with score 95 moves ahead of one at 50 m with score 90, as the gap
    // is 30 m.
    while (j > 0 && compareByDistanceThenScore(sorted[j - 1], current) > 0) {
      sorted[j] = sorted[j - 1];
      --j;
    }
    sorted[j] = std::move(current);
  }
  // A negative limit is treated as 0 and gives an empty list. Cutting comes after the sort, so the
  // places at the far end are the ones lost.
  if (maxResults && *maxResults < sorted.size()) sorted.resize(std::max(0, *maxResults));
  return sorted;
}

// An unusable distance, negative or not finite, gives an empty text. Otherwise kilometres start at
// 1000 m and show one decimal below 20 km: 1540 gives "1.5 km" and 23,400 gives "23 km".
QString MapPlaceSearchService::formatDistance(double meters, bool arabic) {
  if (!std::isfinite(meters) || meters < 0) return {};
  if (meters >= 1000) {
    const double km = meters / 1000.0;
    QString number;
    if (km >= 20) {
      number = fixedDecimals(std::round(km), 0);
    } else {
      number = fixedDecimals(km, 1);
      // Removes a zero decimal, so 1000 m reads "1 km"; 19,960 m is rounded to "20.0" and reads
      // "20 km".
      if (number.endsWith(QLatin1String(".0"))) number.chop(2);
    }
    return number + (arabic ? QStringLiteral(" كم") : QStringLiteral(" km"));
  }
  double rounded = std::round(meters / 10.0) * 10.0;
  // Metres are rounded to tens, so 347 shows as 350. Below 5 m that would give 0, so whole metres
  // are used instead: 4 stays 4.
  if (rounded == 0) rounded = std::round(meters);
  return fixedDecimals(rounded, 0) + (arabic ? QStringLiteral(" م") : QStringLiteral(" m"));
}

// Compares each place with those already kept and either adds it, drops it or lets it replace its
// duplicate. Because the first of two equals normally stays, the order of the input matters. Both
// normalised lists must change whenever the kept list does, since they share its indexes.
MapPlaceResultList MapPlaceSearchService::mergeAndDeduplicate(const MapPlaceResultList& results, bool preferArabic) {
  MapPlaceResultList kept;
  QStringList keptTitles;     // normalised, in step with `kept`
  QStringList keptAddresses;  // normalised, in step with `kept`
  for (const MapPlaceResult& result : results) {
    const QString title = normalizeArabic(result.title);
    const QString address = normalizeArabic(result.fullAddress);
    qsizetype duplicateOf = -1;
    for (qsizetype i = 0; i < kept.size(); ++i) {
      const double distance =
          distanceBetweenMeters(result.latitude, result.longitude, kept[i].latitude, kept[i].longitude);
      const QString& other = keptTitles[i];
      // One title may contain the other, as "City Stars" and "City Stars Mall" do, but only if
      // both have at least four characters; otherwise a very short title would match many others.
      const bool titlesMatch = title == other || (title.size() >= 4 && other.size() >= 4 &&
                                                  (title.contains(other) || other.contains(title)));
      // Similar titles must be within 130 m, whereas an identical normalised full address allows
      // 300 m, as providers place the same address at somewhat different points.
      if ((distance <= 130 && titlesMatch) || (distance <= 300 && address == keptAddresses[i])) {
        duplicateOf = i;
        break;
      }
    }
    if (duplicateOf < 0) {
      kept.append(result);
      keptTitles.append(title);
      keptAddresses.append(address);
      continue;
    }
    const MapPlaceResult& existing = kept[duplicateOf];
    const bool newArabic = holdsArabic(result.fullAddress);
    const bool oldArabic = holdsArabic(existing.fullAddress);
    const bool betterLanguage = preferArabic && newArabic && !oldArabic;
    // The longer subtitle wins only when both addresses hold Arabic or neither does, and it must
    // be more than four characters longer: against 12 characters it takes at least 17. This keeps
    // a long Latin address from displacing an Arabic one.
    const bool richerSubtitle = newArabic == oldArabic && result.subtitle.size() > existing.subtitle.size() + 4;
    if (betterLanguage || richerSubtitle) {
      // The whole place is exchanged, coordinates, score and source included, but it keeps the
      // slot of the one it replaces.
      kept[duplicateOf] = result;
      keptTitles[duplicateOf] = title;
      keptAddresses[duplicateOf] = address;
    }
  }
  return kept;
}

QString MapPlaceSearchService::detectLangCode(const QString& query, bool preferArabic) {
  // Arabic letters in the query outweigh the preference; the preference decides only for a query
  // without them.
  if (holdsArabic(query)) return QStringLiteral("ar");
  return preferArabic ? QStringLiteral("ar") : QStringLiteral("en");
}

QString MapPlaceSearchService::cacheKeyFor(const QString& normalizedQuery, double refLat, double refLng,
                                           const QString& langCode) {
  // Multiplying by 25 makes cells of 0.04 degrees, about 4.4 km of latitude, so searches from
  // nearby points share an entry. The point 30.0444, 31.2357 gives 751.11 and 780.89, hence
  // "tanta|751,781|en".
  const auto cell = [](double degrees) { return QString::number(static_cast<qint64>(std::llround(degrees * 25))); };
  return normalizedQuery + QLatin1Char('|') + cell(refLat) + QLatin1Char(',') + cell(refLng) + QLatin1Char('|') +
         langCode;
}

QString MapPlaceSearchService::mapCategory(const QString& type) {
  const QString text = type.toLower();
  struct Rule {
    std::initializer_list<const char*> needles;
    const char* category;
  };
  // The order of the rules matters, because a needle may occur anywhere in the text and the first
  // hit decides. "highway bus_stop" matches "bus" and becomes transit before the street rule is
  // reached.
  static const Rule rules[] = {
      {{"university", "college", "school"}, "education"},
      {{"hospital", "clinic", "pharmacy"}, "medical"},
      {{"mall", "shop", "store", "market"}, "shopping"},
      {{"station", "bus", "railway", "airport"}, "transit"},
      {{"restaurant", "cafe", "coffee", "food"}, "food"},
      {{"street", "highway", "road"}, "street"},
      {{"city", "neighborhood", "locality", "district"}, "area"},
  };
  for (const Rule& rule : rules) {
    for (const char* needle : rule.needles) {
      if (text.contains(QLatin1String(needle))) return QString::fromLatin1(rule.category);
    }
  }
  return QStringLiteral("place");
}

// A plain rectangle with its edges included, not the real border, so places just across a land
// border can pass. NaN fails each comparison and is rejected.
bool MapPlaceSearchService::isInsideEgypt(double latitude, double longitude) {
  return latitude >= 21.8 && latitude <= 31.85 && longitude >= 24.5 && longitude <= 37.0;
}

QString MapPlaceSearchService::polishSegment(const QString& segment) {
  const QString trimmed = segment.trimmed();
  if (trimmed.isEmpty()) return trimmed;
  // The keys must be in normalizeArabic() form, since that is what they are looked up by; the
  // values are the spellings to display. The whole segment has to match, and an unknown one is
  // returned trimmed but otherwise as written.
  static const QHash<QString, QString> spellings{
      {QStringLiteral("القاهره"), QStringLiteral("القاهرة")},
      {QStringLiteral("الجيزه"), QStringLiteral("الجيزة")},
      {QStringLiteral("الاسكندريه"), QStringLiteral("الإسكندرية")},
      {QStringLiteral("الدقهليه"), QStringLiteral("الدقهلية")},
      {QStringLiteral("المنوفيه"), QStringLiteral("المنوفية")},
      {QStringLiteral("الغربيه"), QStringLiteral("الغربية")},
      {QStringLiteral("الشرقيه"), QStringLiteral("الشرقية")},
      {QStringLiteral("القليوبيه"), QStringLiteral("القليوبية")},
      {QStringLiteral("البحيره"), QStringLiteral("البحيرة")},
      {QStringLiteral("الاسماعيليه"), QStringLiteral("الإسماعيلية")},
      {QStringLiteral("المنصوره"), QStringLiteral("المنصورة")},
      {QStringLiteral("قسم اول المنصوره"), QStringLiteral("قسم أول المنصورة")},
      {QStringLiteral("قسم ثان المنصوره"), QStringLiteral("قسم ثان المنصورة")},
      {QStringLiteral("مدينه السادات"), QStringLiteral("مدينة السادات")},
  };
  return spellings.value(normalizeArabic(trimmed), trimmed);
}

namespace {

// Serves two uses. With a title it builds the line shown beneath it, so postal codes and a repeat
// of the title are dropped; with null it builds a full address and keeps them. Titled "City
// Stars", the segments "Nasr City", "11765", "Cairo", "cairo" and "Egypt" give "Nasr City، Cairo".
QString uniqueSegments(const QStringList& segments, const QString* title) {
  const QString normalizedTitle = title ? MapPlaceSearchService::normalizeArabic(*title) : QString();
  QSet<QString> seen;
  QStringList kept;
  for (const QString& segment : segments) {
    const QString polished = MapPlaceSearchService::polishSegment(segment);
    if (polished.isEmpty()) continue;
    if (title && isPostalCode(polished)) continue;
    const QString normalized = MapPlaceSearchService::normalizeArabic(polished);
    // The country is dropped only as a segment of its own, so the district "مصر الجديدة" stays.
    if (normalized.isEmpty() || normalized == QLatin1String("egypt") || normalized == QStringLiteral("مصر")) continue;
    if (title && normalized == normalizedTitle) continue;
    if (seen.contains(normalized)) continue;
    // Duplicates are recognised by the normalised form, while the polished spelling of the first
    // occurrence is what goes into the result.
    seen.insert(normalized);
    kept.append(polished);
  }
  return kept.join(kArabicComma);
}

}  // namespace

QString MapPlaceSearchService::cleanAddressSegments(const QStringList& segments, const QString& title) {
  return uniqueSegments(segments, &title);
}

QString MapPlaceSearchService::joinUniqueAddress(const QStringList& segments) {
  return uniqueSegments(segments, nullptr);
}

namespace {

QString fullAddressOf(const QString& title, const QString& subtitle) {
  QStringList segments{title};
  // The subtitle was joined with this same Arabic comma, so splitting at it recovers its segments.
  // An empty subtitle gives one empty piece, which is dropped later.
  segments.append(subtitle.split(kArabicComma));
  // This is empty when the title is just the country name and the subtitle adds nothing, which is
  // why the parsers fall back to another text.
  const QString joined = MapPlaceSearchService::joinUniqueAddress(segments);
  return joined;
}

}  // namespace

MapPlaceResultList MapPlaceSearchService::parseArcGisCandidates(const Json& body,
                                                                const std::optional<QString>& fallbackTitle) {
  // A candidate that cannot be used is skipped and the rest are still read; a body of the wrong
  // shape gives an empty list.
  MapPlaceResultList results;
  const Json* candidates = json::find(body, "candidates");
  if (!body.is_object() || !candidates || !candidates->is_array()) return results;
  for (const Json& candidate : *candidates) {
    if (!candidate.is_object()) continue;
    const Json* scoreValue = json::find(candidate, "score");
    if (scoreValue && !scoreValue->is_number()) continue;
    const double score = scoreValue ? scoreValue->get<double>() : 0.0;
    // A candidate without a score counts as 0 and is dropped here. Writing the test as a negated
    // comparison drops NaN as well.
    if (!(score >= 70)) continue;
    const Json* location = json::find(candidate, "location");
    const Json* y = location ? json::find(*location, "y") : nullptr;
    const Json* x = location ? json::find(*location, "x") : nullptr;
    if (!y || !x || !y->is_number() || !x->is_number()) continue;
    // In this reply y is the latitude and x the longitude.
    const double latitude = y->get<double>();
    const double longitude = x->get<double>();
    if (!isInsideEgypt(latitude, longitude)) continue;

    const Json* attributesValue = json::find(candidate, "attributes");
    const Json attributes = attributesValue && attributesValue->is_object() ? *attributesValue : Json::object();
    const QString address = readField(candidate, "address");
    const QString placeName = readField(attributes, "PlaceName");
    const QString placeAddress = readField(attributes, "Place_addr");
    const QString type = readField(attributes, "Type");
    const QString city = readField(attributes, "City");
    const QString region = readField(attributes, "Region");
    const QStringList parts = nonEmpty(splitAtCommas(address));

    // The title comes from the place name, else the first part of the address, else the caller's
    // fallback. "Tahrir Street, Cairo" without a place name gives the title "Tahrir Street" and
    // leaves "Cairo" for the address line.
    QString title = placeName;
    if (title.isEmpty()) {
      if (!parts.isEmpty()) {
        title = parts.first();
      } else if (fallbackTitle && !fallbackTitle->trimmed().isEmpty()) {
        title = fallbackTitle->trimmed();
      } else {
        title = address;
      }
    }
    if (title.isEmpty()) continue;

    QString addressLine = placeAddress;
    if (addressLine.isEmpty()) {
      // The first address part is left out because it stands for the place itself. An address with
      // a single part has nothing else to offer, so the city and region are used.
      addressLine = parts.size() > 1 ? parts.mid(1).join(kArabicComma) : nonEmpty({city, region}).join(kArabicComma);
    }
    QString subtitle = cleanAddressSegments(splitAtCommas(addressLine), title);
    // Cleaning can remove each segment, for example when the address line only repeats the title;
    // the region is then shown uncleaned.
    if (subtitle.isEmpty()) subtitle = region;
    QString fullAddress = fullAddressOf(title, subtitle);
    if (fullAddress.isEmpty()) fullAddress = title;

    MapPlaceResult result;
    result.title = title;
    result.subtitle = subtitle;
    result.fullAddress = fullAddress;
    result.latitude = latitude;
    result.longitude = longitude;
    result.category = mapCategory(type);
    result.score = score;
    result.source = QStringLiteral("arcgis");
    results.append(std::move(result));
  }
  return results;
}

QList<ArcGisSuggestion> MapPlaceSearchService::parseArcGisSuggestions(const Json& body) {
  QList<ArcGisSuggestion> suggestions;
  const Json* list = json::find(body, "suggestions");
  if (!body.is_object() || !list || !list->is_array()) return suggestions;
  for (const Json& entry : *list) {
    // A collection stands for a group of places, such as a chain, and not for one spot, so it is
    // left out.
    if (!entry.is_object() || json::readBoolExactTrue(entry, "isCollection")) continue;
    ArcGisSuggestion suggestion{readField(entry, "text"), readField(entry, "magicKey")};
    if (!suggestion.text.isEmpty() && !suggestion.magicKey.isEmpty()) suggestions.append(std::move(suggestion));
  }
  return suggestions;
}

MapPlaceResultList MapPlaceSearchService::parsePhotonFeatures(const Json& body) {
  MapPlaceResultList results;
  const Json* features = json::find(body, "features");
  if (!body.is_object() || !features || !features->is_array()) return results;
  for (const Json& feature : *features) {
    const Json* properties = json::find(feature, "properties");
    const Json* geometry = json::find(feature, "geometry");
    if (!properties || !properties->is_object() || !geometry || !geometry->is_object()) continue;

    // Either the country code or the country's name, in Arabic or English, is enough, so a feature
    // that lacks one of them is still accepted.
    const QString countryCode = readField(*properties, "countrycode").toUpper();
    const QString country = readField(*properties, "country");
    if (countryCode != QLatin1String("EG") && country != QStringLiteral("مصر") &&
        country.toLower() != QLatin1String("egypt")) {
      continue;
    }
    const Json* coordinates = json::find(*geometry, "coordinates");
    if (!coordinates || !coordinates->is_array() || coordinates->size() < 2 || !(*coordinates)[0].is_number() ||
        !(*coordinates)[1].is_number()) {
      continue;
    }
    // GeoJSON puts the longitude first. Swapping the two would place the result elsewhere without
    // any error.
    const double longitude = (*coordinates)[0].get<double>();
    const double latitude = (*coordinates)[1].get<double>();
    if (!isInsideEgypt(latitude, longitude)) continue;

    const QString name = readField(*properties, "name");
    const QString street = readField(*properties, "street");
    const QString locality = readField(*properties, "locality");
    const QString district = readField(*properties, "district");
    const QString city = readField(*properties, "city");
    const QString state = readField(*properties, "state");
    const QString osmKey = readField(*properties, "osm_key");
    const QString osmValue = readField(*properties, "osm_value");

    QString title = name;
    if (title.isEmpty()) title = street;
    if (title.isEmpty()) title = locality;
    if (title.isEmpty()) title = city;
    if (title.isEmpty()) continue;

    // The segments run from the smallest area to the largest, and the title is removed from them.
    // A place titled by its street therefore does not show the street again below.
    const QString subtitle = cleanAddressSegments({street, locality, district, city, state}, title);
    QString fullAddress = fullAddressOf(title, subtitle);
    if (fullAddress.isEmpty()) fullAddress = title;

    MapPlaceResult result;
    result.title = title;
    result.subtitle = subtitle;
    result.fullAddress = fullAddress;
    result.latitude = latitude;
    result.longitude = longitude;
    // The OSM key and value are joined so that mapCategory() can match either: "amenity pharmacy"
    // becomes medical.
    result.category = mapCategory(osmKey + QLatin1Char(' ') + osmValue);
    // A fixed score on the same scale as ArcGIS's own. It matters between places within 40 m of
    // each other: Photon goes ahead of an ArcGIS candidate scoring 90 and behind one scoring 98.
    result.score = 95;
    result.source = QStringLiteral("photon");
    results.append(std::move(result));
  }
  return results;
}

MapPlaceResultList MapPlaceSearchService::parseNominatimResults(const Json& body) {
  MapPlaceResultList results;
  // Here the body is the list itself, unlike the other two providers, which wrap theirs in an
  // object.
  if (!body.is_array()) return results;
  for (const Json& entry : body) {
    if (!entry.is_object()) continue;
    // Nominatim sends its coordinates as text, hence the reader that parses a number out of it. An
    // entry with either one missing is skipped.
    const std::optional<double> latitude = json::readOptionalDoubleFromText(entry, "lat");
    const std::optional<double> longitude = json::readOptionalDoubleFromText(entry, "lon");
    if (!latitude || !longitude || !isInsideEgypt(*latitude, *longitude)) continue;

    const Json* addressValue = json::find(entry, "address");
    const Json address = addressValue && addressValue->is_object() ? *addressValue : Json::object();
    const QString name = readField(entry, "name");
    const QString displayName = readField(entry, "display_name");
    const QString road = readField(address, "road");
    // The address uses different keys depending on the kind of settlement, so the first key that
    // holds a value stands for the neighbourhood, and likewise for the city below.
    const QString neighbourhood = readFirstPresent(address, {"neighbourhood", "suburb", "quarter"});
    const QString city = readFirstPresent(address, {"city", "town", "village", "county"});
    const QString state = readField(address, "state");
    QStringList parts = displayName.split(QLatin1Char(','));
    for (QString& part : parts) part = part.trimmed();
    parts = nonEmpty(parts);

    QString title = name;
    if (title.isEmpty()) title = road;
    if (title.isEmpty() && !parts.isEmpty()) title = parts.first();
    if (title.isEmpty()) continue;

    const QString subtitle = cleanAddressSegments({road, neighbourhood, city, state}, title);
    QString fullAddress = fullAddressOf(title, subtitle);
    if (fullAddress.isEmpty()) fullAddress = displayName;

    MapPlaceResult result;
    result.title = title;
    result.subtitle = subtitle;
    result.fullAddress = fullAddress;
    result.latitude = *latitude;
    result.longitude = *longitude;
    result.category = mapCategory(json::readText(entry, "category") + QLatin1Char(' ') + json::readText(entry, "type"));
    // Below Photon's fixed 95, so a Nominatim place gives way to a Photon one within the 40 m
    // window.
    result.score = 90;
    result.source = QStringLiteral("nominatim");
    results.append(std::move(result));
  }
  return results;
}

// Chooses the suggestions worth another request: those whose name does not yet appear among the
// gathered places. The order of the suggestions is kept.
QList<ArcGisSuggestion> MapPlaceSearchService::pickMissingSuggestions(const QList<ArcGisSuggestion>& suggestions,
                                                                      const MapPlaceResultList& pool) {
  QStringList known;
  for (const MapPlaceResult& result : pool) {
    const QString text = normalizeArabic(result.title + QLatin1Char(' ') + result.subtitle + QLatin1Char(' ') +
                                         result.fullAddress);
    if (!text.isEmpty()) known.append(text);
  }
  QList<ArcGisSuggestion> picked;
  for (const ArcGisSuggestion& suggestion : suggestions) {
    // Only the part before the first comma is compared, as the rest is address: "City Stars, Nasr
    // City, Cairo" becomes "city stars".
    const QString head = normalizeArabic(suggestion.text.section(QLatin1Char(','), 0, 0).trimmed());
    if (head.isEmpty()) continue;
    const bool covered = std::any_of(known.begin(), known.end(), [&head](const QString& text) {
      // Containment counts in both directions, so a known place covers a suggestion that merely
      // extends its text, as well as one whose name occurs in its title or address.
      return text.contains(head) || head.contains(text);
    });
    if (covered) continue;
    picked.append(suggestion);
    if (picked.size() >= kMaxPickedSuggestions) break;
  }
  return picked;
}

}  // namespace kivo
