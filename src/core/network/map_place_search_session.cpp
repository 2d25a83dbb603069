/*
 * Ties each place search to a generation number so late answers of older searches are dropped.
 * search() goes through cancel(), which cancels the running token and raises the number, then
 * hands both callbacks a check against the number it noted. runSearch() waits for the stream and
 * reports its end only while the session exists.
 */
#include "core/network/map_place_search_session.h"

#include "core/network/map_place_search_service.h"

namespace kivo {

namespace {

QCoro::Task<> runSearch(QCoro::Task<> stream, QPointer<MapPlaceSearchSession> session, std::function<void()> onClosed) {
  co_await std::move(stream);
  if (session) onClosed();
}

}  // namespace

MapPlaceSearchSession::MapPlaceSearchSession(MapPlaceSearchService* service, QObject* parent)
    : QObject(parent), m_service(service ? service : &MapPlaceSearchService::instance()) {}

MapPlaceSearchSession::~MapPlaceSearchSession() { m_token.cancel(); }

void MapPlaceSearchSession::cancel() {
  m_token.cancel();
  // The first search runs as 1 and the next raises this to 2, so a late list of the first is
  // dropped. A cancelled search thus emits no searchFinished().
  ++m_generation;
  m_searching = false;
}

void MapPlaceSearchSession::search(const QString& query, const QString& city, const QString& governorate,
                                   bool preferArabic, double refLat, double refLng) {
  cancel();
  if (!m_service) return;
  m_token = CancelToken();
  const quint64 generation = m_generation;
  m_searching = true;
  QPointer<MapPlaceSearchSession> self(this);
  auto isCurrent = [self, generation] { return self && self->m_generation == generation; };
  auto stream = m_service->searchPlacesStream(query, m_token, city, governorate, preferArabic, refLat, refLng,
                                              [self, isCurrent](const MapPlaceResultList& results) {
                                                if (isCurrent()) emit self->resultsChanged(results);
                                              });
  runSearch(std::move(stream), self, [self, isCurrent] {
    if (!isCurrent()) return;
    self->m_searching = false;
    emit self->searchFinished();
  });
}

}  // namespace kivo
