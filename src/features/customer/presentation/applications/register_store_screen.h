#pragma once

#include "core/network/cancel_token.h"
#include "core/widgets/map/map_lat_lng.h"
#include "features/customer/domain/catalog_store_activity.h"
#include "features/customer/domain/governorate_item.h"
#include "features/customer/presentation/applications/application_form_screen.h"
#include "features/customer/presentation/applications/store_address_geocoder.h"

#include <chrono>
#include <vector>

class QPlainTextEdit;

namespace kivo {

class Geolocation;
class KivoButtonSpinner;

// Where the store form takes the store's position from.
struct StoreLocationDeps {
  Geolocation* geolocation = nullptr;  // Geolocation::instance() when null
  StoreGeocoderOptions geocoder;       // its clock also runs the map's tile fade
  // Opens the map sheet at a point; the store map picker when empty.
  std::function<QCoro::Task<std::optional<MapLatLng>>(QWidget* context, MapLatLng start)> pickOnMap;
};

// How long the device may take to give the store's position.
inline constexpr std::chrono::milliseconds kStorePositionTimeLimit{15'000};
// Where the map opens when no position was taken yet.
inline constexpr MapLatLng kStoreDefaultPoint{30.0444, 31.2357};

// The map sheet of the store form: the store's point on the light tiles, three quarters of the
// window high; none when it is cancelled or dismissed.
QCoro::Task<std::optional<MapLatLng>> pickStoreLocationOnMap(QWidget* context, MapLatLng start, TimeSource* time);

// The page on which a customer applies to open a store: store details with its activity,
// address (from the device position or a map point, filled by reverse geocoding) and payout,
// the documents, the terms, done.
class RegisterStoreScreen : public ApplicationFormScreen {
  Q_OBJECT
public:
  RegisterStoreScreen(ApplicationScreenDeps deps, StoreLocationDeps location, QWidget* parent = nullptr);
  ~RegisterStoreScreen() override;

  QCoro::Task<void> loadActivities();
  QCoro::Task<void> captureMyLocation();
  QCoro::Task<void> pickFromMap();
  void chooseActivity(const QString& key);

  bool isCapturing() const { return m_capturing; }
  bool activitiesFailed() const { return m_activitiesFailed; }
  std::optional<MapLatLng> position() const;
  QString locationLine() const { return m_locationLine; }
  ApplicationDropdown* activityDropdown() const { return m_activityDropdown; }
  ApplicationDropdown* governorateDropdown() const { return m_governorateDropdown; }
  ApplicationDropdown* cityDropdown() const { return m_cityDropdown; }
  QPushButton* useLocationButton() const { return m_useLocation; }
  QPushButton* pickOnMapButton() const { return m_pickOnMap; }

protected:
  QString pageTitle() const override;
  QString stepTitle(int step) const override;
  std::optional<StatusChoice> statusChoice(const std::optional<AppUser>& user) const override;
  ApplicationFieldErrors validateStep1() const override;
  QList<UploadSpec> uploads() const override;
  QCoro::Task<std::optional<QString>> send() override;
  SubmitErrorStyle submitErrorStyle() const override { return SubmitErrorStyle::everyMessage; }
  void renderStep1() override;
  void dependenciesChanged() override;

private:
  void renderAddress();
  void showPosition(MapLatLng point);
  QCoro::Task<void> reverseGeocodeIntoAddress(double latitude, double longitude);

  StoreLocationDeps m_location;
  CancelToken m_closing;  // ends a running reverse geocoding when the page goes
  std::vector<CatalogStoreActivity> m_activities;
  bool m_loadingActivities = false;
  bool m_activitiesFailed = false;
  std::optional<QString> m_activity;
  std::optional<double> m_latitude;
  std::optional<double> m_longitude;
  QString m_locationLine;
  bool m_capturing = false;

  QWidget* m_activityLoading = nullptr;
  QLabel* m_activityLoadingText = nullptr;
  QWidget* m_activityFailure = nullptr;
  QLabel* m_activityFailureText = nullptr;
  QPushButton* m_activityRetry = nullptr;
  ApplicationDropdown* m_activityDropdown = nullptr;
  QLabel* m_descriptionLabel = nullptr;
  QPlainTextEdit* m_description = nullptr;
  QPushButton* m_useLocation = nullptr;
  KivoButtonSpinner* m_useLocationSpinner = nullptr;
  QPushButton* m_pickOnMap = nullptr;
  QLabel* m_locationText = nullptr;
  ApplicationDropdown* m_governorateDropdown = nullptr;
  ApplicationDropdown* m_cityDropdown = nullptr;
};

}  // namespace kivo
