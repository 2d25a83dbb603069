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
#include "features/rides/data/saved_ride_places_data.h"
#include "features/rides/domain/ride_estimate.h"
#include "features/rides/domain/ride_service_status.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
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
class RidesRepository;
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
  // Opens an address in another application (the phone dialler, WhatsApp); the system's
  // launcher by default. True when it opened.
  std::function<QCoro::Task<bool>(QString)> launchUrl{};
  // The service's API base, against which the captain's photo addresses are resolved.
  QString apiBase{};
};

// A rebooking handed to the rides screen that a navigation builds (the route's extra value): the
// new screen fills its form from the ride as the one that asked would have.
struct RideRebookRequest {
  Json ride;
  bool reverse = false;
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
  // plain, the outcome tones, the primary colour and the deep orange of a changed captain.
  enum class SnackTone { plain, success, error, primary, deepOrange };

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
  const CustomerRidesDeps& deps() const { return m_deps; }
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
  // Leaves a completed ride shown on the active face for the booking form.
  void clearActiveRide();

  // ---- Changes and cancellation -------------------------------------------------------------
  bool isCancelling() const { return m_cancelling; }
  bool isConfirmingCaptain() const { return m_confirmingCaptain; }
  bool isChangingCaptain() const { return m_changingCaptain; }
  // What the cancel button asks before anything is sent.
  struct CancelPlan {
    bool limitReached = false;  // no cancellation left today: the limit dialog, nothing sent
    double fee = 15;            // the late cancellation fee of the service status (15 without one)
    bool warnArrival = false;   // the captain has arrived and cancelling costs the fee
    int remaining = 3;
  };
  CancelPlan cancelPlan() const;
  // Cancels the active ride once the customer confirmed: ends it on the screen and stops its
  // timers; a charged fee reloads the status.
  QCoro::Task<> cancelActiveRide();
  QCoro::Task<> handleChangeVehicle(std::int64_t rideId, QString vehicleType);
  QCoro::Task<> changeCaptainAction(std::int64_t rideId);
  QCoro::Task<> confirmCaptainAction(std::int64_t rideId);

  // ---- Rating -------------------------------------------------------------------------------
  bool isRatingPromptOpen() const { return m_ratingPromptOpen; }
  // Whether a rating sheet may open for `ride` now (an id other than 0, no sheet open, and
  // unless forced a ride not offered before); when it may, the ride counts as offered and the
  // sheet as open.
  bool claimRatingPrompt(const Json& ride, bool force);
  void releaseRatingPrompt();
  // Sends the rating: none when it went through (the ride awaiting rating is cleared and the
  // history reloaded), else the failure's text.
  QCoro::Task<std::optional<QString>> submitRating(std::int64_t rideId, int rating, std::optional<QString> comment);
  // The chosen compliments in the order chosen, joined by "، ", then " - " and the trimmed
  // comment; none when both are empty.
  static std::optional<QString> ratingComment(const QStringList& compliments, const QString& text);

  // ---- History ------------------------------------------------------------------------------
  const QList<Json>& rideHistory() const { return m_history; }
  bool isHistoryLoading() const { return m_historyLoading; }
  std::optional<QString> historyError() const { return m_historyError; }
  // One load at a time; a failure keeps the rides shown.
  QCoro::Task<> loadHistory();
  // The rides of a history reply: its "data", else "rides", else itself; a map gives its own
  // "data". Throws for a "data" inside a map that is neither a list nor absent.
  static QList<Json> historyRides(const Json& reply);
  // "Track Live": the ride on the active face, then fresh from the service.
  void trackRide(const Json& ride);
  // "Book a Ride Now": the booking tab.
  void openBookingTab();
  // Fills the booking form from a past ride, or from its reversed route; `navigate` goes to the
  // booking tab's location as well (a screen built by that navigation takes the same ride).
  void reorderTrip(const Json& ride, bool reverse, bool navigate = true);

  // ---- Saved places -------------------------------------------------------------------------
  const SavedRidePlacesData& savedPlaces() const { return m_savedPlaces; }
  // Which field a saved shortcut fills: 0 the first stop, -1 the pickup.
  int savedPlaceTarget() const { return m_savedPlaceTarget; }
  void setSavedPlaceTarget(int slot);
  // The form's place of the pickup (-1) or the first stop, when it has text and coordinates.
  std::optional<MapPlaceResult> currentPlaceFromSlot(int slot) const;
  QCoro::Task<> loadSavedPlaces();
  // Stores `place` under "home", "work", "club" or "university", or as a favourite for any other
  // kind (under `customTitle` when not blank), and shows what the store holds then.
  QCoro::Task<> saveShortcut(QString kind, MapPlaceResult place, std::optional<QString> customTitle);
  QCoro::Task<> removeFavorite(MapPlaceResult place);
  // A quick destination: the first stop, the fare at once, the position when the pickup lacks one.
  void applyQuickDestination(const MapPlaceResult& place, const QString& label);

  // ---- Scheduled rides ----------------------------------------------------------------------
  std::optional<std::int64_t> scheduledRideBeingCancelled() const { return m_cancellingScheduled; }
  // Cancels the scheduled ride `id` once the customer confirmed, then checks the active ride.
  QCoro::Task<> cancelScheduledRide(std::int64_t id);
  // "d/m at HH:MM" / "d/m • الساعة HH:MM" in local time, or the trimmed text that does not parse.
  static QString formatScheduledLabel(const Json& ride, bool arabic);

signals:
  void changed();
  // A rating sheet is wanted for `ride` (asked for after the next frame).
  void ratingPromptRequested(const kivo::Json& ride, bool force);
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
  void requestRatingPrompt(const Json& ride, bool force);
  // One call of the rides repository: its reply, or none with the failure it ended in.
  struct RideCall {
    std::optional<Json> reply;
    std::exception_ptr failure;
  };
  QCoro::Task<RideCall> callRides(std::function<QCoro::Task<Json>(RidesRepository&)> call);
  // A step of the captain panel: `busy` set while it runs, then the ride from the reply and a
  // snack bar with `doneText`, or `failurePrefix` and the failure.
  QCoro::Task<> runCaptainStep(bool* busy, std::function<QCoro::Task<Json>(RidesRepository&)> call, QString failurePrefix,
                               QString doneText, SnackTone doneTone);
  void refreshFromReply(const Json& reply);
  QCoro::Task<> applyChangeReply(Json reply);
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
  // Checks are numbered; a reply counts only when its check is newer than the one applied last
  // and started after the latest change of the ride made here (a booking or a cancellation).
  std::uint64_t m_checkGeneration = 0;
  std::uint64_t m_appliedCheck = 0;
  std::uint64_t m_rideChangedAtCheck = 0;
  // Rides cancelled here: never offered for rating.
  QSet<std::int64_t> m_cancelledHere;

  // Changes and cancellation.
  bool m_cancelling = false;
  bool m_confirmingCaptain = false;
  bool m_changingCaptain = false;
  std::optional<std::int64_t> m_cancellingScheduled;

  // Rating.
  bool m_ratingPromptOpen = false;
  QSet<std::int64_t> m_promptedForRating;

  // History.
  QList<Json> m_history;
  bool m_historyLoading = false;
  std::optional<QString> m_historyError;

  // Saved places.
  SavedRidePlacesData m_savedPlaces;
  int m_savedPlaceTarget = 0;
};

}  // namespace kivo
