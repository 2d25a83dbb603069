#pragma once

// The state and operations of the customer's rides screen, free of widgets: the service status
// and the face it decides, the places of a ride (typed and searched, picked on a map or a zone
// sheet, or the device's position), the fare shown at once from the tariff and then the
// service's estimate, promo codes, the ride request and the active ride followed every 4 s.
// The screen draws the state after every changed() and forwards its controls' events here.

#include "core/network/cancel_token.h"
#include "core/network/map_place_coordinate.h"
#include "core/network/map_place_result.h"
#include "core/network/reverse_geocoding.h"
#include "core/utils/json.h"
#include "features/auth/domain/app_user.h"
#include "features/rides/domain/ride_estimate.h"
#include "features/rides/domain/ride_service_status.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

class Geolocation;
class KivoHttpClient;
class KivoTimer;
class MapPlaceSearchService;
class ScreenNavigator;
class TimeSource;
struct MapLocationResult;
struct MapLocationPickerInput;

// The customer's chosen place, as the settings hold it.
struct RideCustomerArea {
  std::optional<QString> governorate;
  std::optional<QString> city;
  std::optional<QString> region;
  std::optional<double> lat;
  std::optional<double> lng;
};

// What the rides screen works over; every empty service is the application's own.
struct CustomerRidesDeps {
  KivoHttpClient* http = nullptr;
  std::function<RideCustomerArea()> area{};
  std::function<std::optional<AppUser>()> currentUser{};
  std::function<bool()> captainApproved{};  // CaptainState by default
  std::function<ScreenNavigator*()> navigator{};
  std::function<bool()> isArabic{};
  Geolocation* geolocation = nullptr;
  MapPlaceSearchService* placeSearch = nullptr;
  TimeSource* time = nullptr;
  ReverseGeocodingLookup reverseGeocode{};
  // The saved recent places and the write of one; the preferences store by default.
  std::function<QCoro::Task<QList<MapPlaceResult>>()> loadRecentPlaces{};
  std::function<QCoro::Task<>(MapPlaceResult)> saveRecentPlace{};
  // The ride service's availability flag shared with the customer shell.
  std::function<void(bool)> setServiceAvailable{};
};

// One destination of the ride; the last one is the final drop-off.
struct RideStopField {
  QString text;
  std::optional<double> lat;
  std::optional<double> lng;
  std::optional<QString> confirmedAddress;
  bool confirmed() const { return lat && lng; }
};

class CustomerRidesController : public QObject {
  Q_OBJECT
public:
  static constexpr auto kPlaceSearchDebounce = std::chrono::milliseconds(160);
  static constexpr auto kEstimateDebounce = std::chrono::milliseconds(450);
  static constexpr auto kActiveRidePoll = std::chrono::seconds(4);
  static constexpr auto kWaitingTick = std::chrono::seconds(1);
  static constexpr auto kCheckSnack = std::chrono::seconds(4);
  static constexpr double kCityRadiusMeters = 35000;
  static constexpr int kPickupTarget = -1;

  // The placeholder of an untouched pickup.
  static QString currentLocationPlaceholder();

  enum class Face { history, loading, failure, booking, active, paused };
  enum class StatusLoad { none, pending, failed, done };
  enum class SnackTone { plain, success, error };

  explicit CustomerRidesController(CustomerRidesDeps deps, QObject* parent = nullptr);
  ~CustomerRidesController() override;

  // The screen was created: warm the search, load the recent places and, on the next turn of
  // the event loop, detect the position silently and check for an active ride.
  void start();
  // The settings or the route changed: the status request, the pickup defaults and the area
  // centre (run once at start, again on every settings change).
  void refreshArea();
  // The route's "tab" query: "history" selects the history tab, anything else the booking tab.
  void setTabFromQuery(const std::optional<QString>& tab);

  // ---- Frame ------------------------------------------------------------------------------
  RideCustomerArea customerArea() const { return area(); }
  Face face() const;
  StatusLoad statusLoad() const { return m_statusLoad; }
  const std::optional<RideServiceStatus>& serviceStatus() const { return m_serviceStatus; }
  int selectedTab() const { return m_selectedTab; }
  // Starts a new status request (retry, the wallet's return).
  void reloadStatus();
  // The wallet balance of the quick bar and the wallet chip.
  double walletBalance() const;
  // Where the app bar's dashboard button leads, and whether it is the administration's.
  QString dashboardPath() const;
  bool dashboardIsAdmin() const;
  bool userIsCaptain() const;
  void openDashboard();
  void openTickets();
  void goToCaptainHome();
  void backToStore();
  // Pushes the wallet and, back from it, loads the status again and asks for an estimate.
  QCoro::Task<> openWalletScreen();
  std::optional<MapPlaceCoordinate> areaReferencePoint() const { return m_areaReference; }
  bool isAreaCentreLookupRunning() const { return m_areaCentreLookup; }

  // ---- Places -----------------------------------------------------------------------------
  QString pickupText() const { return m_pickupText; }
  std::optional<double> pickupLat() const { return m_pickupLat; }
  std::optional<double> pickupLng() const { return m_pickupLng; }
  std::optional<QString> confirmedPickupAddress() const { return m_confirmedPickup; }
  bool pickupConfirmed() const { return m_confirmedPickup && m_pickupLat && m_pickupLng; }
  bool pickupChosenByUser() const { return m_pickupChosenByUser; }
  const QList<RideStopField>& stops() const { return m_stops; }
  std::optional<int> searchTarget() const { return m_searchTarget; }
  const QList<MapPlaceResult>& searchResults() const { return m_searchResults; }
  bool isSearchBusy() const { return m_searchBusy; }
  const QList<MapPlaceResult>& recentPlaces() const { return m_recentPlaces; }
  bool isLocating() const { return m_locating; }

  MapPlaceCoordinate referencePointForTarget(int target) const;
  void onPickupTextChanged(const QString& text);
  void onDropoffTextChanged(int index, const QString& text);
  void openSearchPanelFor(int target);
  void onPlaceSubmitted(int target, const QString& text);
  void selectPlaceResult(int target, const MapPlaceResult& place);
  void closeSearchPanel(bool unfocus = false);
  void clearPickupField();
  void clearDropoffField(int index);
  void addDropoffStop();
  void removeDropoffStop(int index);
  void swapPickupAndDropoff();

  // What the results card under `target`'s field shows.
  struct PlaceCard {
    QList<MapPlaceResult> places;
    bool loading = false;
    bool showingRecent = true;
  };
  PlaceCard placeCardFor(int target) const;

  // The device's position into the pickup; `manual` for the user's own request.
  QCoro::Task<> detectCurrentLocation(bool manual = false);
  // The picker's starting point for the pickup or the stop at `destinationIndex`.
  MapLocationPickerInput mapPickerInput(bool isPickup, int destinationIndex) const;
  // The picked point into the field, saved as a recent place.
  void applyMapPick(bool isPickup, int destinationIndex, const MapLocationResult& result);

  // ---- Fare -------------------------------------------------------------------------------
  double tripDistanceKm() const { return m_tripDistance; }
  const QList<double>& legDistances() const { return m_legDistances; }
  const std::optional<RideEstimate>& fareEstimate() const { return m_estimate; }
  std::optional<QString> appliedPromoCode() const { return m_appliedPromo; }
  QString promoCodeText() const { return m_promoText; }
  bool isPromoApplying() const { return m_promoApplying; }
  int filledStopCount() const;

  void calculateRealDistance();
  void applyInstantLocalEstimate();
  QCoro::Task<> recalculateEstimate();
  void scheduleEstimateRecalculation();
  Json collectIntermediateWaypoints() const;
  void setPromoCodeText(const QString& text) { m_promoText = text; }
  QCoro::Task<> applyPromoCode();
  QCoro::Task<> clearPromoCode();

  // ---- Booking form -----------------------------------------------------------------------
  QString tripScope() const { return m_tripScope; }
  QString vehicleType() const { return m_vehicleType; }
  QString tripType() const { return m_tripType; }
  QString paymentMethod() const { return m_paymentMethod; }
  std::optional<QDateTime> scheduledTime() const { return m_scheduledTime; }
  bool otherPassenger() const { return m_otherPassenger; }
  QString passengerName() const { return m_passengerName; }
  QString passengerPhone() const { return m_passengerPhone; }
  QString customerNotes() const { return m_notes; }
  bool useRewardPoints() const { return m_useRewardPoints; }
  bool isRequestingRide() const { return m_requestingRide; }
  // The wallet figures of the form.
  double promoDiscount() const;
  double pointsDiscount() const;
  double netFare() const;
  double cashToCaptain() const;
  bool walletInsufficient() const;
  // The surge the banner shows, if any.
  std::optional<RideSurgeInfo> shownSurge() const;

  void setTripScope(const QString& scope);
  void setVehicleType(const QString& vehicleType);
  void setTripType(const QString& tripType);
  void setPaymentMethod(const QString& method);
  void setScheduledTime(std::optional<QDateTime> time);
  void setOtherPassenger(bool on);
  void setPassengerName(const QString& name) { m_passengerName = name; }
  void setPassengerPhone(const QString& phone) { m_passengerPhone = phone; }
  void setCustomerNotes(const QString& notes) { m_notes = notes.left(500); }
  void setUseRewardPoints(bool on);

  // The book button: the checks, the request and the hand-over to tracking.
  QCoro::Task<> handleBookRide();

  // ---- Active ride ------------------------------------------------------------------------
  const std::optional<Json>& activeRide() const { return m_activeRide; }
  const std::optional<Json>& rideAwaitingRating() const { return m_rideAwaitingRating; }
  const QList<Json>& scheduledRides() const { return m_scheduledRides; }
  int remainingCancellations() const { return m_remainingCancellations; }
  std::int64_t waitingSeconds() const { return m_waitingSeconds; }
  bool isPolling() const;
  bool isWaitingTickerRunning() const;

  QCoro::Task<> checkActiveRide();
  void startActiveRidePolling();
  void updateActiveRideState(const Json& ride);
  void startWaitingTicker();
  // "MM:SS" with as many minute digits as needed ("100:05"); a negative count is "00:00".
  static QString formatDuration(std::int64_t seconds);

signals:
  void changed();
  void snack(const QString& message, kivo::CustomerRidesController::SnackTone tone, std::chrono::milliseconds duration);
  void focusRequested(int target);
  void unfocusRequested();

private:
  RideCustomerArea area() const;
  bool arabic() const;
  TimeSource& clock() const;
  MapPlaceSearchService& placeSearch() const;
  Geolocation& geolocation() const;
  void notify() { emit changed(); }
  void showSnack(const QString& message, SnackTone tone = SnackTone::plain,
                 std::chrono::milliseconds duration = std::chrono::seconds(3));
  QCoro::Task<> loadStatus(std::uint64_t generation);
  QCoro::Task<> resolveAreaCentre(QString city, QString governorate, std::optional<double> lat, std::optional<double> lng);
  QCoro::Task<> loadRecentPlaces();
  QCoro::Task<> saveRecentPlace(MapPlaceResult place);
  QCoro::Task<> startPlaceSearch(int target, QString query);
  void cancelPlaceSearch();
  void stopTimer(std::unique_ptr<KivoTimer>& timer);
  void leaveActiveRide(const Json& ride, bool clear);
  QString fieldText(int target) const;
  std::optional<QString> fieldConfirmed(int target) const;
  void pickupDefaultsFromArea();

  CustomerRidesDeps m_deps;

  // Frame.
  std::uint64_t m_statusGeneration = 0;
  StatusLoad m_statusLoad = StatusLoad::none;
  int m_selectedTab = 0;
  std::optional<RideServiceStatus> m_serviceStatus;
  std::optional<MapPlaceCoordinate> m_areaReference;
  bool m_areaCentreLookup = false;

  // Places.
  QString m_pickupText;
  std::optional<double> m_pickupLat;
  std::optional<double> m_pickupLng;
  std::optional<QString> m_confirmedPickup;
  bool m_pickupChosenByUser = false;
  QList<RideStopField> m_stops{RideStopField()};
  std::optional<int> m_searchTarget;
  QList<MapPlaceResult> m_searchResults;
  QList<MapPlaceResult> m_recentPlaces;
  bool m_searchBusy = false;
  bool m_locating = false;
  std::unique_ptr<KivoTimer> m_searchDebounce;
  std::optional<CancelToken> m_searchToken;

  // Fare.
  QString m_tripScope = QStringLiteral("inside_city");
  QString m_vehicleType = QStringLiteral("private_car");
  QString m_tripType = QStringLiteral("one_way");
  double m_tripDistance = 5;
  QList<double> m_legDistances;
  std::optional<RideEstimate> m_estimate;
  std::uint64_t m_estimateGeneration = 0;
  std::unique_ptr<KivoTimer> m_estimateDebounce;
  QString m_promoText;
  std::optional<QString> m_appliedPromo;
  bool m_promoApplying = false;

  // Booking.
  QString m_notes;
  bool m_useRewardPoints = false;
  QString m_paymentMethod = QStringLiteral("cash");
  std::optional<QDateTime> m_scheduledTime;
  bool m_otherPassenger = false;
  QString m_passengerName;
  QString m_passengerPhone;
  bool m_requestingRide = false;

  // Active ride.
  std::optional<Json> m_activeRide;
  std::optional<Json> m_rideAwaitingRating;
  QList<Json> m_scheduledRides;
  int m_remainingCancellations = 3;
  std::int64_t m_waitingSeconds = 0;
  std::unique_ptr<KivoTimer> m_pollTimer;
  std::unique_ptr<KivoTimer> m_waitingTicker;
  // Checks are numbered; a reply counts only when its check is the newest one and started after
  // the latest change of the ride made here (a booking).
  std::uint64_t m_checkGeneration = 0;
  std::uint64_t m_rideChangedAtCheck = 0;
};

}  // namespace kivo
