#pragma once

#include "core/widgets/map/map_lat_lng.h"

#include <QLocale>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace kivo {

class KivoMapView;
class TimeSource;

inline constexpr double kAddressMapPickerHeightShare = 0.72;

// What a map picker says and how much of the window it takes; the address form's wording by default.
struct MapPickerWording {
  QString englishHeading = QStringLiteral("Pick location on map");
  QString arabicHeading = QStringLiteral("حدد موقعك على الخريطة");
  QString englishHint = QStringLiteral("Tap the correct point, then confirm.");
  QString arabicHint = QStringLiteral("اضغط على موقعك الصحيح ثم أكد الاختيار.");
  double heightShare = kAddressMapPickerHeightShare;
  bool rotation = false;
};

// A map on which the customer taps the point of a new address; a red pin marks the chosen point,
// which starts at `center`.
class AddressMapPickerSheet : public QWidget {
  Q_OBJECT
public:
  static constexpr double kHeightShare = kAddressMapPickerHeightShare;
  static constexpr double kInitialZoom = 15;

  // Its texts and reading direction follow `locale`.
  AddressMapPickerSheet(MapLatLng center, TimeSource* time, const QLocale& locale, QWidget* parent = nullptr,
                        const MapPickerWording& wording = {});

  // Opens the picker in a bottom sheet over the window of `context`, in its language; completes
  // with the confirmed point, or none when it was cancelled or dismissed.
  static QCoro::Task<std::optional<MapLatLng>> show(QWidget* context, MapLatLng center, TimeSource* time = nullptr,
                                                    MapPickerWording wording = MapPickerWording());

  MapLatLng selectedPoint() const { return m_selected; }
  KivoMapView* map() const { return m_map; }
  void select(MapLatLng point);

signals:
  void confirmed(kivo::MapLatLng point);

private:
  MapLatLng m_selected;
  KivoMapView* m_map = nullptr;
  int m_pin = 0;
  QLabel* m_pointText = nullptr;
};

// "30.044400, 31.235700": the point as the address form and the picker show it.
QString addressPointText(const MapLatLng& point);

}  // namespace kivo
