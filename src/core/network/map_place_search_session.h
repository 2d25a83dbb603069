#pragma once

#include "core/network/cancel_token.h"
#include "core/network/map_place_result.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kivo {

class MapPlaceSearchService;

// One search field's searches: each new search cancels the one before it, and only the newest
// search's lists reach resultsChanged, so a slow old answer never replaces a newer one.
class MapPlaceSearchSession : public QObject {
  Q_OBJECT
public:
  // `service` defaults to the shared instance.
  explicit MapPlaceSearchSession(MapPlaceSearchService* service = nullptr, QObject* parent = nullptr);
  ~MapPlaceSearchSession() override;  // cancels the running search

  void search(const QString& query, const QString& city, const QString& governorate, bool preferArabic, double refLat,
              double refLng);
  void cancel();
  bool isSearching() const { return m_searching; }

signals:
  void resultsChanged(const QList<kivo::MapPlaceResult>& results);
  // The newest search's stream closed.
  void searchFinished();

private:
  QPointer<MapPlaceSearchService> m_service;
  CancelToken m_token;
  quint64 m_generation = 0;
  bool m_searching = false;
};

}  // namespace kivo
