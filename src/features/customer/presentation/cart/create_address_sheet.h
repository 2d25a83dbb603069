#pragma once

#include "core/network/reverse_geocoding.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/customer/domain/customer_address.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kivo {

class Geolocation;
class GlassCard;
class TimeSource;

// The outcome of one attempt to read the device's position.
enum class LocationFetchStatus { success, serviceDisabled, permissionDenied, permissionDeniedForever, failed };

// An attempt's outcome with the position it found; only a success carries one.
class LocateResult {
public:
  static LocateResult success(double latitude, double longitude) {
    return LocateResult(LocationFetchStatus::success, MapLatLng{latitude, longitude});
  }
  static const LocateResult& serviceDisabled();
  static const LocateResult& permissionDenied();
  static const LocateResult& permissionDeniedForever();
  static const LocateResult& failed();

  LocationFetchStatus status() const { return m_status; }
  const std::optional<MapLatLng>& position() const { return m_position; }
  bool operator==(const LocateResult&) const = default;

private:
  LocateResult(LocationFetchStatus status, std::optional<MapLatLng> position)
      : m_status(status), m_position(position) {}
  LocationFetchStatus m_status;
  std::optional<MapLatLng> m_position;
};

// How long the device may take to give its position.
inline constexpr std::chrono::milliseconds kAddressPositionTimeLimit{10'000};

// The device's position as a new address takes it: the location service must be on and the
// permission granted (asked once when denied); the position is asked for with high accuracy.
// Any failure on the way, a failing service or permission query too, ends as `failed`.
QCoro::Task<LocateResult> locateDeviceForAddress(Geolocation& geolocation,
                                                 std::chrono::milliseconds timeLimit = kAddressPositionTimeLimit);

// What the form hands over on Save: texts trimmed; label and line 2 may be empty.
struct AddressDraft {
  QString label;
  QString line1;
  QString line2;
  QString city;
  QString region;
  QString country;
  double latitude = 0;
  double longitude = 0;
  QString locationSource;  // "current_location" or "map"
  bool operator==(const AddressDraft&) const = default;
};

struct CreateAddressSheetDeps {
  std::function<QCoro::Task<LocateResult>()> onLocate;
  // Creates the address on the service; fails by throwing.
  std::function<QCoro::Task<CustomerAddress>(AddressDraft)> onSubmit;
  ReverseGeocodingLookup reverseLookup;  // ReverseGeocoding::lookup when empty
  TimeSource* time = nullptr;            // snack bars and the map's tile fade (system clock when null)
};

// The form for a new delivery address: label, two lines, city, region and country, and a
// position taken from the device or from a pin on a map. Both ways of taking a position fill the
// address from reverse geocoding; the customer can edit it afterwards. Save hands an AddressDraft
// to `onSubmit` and closes the sheet with the created address.
class CreateAddressSheet : public QWidget {
  Q_OBJECT
public:
  static constexpr double kDefaultLatitude = 30.3626;
  static constexpr double kDefaultLongitude = 30.4973;

  explicit CreateAddressSheet(CreateAddressSheetDeps deps, QWidget* parent = nullptr);
  ~CreateAddressSheet() override;

  // Opens the form in a full-height bottom sheet over the window of `context`, in its language;
  // completes with the created address, or none when the sheet was dismissed.
  static QCoro::Task<std::optional<CustomerAddress>> show(QWidget* context, CreateAddressSheetDeps deps);

  QCoro::Task<void> useLocation();
  QCoro::Task<void> pickFromMap();
  QCoro::Task<void> save();

  bool isSaving() const { return m_saving; }
  bool isLocating() const { return m_locating; }
  bool locationChosen() const { return m_locationChosen; }
  const std::optional<QString>& locationSource() const { return m_locationSource; }
  const std::optional<QString>& errorText() const { return m_error; }
  // The address text the preview card shows; empty when no card is shown.
  QString previewText() const;

  QSize sizeHint() const override;

signals:
  // The sheet closed with this address after a successful save.
  void created(const kivo::CustomerAddress& address);

protected:
  void changeEvent(QEvent* event) override;

private:
  QString text(const char* english, const char* arabic) const;
  void applyTexts();
  void applyCountryDefault();
  void applyResolvedAddress(const ResolvedAddress& address);
  void writeCoordinates(const MapLatLng& point, const QString& source);
  QCoro::Task<void> resolveChosenPoint(MapLatLng point);
  QCoro::Task<void> showLocationAlert(LocationFetchStatus status);
  void refresh();
  void refreshPreview();
  bool isOpen() const;

  CreateAddressSheetDeps m_deps;
  bool m_closed = false;
  bool m_saving = false;
  bool m_locating = false;
  bool m_locationChosen = false;
  std::optional<QString> m_locationSource;
  std::optional<QString> m_error;

  QLabel* m_heading = nullptr;
  struct Field {
    QLabel* caption = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* hint = nullptr;
  };
  Field m_label, m_line1, m_line2, m_city, m_region, m_country, m_latitude, m_longitude;
  QLabel* m_locationHint = nullptr;
  QPushButton* m_useLocationButton = nullptr;
  QPushButton* m_pickOnMapButton = nullptr;
  GlassCard* m_preview = nullptr;
  QLabel* m_previewHeading = nullptr;
  QLabel* m_previewText = nullptr;
  QLabel* m_errorLabel = nullptr;
  QPushButton* m_cancelButton = nullptr;
  QPushButton* m_saveButton = nullptr;
  QWidget* m_saveSpinner = nullptr;
  QWidget* m_body = nullptr;
};

}  // namespace kivo
