#pragma once

#include "core/network/cancel_token.h"
#include "core/network/map_place_result.h"
#include "core/widgets/map/map_lat_lng.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kivo {

class Geolocation;
class KivoMapView;
class KivoSpinner;
class KivoTimer;
class MapPlaceSearchService;
class MapTileLoader;
class RidePlaceResultsCard;
class TimeSource;

// What the map location picker hands back.
struct MapLocationResult {
  QString address;
  double latitude = 0;
  double longitude = 0;
  std::optional<QString> title;
  std::optional<QString> subtitle;
  std::optional<QString> category;

  bool operator==(const MapLocationResult&) const = default;
};

// What the picker starts from; all optional but the title.
struct MapLocationPickerInput {
  QString title;
  std::optional<MapLatLng> initialPoint;
  std::optional<MapLatLng> referencePoint;
  QString cityHint;
  QString governorateHint;
  QString initialQuery;
  std::optional<QString> initialAddress;
};

// The services the picker talks to; each left empty is the application's own.
struct MapLocationPickerServices {
  MapPlaceSearchService* search = nullptr;
  Geolocation* geolocation = nullptr;
  // Whether the device's location service is on; by default the geolocation's own answer.
  std::function<QCoro::Task<bool>()> locationServiceEnabled;
  TimeSource* time = nullptr;
  MapTileLoader* tileLoader = nullptr;
};

// A tall sheet in which the user sets a point on a map: a pin to drag or move by tapping, a
// search box with live results, the device position, the address of the pin and a building field.
class MapLocationPickerDialog : public QWidget {
  Q_OBJECT
public:
  static constexpr double kMinZoom = 4;
  static constexpr double kMaxZoom = 19;
  static constexpr double kZoomStep = 1.2;
  static constexpr double kFocusZoom = 16.5;

  MapLocationPickerDialog(MapLocationPickerInput input, bool arabic, MapLocationPickerServices services = {},
                          QWidget* parent = nullptr);
  ~MapLocationPickerDialog() override;

  // Opens the picker as a modal bottom sheet over the window of `context`, in the context's
  // language; the confirmed place, or none when the sheet was closed.
  static QCoro::Task<std::optional<MapLocationResult>> show(
      QWidget* context, MapLocationPickerInput input, MapLocationPickerServices services = MapLocationPickerServices());

  // ---- What the sheet shows (tests and tools read it) ---------------------------------------------
  bool isArabic() const { return m_arabic; }
  MapLatLng selectedPoint() const { return m_selectedPoint; }
  double zoom() const { return m_zoom; }
  QString addressText() const { return m_addressText; }
  bool isResolvingAddress() const { return m_isResolvingAddress; }
  bool isLocating() const { return m_isLocating; }
  bool isDraggingPin() const { return m_isDraggingPin; }
  bool isSearching() const { return m_isSearching; }
  bool showsResults() const { return m_showResults; }
  const QList<MapPlaceResult>& results() const { return m_results; }
  const std::optional<MapPlaceResult>& pickedSearchResult() const { return m_pickedSearchResult; }
  QString currentBuildingLabel() const;
  QString currentAddressLine() const;
  MapLocationResult currentResult() const;
  KivoMapView* mapView() const { return m_map; }
  QWidget* pinWidget() const { return m_pin; }

  // ---- What the user does ------------------------------------------------------------------------
  void tapMap(MapLatLng point);
  void selectSearchResult(const MapPlaceResult& result);
  void zoomBy(double delta);
  void centerOnPin();
  void locateViaGps(bool silent = false);
  void confirm();

signals:
  void confirmed(const kivo::MapLocationResult& result);
  void closeRequested();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class MapPickerPin;

  void buildLayout();
  void afterFirstFrame();
  void layoutMapOverlays();
  void moveCamera(MapLatLng center, double zoom);
  void setSelectedPoint(MapLatLng point);
  void moveToDevicePosition(MapLatLng point);
  void startAddressTimer(std::chrono::milliseconds delay);
  void resolveAddress();
  void onSearchQueryChanged(const QString& text);
  void triggerSearch(const QString& query, bool immediate);
  void runSearch(const QString& query);
  void cancelSearch();
  void clearSearch();
  void submitSearch();
  void refreshResultsCard();
  void refreshPanel();
  void refreshSearchAdornments();
  void setPinDragging(bool dragging);
  void dragPinTo(const QPoint& globalPosition);
  void endPinDrag();
  MapLatLng effectiveReferencePoint() const;
  QCoro::Task<> locate(bool silent);
  QCoro::Task<bool> serviceEnabled();
  void notify(const QString& message);

  MapLocationPickerInput m_input;
  bool m_arabic;
  MapLocationPickerServices m_services;
  TimeSource* m_time;

  MapLatLng m_selectedPoint;
  double m_zoom = 15;
  QString m_addressText;
  bool m_isResolvingAddress = false;
  bool m_isLocating = false;
  bool m_isDraggingPin = false;
  bool m_mapLaidOut = false;
  int m_resolveNumber = 0;
  std::unique_ptr<KivoTimer> m_addressTimer;
  std::unique_ptr<KivoTimer> m_searchTimer;
  QString m_pendingQuery;
  CancelToken m_searchToken;
  quint64 m_searchGeneration = 0;
  QList<MapPlaceResult> m_results;
  bool m_isSearching = false;
  bool m_showResults = false;
  std::optional<MapPlaceResult> m_pickedSearchResult;

  QLineEdit* m_searchField = nullptr;
  KivoSpinner* m_searchSpinner = nullptr;
  QToolButton* m_clearButton = nullptr;
  QWidget* m_mapArea = nullptr;
  KivoMapView* m_map = nullptr;
  QWidget* m_hintChip = nullptr;
  QWidget* m_controls = nullptr;
  QToolButton* m_locateButton = nullptr;
  KivoSpinner* m_locateSpinner = nullptr;
  RidePlaceResultsCard* m_resultsCard = nullptr;
  QWidget* m_pin = nullptr;
  int m_pinMarker = 0;
  KivoSpinner* m_addressSpinner = nullptr;
  QLabel* m_addressLabel = nullptr;
  QLineEdit* m_buildingField = nullptr;
  QPushButton* m_confirmButton = nullptr;
};

}  // namespace kivo
