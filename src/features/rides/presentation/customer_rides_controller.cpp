/*
 * Runs the customer's ride screen: it loads the service status, finds the pickup point, searches
 * for places and edits the route. Typing, picking on the map, choosing a result and swapping all
 * write the same pickup and stop fields, from which distances, a local fare and then the service's
 * fare are derived. Background work runs in detached coroutines that hold a QPointer and test it
 * after a wait before using members again. Newer status loads and searches overrule older ones by
 * a number or a cancel token. The view to show is computed from this state on request, not stored.
 */
#include "features/rides/presentation/customer_rides_controller.h"

#include "core/navigation/screen_navigator.h"
#include "core/network/map_place_search_service.h"
#include "core/platform/geolocation.h"
#include "core/utils/detached_task.h"
#include "core/utils/fixed_decimals.h"
#include "core/utils/time_source.h"
#include "features/rides/data/egypt_city_coordinates.h"
#include "features/rides/data/egypt_zones_catalog.h"
#include "features/rides/data/recent_ride_places_store.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"
#include "features/rides/presentation/widgets/map_location_picker.h"

#include <QMetaObject>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <cmath>

namespace kivo {

namespace {

// Absent and blank values both come back as nullopt, so callers need a single test.
std::optional<QString> ridesNonEmptyTrimmed(const std::optional<QString>& value) {
  if (!value) return std::nullopt;
  const QString trimmed = value->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

}  // namespace

QString CustomerRidesController::currentLocationPlaceholder() { return QStringLiteral("موقعي الحالي"); }

// The pickup starts as the placeholder, which later marks the field as untouched for
// pickupDefaultsFromArea.
CustomerRidesController::CustomerRidesController(CustomerRidesDeps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_pickupText(currentLocationPlaceholder()) {}

// The timers go first so that none can fire during destruction, and a running search is told to
// stop. Suspended coroutines are not waited for; they find their QPointer null when they resume.
CustomerRidesController::~CustomerRidesController() {
  m_pollTimer.reset();
  m_waitingTicker.reset();
  m_searchDebounce.reset();
  if (m_searchToken) m_searchToken->cancel();
  m_estimateDebounce.reset();
}

RideCustomerArea CustomerRidesController::area() const { return m_deps.area ? m_deps.area() : RideCustomerArea(); }

bool CustomerRidesController::arabic() const { return m_deps.isArabic && m_deps.isArabic(); }

// Timers and the current time come from the same source, so a substitute passed in m_deps governs
// both.
TimeSource& CustomerRidesController::clock() const { return m_deps.time ? *m_deps.time : TimeSource::system(); }

MapPlaceSearchService& CustomerRidesController::placeSearch() const {
  return m_deps.placeSearch ? *m_deps.placeSearch : MapPlaceSearchService::instance();
}

Geolocation& CustomerRidesController::geolocation() const {
  return m_deps.geolocation ? *m_deps.geolocation : Geolocation::instance();
}

void CustomerRidesController::showSnack(const QString& message, SnackTone tone, std::chrono::milliseconds duration) {
  emit snack(message, tone, duration);
}

// Accepts an empty pointer, so callers can stop a timer without knowing whether it was ever
// created.
void CustomerRidesController::stopTimer(std::unique_ptr<KivoTimer>& timer) {
  if (timer) timer->stop();
  timer.reset();
}

// ---- Frame -------------------------------------------------------------------------------------

void CustomerRidesController::start() {
  // The place lists start loading at once, while the position and the active ride wait for the
  // next turn of the event loop.
  placeSearch().warmUp();
  runDetached(loadRecentPlaces());
  runDetached(loadSavedPlaces());
  QPointer<CustomerRidesController> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        runDetached(self->detectCurrentLocation(false));
        // detectCurrentLocation runs up to its first wait inside the call above and notifies
        // listeners on the way, so the controller is tested again.
        if (self) runDetached(self->checkActiveRide());
      },
      Qt::QueuedConnection);
}

// Fills in only what is still missing, so it can be called whenever the area changes: the status
// is requested only if it never was, and a pickup point or reference already set is kept.
void CustomerRidesController::refreshArea() {
  const RideCustomerArea where = area();
  if (m_statusLoad == StatusLoad::none) reloadStatus();
  if (!m_pickupLat && where.lat && where.lng) {
    m_pickupLat = where.lat;
    m_pickupLng = where.lng;
  }
  // The reference comes from the area's own coordinates, then the city table, and only then an
  // asynchronous lookup. m_areaCentreLookup stops a second lookup from starting while one is
  // running.
  if (!m_areaReference && !m_areaCentreLookup) {
    if (where.lat && where.lng) {
      m_areaReference = MapPlaceCoordinate{*where.lat, *where.lng};
    } else if (const auto centre = EgyptCityCoordinates::lookup(where.city.value_or(QString()),
                                                                where.governorate.value_or(QString()))) {
      m_areaReference = *centre;
    } else {
      m_areaCentreLookup = true;
      runDetached(resolveAreaCentre(where.city.value_or(QString()), where.governorate.value_or(QString()), where.lat,
                                    where.lng));
    }
  }
  pickupDefaultsFromArea();
  notify();
}

// Puts the area's name into a pickup field that is blank or still shows the placeholder. Region
// "Maadi" with city and governorate both "Cairo" gives "Maadi، Cairo", as an equal governorate
// isn't repeated.
void CustomerRidesController::pickupDefaultsFromArea() {
  // A field the customer has emptied counts as chosen too and stays empty.
  if (m_pickupChosenByUser) return;
  const QString current = m_pickupText.trimmed();
  if (current != currentLocationPlaceholder() && !current.isEmpty()) return;
  const RideCustomerArea where = area();
  QStringList parts;
  const auto region = ridesNonEmptyTrimmed(where.region);
  const auto city = ridesNonEmptyTrimmed(where.city);
  const auto governorate = ridesNonEmptyTrimmed(where.governorate);
  if (region) parts << *region;
  if (city) parts << *city;
  if (governorate && governorate != city) parts << *governorate;
  if (!parts.isEmpty()) m_pickupText = parts.join(QStringLiteral("، "));
}

// The texts are taken by value because the coroutine outlives the caller's temporaries. If the
// lookup fails, the default centre becomes the reference, so the search for one ends either way.
QCoro::Task<> CustomerRidesController::resolveAreaCentre(QString city, QString governorate, std::optional<double> lat,
                                                         std::optional<double> lng) {
  QPointer<CustomerRidesController> self(this);
  MapPlaceCoordinate centre = kDefaultPlaceCenter;
  try {
    centre = co_await placeSearch().resolveAreaCenter(city, governorate, lat, lng);
  } catch (...) {
  }
  if (!self) co_return;
  m_areaReference = centre;
  m_areaCentreLookup = false;
  notify();
}

// Any value but "history", including none, means the booking tab. An unchanged tab returns early,
// so the history isn't loaded again.
void CustomerRidesController::setTabFromQuery(const std::optional<QString>& tab) {
  const int wanted = tab && *tab == QLatin1String("history") ? 1 : 0;
  if (wanted == m_selectedTab) return;
  m_selectedTab = wanted;
  notify();
  if (wanted == 1) runDetached(loadHistory());
}

// The state turns pending at once, which makes face() show loading, and the new number marks any
// request still out as replaced.
void CustomerRidesController::reloadStatus() {
  const std::uint64_t generation = ++m_statusGeneration;
  m_statusLoad = StatusLoad::pending;
  notify();
  runDetached(loadStatus(generation));
}

QCoro::Task<> CustomerRidesController::loadStatus(std::uint64_t generation) {
  QPointer<CustomerRidesController> self(this);
  const RideCustomerArea where = area();
  // Held in a local so that the availability can still be reported if the controller is gone when
  // the reply arrives.
  const auto setAvailable = m_deps.setServiceAvailable ? m_deps.setServiceAvailable
                                                       : std::function<void(bool)>(&RideModeState::setServiceAvailable);
  std::optional<RideServiceStatus> reply;
  try {
    // A missing connection is treated like a failed request: the catch below swallows it and the
    // empty reply leads to the failed state.
    if (!m_deps.http) throw std::runtime_error("No connection to the service");
    RidesRepository repository(*m_deps.http);
    reply = co_await repository.fetchServiceStatus(where.city, where.governorate);
  } catch (...) {
  }
  // Stands before the test of self because it uses only locals of this coroutine.
  if (reply) setAvailable(RideModeState::offersRides(*reply, where.city, where.governorate, where.region));
  if (!self) co_return;
  // After a failure the status from an earlier load is kept.
  if (reply) m_serviceStatus = reply;
  // A replaced request keeps what it learnt but decides nothing.
  if (generation != m_statusGeneration) {
    notify();
    co_return;
  }
  m_statusLoad = reply ? StatusLoad::done : StatusLoad::failed;
  notify();
  // Pricing arrives with the status, so a route entered earlier can now get its local fare,
  // followed by the service's.
  if (reply && reply->isEnabled && filledStopCount() > 0) {
    applyInstantLocalEstimate();
    co_await recalculateEstimate();
  }
}

// The order of the tests sets the priority: history shows whatever the status load did, and an
// active ride shows only where the service offers rides.
CustomerRidesController::Face CustomerRidesController::face() const {
  if (m_selectedTab == 1) return Face::history;
  if (m_statusLoad == StatusLoad::pending || m_statusLoad == StatusLoad::none) return Face::loading;
  if (m_statusLoad == StatusLoad::failed || !m_serviceStatus) return Face::failure;
  // The area is read anew on each call, so moving to another one can switch between booking and
  // paused without a reload.
  const RideCustomerArea where = area();
  if (RideModeState::offersRides(*m_serviceStatus, where.city, where.governorate, where.region)) {
    return m_activeRide ? Face::active : Face::booking;
  }
  return Face::paused;
}

// Without an estimate or a status the balance is 0, which walletInsufficient takes as not enough.
double CustomerRidesController::walletBalance() const {
  if (m_estimate) return m_estimate->userWalletBalance;
  if (m_serviceStatus) return m_serviceStatus->userWalletBalance;
  return 0;
}

bool CustomerRidesController::dashboardIsAdmin() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->isAdminPortalUser();
}

bool CustomerRidesController::userIsCaptain() const {
  const std::optional<AppUser> user = m_deps.currentUser ? m_deps.currentUser() : std::nullopt;
  return user && user->isCaptain();
}

// Admin access is tested first, so an admin who is also a captain goes to the admin home. Either
// the captain role or an approved application opens the captain home.
QString CustomerRidesController::dashboardPath() const {
  if (dashboardIsAdmin()) return QStringLiteral("/admin/home");
  const bool approved = m_deps.captainApproved ? m_deps.captainApproved() : CaptainState::instance().isCaptainApproved();
  if (userIsCaptain() || approved) return QStringLiteral("/captain/home");
  return QStringLiteral("/customer/register-captain");
}

// Both the supplier and the navigator it returns may be null, in which case nothing happens.
void CustomerRidesController::openDashboard() {
  if (ScreenNavigator* nav = m_deps.navigator ? m_deps.navigator() : nullptr) nav->push(dashboardPath());
}

void CustomerRidesController::openTickets() {
  if (ScreenNavigator* nav = m_deps.navigator ? m_deps.navigator() : nullptr) nav->push(QStringLiteral("/customer/tickets"));
}

void CustomerRidesController::goToCaptainHome() {
  if (ScreenNavigator* nav = m_deps.navigator ? m_deps.navigator() : nullptr) nav->go(QStringLiteral("/captain/home"));
}

void CustomerRidesController::backToStore() {
  RideModeState::disableRideMode(m_deps.navigator ? m_deps.navigator() : nullptr);
}

QCoro::Task<> CustomerRidesController::openWalletScreen() {
  QPointer<CustomerRidesController> self(this);
  ScreenNavigator* nav = m_deps.navigator ? m_deps.navigator() : nullptr;
  if (!nav) co_return;
  // The coroutine waits on this future for the wallet screen's result. walletBalance reads the
  // estimate and the status, so both are fetched again afterwards.
  QFuture<QVariant> closed = nav->push(QStringLiteral("/customer/wallet"));
  co_await closed;
  if (!self) co_return;
  reloadStatus();
  co_await recalculateEstimate();
}

// ---- Places ------------------------------------------------------------------------------------

QCoro::Task<> CustomerRidesController::loadRecentPlaces() {
  // A failed load leaves the local list empty, and that empty list then replaces the one on show.
  QPointer<CustomerRidesController> self(this);
  QList<MapPlaceResult> places;
  try {
    if (m_deps.loadRecentPlaces) {
      places = co_await m_deps.loadRecentPlaces();
    } else {
      places = co_await RecentRidePlacesStore::load();
    }
  } catch (...) {
  }
  if (!self) co_return;
  m_recentPlaces = places;
  notify();
}

// The place is taken by value, since the caller's may be gone before the save ends. The list is
// read back even after a failed save.
QCoro::Task<> CustomerRidesController::saveRecentPlace(MapPlaceResult place) {
  QPointer<CustomerRidesController> self(this);
  try {
    if (m_deps.saveRecentPlace) {
      co_await m_deps.saveRecentPlace(place);
    } else {
      co_await RecentRidePlacesStore::savePlace(place);
    }
  } catch (...) {
  }
  if (!self) co_return;
  co_await loadRecentPlaces();
}

// Gives the point that a field's places are ranked around: the stop before it if its position is
// known, then the pickup, the area, the reference found earlier, the city table and finally the
// default.
MapPlaceCoordinate CustomerRidesController::referencePointForTarget(int target) const {
  // The size test keeps target - 1 inside the list and also allows a target one past its end: with
  // two stops, target 2 reads stop 1.
  if (target > 0 && m_stops.size() >= target) {
    const RideStopField& before = m_stops[target - 1];
    if (before.lat && before.lng) return MapPlaceCoordinate{*before.lat, *before.lng};
  }
  if (m_pickupLat && m_pickupLng) return MapPlaceCoordinate{*m_pickupLat, *m_pickupLng};
  const RideCustomerArea where = area();
  if (where.lat && where.lng) return MapPlaceCoordinate{*where.lat, *where.lng};
  if (m_areaReference) return *m_areaReference;
  if (const auto centre = EgyptCityCoordinates::lookup(where.city.value_or(QString()), where.governorate.value_or(QString()))) {
    return *centre;
  }
  return kDefaultPlaceCenter;
}

QString CustomerRidesController::fieldText(int target) const {
  if (target == kPickupTarget) return m_pickupText;
  if (target >= 0 && target < m_stops.size()) return m_stops[target].text;
  return QString();
}

// An index outside the list gives nothing, just as for a field that was never confirmed.
std::optional<QString> CustomerRidesController::fieldConfirmed(int target) const {
  if (target == kPickupTarget) return m_confirmedPickup;
  if (target >= 0 && target < m_stops.size()) return m_stops[target].confirmedAddress;
  return std::nullopt;
}

// Ends both stages of a search, the waiting debounce and the running stream. The busy flag and the
// results are left to the caller.
void CustomerRidesController::cancelPlaceSearch() {
  stopTimer(m_searchDebounce);
  if (m_searchToken) m_searchToken->cancel();
  m_searchToken.reset();
}

// Handles each keystroke in the pickup field. Text that departs from the confirmed address voids
// its coordinates, because the fare would otherwise be worked out for the old place.
void CustomerRidesController::onPickupTextChanged(const QString& text) {
  // From here on the area's defaults and the automatic detection leave the pickup text alone.
  m_pickupChosenByUser = true;
  m_pickupText = text;
  // The second test covers blank text without a confirmed address, where the first would compare
  // two empty strings and find them equal.
  if (text.trimmed() != m_confirmedPickup.value_or(QString()) || !m_confirmedPickup) {
    const bool hadPoint = m_pickupLat || m_pickupLng || m_confirmedPickup;
    m_pickupLat.reset();
    m_pickupLng.reset();
    m_confirmedPickup.reset();
    if (hadPoint) calculateRealDistance();
  }
  // The placeholder's own words start no search.
  const QString trimmed = text.trimmed();
  cancelPlaceSearch();
  m_searchTarget = kPickupTarget;
  // Two characters are the least that starts a search. The busy flag is set before the debounce
  // ends, so the card shows loading during the pause too.
  if (trimmed.size() >= 2) {
    m_searchBusy = true;
    QPointer<CustomerRidesController> self(this);
    m_searchDebounce = clock().createTimer(false, [self, trimmed] {
      if (self) runDetached(self->startPlaceSearch(kPickupTarget, trimmed));
    });
    m_searchDebounce->start(kPlaceSearchDebounce);
  } else {
    m_searchBusy = false;
    m_searchResults.clear();
  }
  notify();
  // This runs for each keystroke, so the request is delayed rather than sent directly.
  scheduleEstimateRecalculation();
}

// Does for a stop what onPickupTextChanged does for the pickup; an index outside the list is
// ignored.
void CustomerRidesController::onDropoffTextChanged(int index, const QString& text) {
  if (index < 0 || index >= m_stops.size()) return;
  RideStopField& stop = m_stops[index];
  stop.text = text;
  // The confirmed address is compared with trimmed text, so added spaces at the ends don't cost
  // the stop its coordinates.
  if (!stop.confirmedAddress || text.trimmed() != *stop.confirmedAddress) {
    const bool hadPoint = stop.lat || stop.lng || stop.confirmedAddress;
    stop.lat.reset();
    stop.lng.reset();
    stop.confirmedAddress.reset();
    if (hadPoint) calculateRealDistance();
  }
  const QString trimmed = text.trimmed();
  cancelPlaceSearch();
  m_searchTarget = index;
  if (trimmed.size() >= 2) {
    m_searchBusy = true;
    QPointer<CustomerRidesController> self(this);
    m_searchDebounce = clock().createTimer(false, [self, index, trimmed] {
      if (self) runDetached(self->startPlaceSearch(index, trimmed));
    });
    m_searchDebounce->start(kPlaceSearchDebounce);
  } else {
    m_searchBusy = false;
    m_searchResults.clear();
  }
  notify();
  scheduleEstimateRecalculation();
}

// Opens the panel on a field. Text that is short or already confirmed needs no search and clears
// the old results, which leaves the recent places to be shown.
void CustomerRidesController::openSearchPanelFor(int target) {
  const QString text = fieldText(target).trimmed();
  const std::optional<QString> confirmed = fieldConfirmed(target);
  const bool isConfirmed = confirmed && text == *confirmed;
  m_searchTarget = target;
  if (text.size() < 2 || isConfirmed) {
    m_searchBusy = false;
    m_searchResults.clear();
  }
  notify();
  // Only stop indexes, 0 and up, start a search on opening, and it starts without a debounce
  // because nobody is typing.
  if (target >= 0 && text.size() >= 2 && !isConfirmed) {
    // Without this the waiting timer would search for the same text a second time.
    stopTimer(m_searchDebounce);
    m_searchBusy = true;
    notify();
    runDetached(startPlaceSearch(target, text));
  }
}

// Runs one search at a time: starting it cancels the one before, and results reach the panel
// through onResults while the stream is still going.
QCoro::Task<> CustomerRidesController::startPlaceSearch(int target, QString query) {
  QPointer<CustomerRidesController> self(this);
  if (m_searchToken) m_searchToken->cancel();
  CancelToken token;
  // The member and the captured token have to share their state, because cancelling through
  // m_searchToken must be seen by stillWanted.
  m_searchToken = token;
  const RideCustomerArea where = area();
  const MapPlaceCoordinate reference = referencePointForTarget(target);
  // Results are dropped when the controller is gone, a newer search has replaced this one, or the
  // panel has moved to another field. self is tested first because the last test reads through it.
  const auto stillWanted = [self, token, target] {
    return self && !token.isCancelled() && self->m_searchTarget == target;
  };
  std::function<void(const MapPlaceResultList&)> onResults = [self, stillWanted](const MapPlaceResultList& results) {
    if (!stillWanted()) return;
    self->m_searchResults = results;
    self->notify();
  };
  try {
    QCoro::Task<> stream = placeSearch().searchPlacesStream(query, token, where.city.value_or(QString()),
                                                            where.governorate.value_or(QString()), arabic(),
                                                            reference.latitude, reference.longitude, onResults);
    co_await std::move(stream);
  } catch (...) {
  }
  // Reached after a failed stream as well, so the busy flag goes off while results already
  // received stay. A replaced search leaves the flag to its successor.
  if (!stillWanted()) co_return;
  m_searchBusy = false;
  notify();
}

// Confirming the text takes the first result if this field has any, and otherwise searches at once
// without the debounce.
void CustomerRidesController::onPlaceSubmitted(int target, const QString& text) {
  const QString trimmed = text.trimmed();
  if (m_searchTarget == target && !m_searchResults.isEmpty()) {
    // Copied because selectPlaceResult clears m_searchResults while still using the place it was
    // given by reference.
    const MapPlaceResult first = m_searchResults.front();
    selectPlaceResult(target, first);
    return;
  }
  if (trimmed.size() < 2) return;
  stopTimer(m_searchDebounce);
  m_searchTarget = target;
  m_searchBusy = true;
  notify();
  runDetached(startPlaceSearch(target, trimmed));
}

// Decides between search results and recent places. A field counts as searching when it has at
// least two characters that differ from its confirmed address.
CustomerRidesController::PlaceCard CustomerRidesController::placeCardFor(int target) const {
  PlaceCard card;
  const QString text = fieldText(target).trimmed();
  const std::optional<QString> confirmed = fieldConfirmed(target);
  // Pickup text that the controller filled in itself is no search, so its card shows the recent
  // places.
  const bool searching = text.size() >= 2 && (!confirmed || text != *confirmed) &&
                         (target != kPickupTarget || m_pickupChosenByUser);
  if (searching) {
    card.places = m_searchResults;
    card.loading = m_searchBusy;
    card.showingRecent = false;
    return card;
  }
  const MapPlaceCoordinate reference = referencePointForTarget(target);
  card.places = MapPlaceSearchService::sortNearestToFarthest(m_recentPlaces, reference.latitude, reference.longitude);
  return card;
}

void CustomerRidesController::selectPlaceResult(int target, const MapPlaceResult& place) {
  cancelPlaceSearch();
  // The route is priced directly at the end of this method, so an estimate still waiting from
  // typing would be a repeat.
  stopTimer(m_estimateDebounce);
  if (target == kPickupTarget) {
    m_pickupChosenByUser = true;
    m_pickupText = place.fullAddress;
    // Text and confirmed address get the same value, which is how later comparisons recognise a
    // settled field.
    m_confirmedPickup = place.fullAddress;
    m_pickupLat = place.latitude;
    m_pickupLng = place.longitude;
  } else if (target >= 0 && target < m_stops.size()) {
    RideStopField& stop = m_stops[target];
    stop.text = place.fullAddress;
    stop.confirmedAddress = place.fullAddress;
    stop.lat = place.latitude;
    stop.lng = place.longitude;
  }
  m_searchTarget.reset();
  m_searchBusy = false;
  m_searchResults.clear();
  notify();
  emit unfocusRequested();
  runDetached(saveRecentPlace(place));
  // The distance comes first because both estimates read it. The local fare then shows at once,
  // and the service's replaces it when it arrives.
  calculateRealDistance();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

// The search is cancelled before its target goes. With unfocus false the text field keeps the
// focus.
void CustomerRidesController::closeSearchPanel(bool unfocus) {
  cancelPlaceSearch();
  if (unfocus) emit unfocusRequested();
  m_searchTarget.reset();
  m_searchBusy = false;
  m_searchResults.clear();
  notify();
}

void CustomerRidesController::clearPickupField() {
  // An emptied field counts as the customer's choice, so it isn't filled again by the automatic
  // detection.
  m_pickupChosenByUser = true;
  m_pickupText.clear();
  m_pickupLat.reset();
  m_pickupLng.reset();
  m_confirmedPickup.reset();
  m_searchTarget = kPickupTarget;
  m_searchBusy = false;
  m_searchResults.clear();
  notify();
  emit focusRequested(kPickupTarget);
  scheduleEstimateRecalculation();
}

// Empties the stop but keeps it in the list, so the other stops keep their indexes; the fare
// passes over it because its text is blank.
void CustomerRidesController::clearDropoffField(int index) {
  if (index < 0 || index >= m_stops.size()) return;
  RideStopField& stop = m_stops[index];
  stop.text.clear();
  stop.lat.reset();
  stop.lng.reset();
  stop.confirmedAddress.reset();
  m_searchTarget = index;
  m_searchBusy = false;
  m_searchResults.clear();
  notify();
  emit focusRequested(index);
  calculateRealDistance();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

// The new stop is blank and isn't counted until it has text, although the trip type changes to
// multi_stop right away.
void CustomerRidesController::addDropoffStop() {
  m_stops.append(RideStopField());
  m_tripType = QStringLiteral("multi_stop");
  notify();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

void CustomerRidesController::removeDropoffStop(int index) {
  // The last remaining stop can't be removed, so the form keeps a destination field.
  if (m_stops.size() <= 1 || index < 0 || index >= m_stops.size()) return;
  m_stops.removeAt(index);
  // An open panel stays with its field: if it is on stop 3 and stop 1 is removed, the target
  // becomes 2. If its own stop goes, it closes.
  if (m_searchTarget && *m_searchTarget == index) {
    m_searchTarget.reset();
    m_searchResults.clear();
  } else if (m_searchTarget && *m_searchTarget > index) {
    m_searchTarget = *m_searchTarget - 1;
  }
  // Set before the distance is measured, because calculateRealDistance may change the scope of a
  // one-way trip.
  if (m_stops.size() == 1 && m_tripType == QLatin1String("multi_stop")) m_tripType = QStringLiteral("one_way");
  calculateRealDistance();
  notify();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

// Reverses the whole route, not just its ends: pickup P with stops A, B, C becomes pickup C with
// stops B, A, P. Coordinates and confirmed addresses move along with their texts.
void CustomerRidesController::swapPickupAndDropoff() {
  bool allEmpty = m_pickupText.trimmed().isEmpty();
  for (const RideStopField& stop : m_stops) allEmpty = allEmpty && stop.text.trimmed().isEmpty();
  if (allEmpty) return;
  // Closed first, because the panel's index would name a different place after the swap.
  closeSearchPanel(true);
  RideStopField oldPickup{m_pickupText.trimmed(), m_pickupLat, m_pickupLng, m_confirmedPickup};
  QList<RideStopField> old = m_stops;
  for (RideStopField& stop : old) stop.text = stop.text.trimmed();
  // Needs at least one stop in the list, which removeDropoffStop preserves.
  const RideStopField last = old.back();
  m_pickupChosenByUser = true;
  m_pickupText = last.text;
  m_pickupLat = last.lat;
  m_pickupLng = last.lng;
  m_confirmedPickup = last.confirmedAddress;
  m_stops.clear();
  // The last stop has become the pickup, so the walk starts at the one before it. With a single
  // stop i starts at -1 and the loop is skipped, which works because qsizetype is signed.
  for (qsizetype i = old.size() - 2; i >= 0; --i) m_stops.append(old[i]);
  m_stops.append(oldPickup);
  if (m_stops.size() > 1) m_tripType = QStringLiteral("multi_stop");
  notify();
  calculateRealDistance();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
  showSnack(arabic() ? QStringLiteral("تم عكس مسار الرحلة (نقطة البداية ⇄ الوجهة) 🔁")
                     : QStringLiteral("Route direction swapped 🔁"));
}

// ---- Position and picking ----------------------------------------------------------------------

QCoro::Task<> CustomerRidesController::detectCurrentLocation(bool manual) {
  // One detection runs at a time, and a second request returns without effect. The automatic run
  // gives way to whatever the customer has entered, while a manual one overwrites it.
  if (m_locating) co_return;
  QPointer<CustomerRidesController> self(this);
  if (manual) closeSearchPanel(true);
  m_locating = true;
  notify();
  Geolocation& geo = geolocation();
  // Only a detection the customer asked for reports its problems; the automatic one fails
  // silently.
  const auto snackIfManual = [self, manual](const QString& message) {
    if (manual && self) self->showSnack(message, SnackTone::error, kCheckSnack);
  };
  // The exceptions thrown inside serve as jumps to the common end, where m_locating is cleared;
  // their texts are not shown. Direct returns are for a controller that is gone.
  try {
    const bool serviceOn = co_await geo.isLocationServiceEnabled();
    if (!self) co_return;
    if (!serviceOn) {
      snackIfManual(QStringLiteral("يرجى تفعيل خدمة الموقع GPS أولاً"));
      throw std::runtime_error("location service off");
    }
    LocationPermission permission = co_await geo.checkPermission();
    if (!self) co_return;
    // A plain denial can be asked about once more. A permanent one can't, and the test for it
    // comes afterwards so that it also covers the answer to the request.
    if (permission == LocationPermission::denied) {
      permission = co_await geo.requestPermission();
      if (!self) co_return;
      if (permission == LocationPermission::denied) {
        snackIfManual(QStringLiteral("تم رفض إذن الوصول للموقع"));
        throw std::runtime_error("permission denied");
      }
    }
    if (permission == LocationPermission::deniedForever) {
      snackIfManual(QStringLiteral("إذن الموقع مرفوض، يرجى تفعيله من الإعدادات"));
      throw std::runtime_error("permission denied for ever");
    }
    // The last known position gives the form a point while the slower fix is on its way. It fills
    // only values still missing, and a failure here doesn't end the detection.
    if (!manual) {
      try {
        const std::optional<GeoPosition> last = co_await geo.getLastKnownPosition();
        if (self && last && !m_pickupChosenByUser) {
          if (!m_pickupLat) m_pickupLat = last->latitude;
          if (!m_pickupLng) m_pickupLng = last->longitude;
          if (!m_areaReference) m_areaReference = MapPlaceCoordinate{last->latitude, last->longitude};
        }
      } catch (...) {
      }
      if (!self) co_return;
    }
    // LocationAccuracy::low is the coarse fix the automatic detection asks for.
    GeoPosition position;
    if (manual) {
      position = co_await geo.currentPosition(LocationAccuracy::high, std::chrono::seconds(7));
    } else {
      position = co_await geo.currentPosition(LocationAccuracy::low, std::chrono::seconds(4));
    }
    if (!self) co_return;
    if (!manual) {
      // The customer may have typed or picked a place during the wait, and that choice wins.
      if (m_pickupChosenByUser) throw std::runtime_error("pickup chosen meanwhile");
      const RideCustomerArea where = area();
      const auto cityPoint = EgyptCityCoordinates::lookup(where.city.value_or(QString()), where.governorate.value_or(QString()));
      // An automatic fix farther than kCityRadiusMeters from the area's city isn't taken as the
      // pickup; the city's own point is used if the pickup has none. A manual fix skips this test.
      if (cityPoint && MapPlaceSearchService::distanceBetweenMeters(position.latitude, position.longitude, cityPoint->latitude,
                                                                    cityPoint->longitude) > kCityRadiusMeters) {
        if (!m_pickupLat || !m_pickupLng) {
          m_pickupLat = cityPoint->latitude;
          m_pickupLng = cityPoint->longitude;
          if (!m_areaReference) m_areaReference = *cityPoint;
        }
        throw std::runtime_error("position far from the city");
      }
    }
    // Stored before the address lookup, so the position holds even if no address is found.
    m_pickupLat = position.latitude;
    m_pickupLng = position.longitude;
    m_areaReference = MapPlaceCoordinate{position.latitude, position.longitude};
    std::optional<ResolvedAddress> address;
    try {
      if (m_deps.reverseGeocode) {
        address = co_await m_deps.reverseGeocode(position.latitude, position.longitude, QStringLiteral("ar"));
      } else {
        address = co_await ReverseGeocoding::lookup(position.latitude, position.longitude, QStringLiteral("ar"));
      }
    } catch (...) {
      address.reset();
    }
    if (!self) co_return;
    QStringList parts;
    // Builds the label from the first non-blank of three address lines, then adds city and
    // governorate unless line1 already names them. With line1 "Tahrir St, Cairo" and both others
    // "Cairo", the label is line1 alone.
    if (address) {
      for (const QString& first : {address->line1, address->neighbourhood, address->street}) {
        if (!first.trimmed().isEmpty()) {
          parts << first.trimmed();
          break;
        }
      }
      const QString line1 = address->line1;
      const QString city = address->city.trimmed();
      const QString governorate = address->governorate.trimmed();
      if (!city.isEmpty() && !line1.contains(city)) parts << city;
      if (!governorate.isEmpty() && governorate != city && !line1.contains(governorate)) parts << governorate;
    }
    // Without an address the label shows the position to three decimals, so 30.0441, 31.2352 reads
    // "موقعي (30.044, 31.235)".
    const QString label = parts.isEmpty() ? QStringLiteral("موقعي (") + formatFixedDecimals(position.latitude, 3) +
                                                QStringLiteral(", ") + formatFixedDecimals(position.longitude, 3) +
                                                QStringLiteral(")")
                                          : parts.join(QStringLiteral("، "));
    // Asked again because the address lookup was another wait in which the customer could have
    // typed.
    if (manual || !m_pickupChosenByUser) {
      m_pickupText = label;
      m_confirmedPickup = label;
      notify();
      calculateRealDistance();
      applyInstantLocalEstimate();
      runDetached(recalculateEstimate());
    }
  } catch (...) {
  }
  if (!self) co_return;
  // Success and failure both pass here; a flag left set would block every later detection.
  m_locating = false;
  notify();
}

// Collects what the map picker opens with. The start point is the field's own position, else the
// first catalog match for its text. The address is the confirmed one, else the typed text, and a
// query is passed only for text that isn't confirmed.
MapLocationPickerInput CustomerRidesController::mapPickerInput(bool isPickup, int destinationIndex) const {
  const RideCustomerArea where = area();
  const bool ar = arabic();
  MapLocationPickerInput input;
  input.cityHint = where.city.value_or(QString());
  input.governorateHint = where.governorate.value_or(QString());
  const auto catalogPoint = [&where](const QString& text) -> std::optional<MapLatLng> {
    const auto found = EgyptZonesCatalog::search(where.city.value_or(QString()), where.governorate.value_or(QString()), text);
    if (found.isEmpty()) return std::nullopt;
    return MapLatLng{found.front().latitude, found.front().longitude};
  };
  const MapPlaceCoordinate reference = referencePointForTarget(isPickup ? kPickupTarget : destinationIndex);
  input.referencePoint = MapLatLng{reference.latitude, reference.longitude};
  if (isPickup) {
    input.title = ar ? QStringLiteral("حدد موقع البداية على الخريطة") : QStringLiteral("Pick Pickup on Map");
    const QString text = m_pickupText.trimmed();
    // The placeholder names no place, so it is never looked up, shown as an address or used as a
    // query.
    const bool placeholder = text == currentLocationPlaceholder();
    if (m_pickupLat && m_pickupLng) {
      input.initialPoint = MapLatLng{*m_pickupLat, *m_pickupLng};
    } else if (text.size() >= 2 && !placeholder) {
      input.initialPoint = catalogPoint(text);
    }
    if (m_confirmedPickup) {
      input.initialAddress = m_confirmedPickup;
    } else if (!text.isEmpty() && !placeholder) {
      input.initialAddress = text;
    }
    if (text.size() >= 2 && text != m_confirmedPickup.value_or(QString()) && !placeholder) input.initialQuery = text;
    return input;
  }
  const bool inside = destinationIndex >= 0 && destinationIndex < m_stops.size();
  // An index outside the list acts as a blank stop, so the picker opens with just the reference
  // point and the area hints.
  const RideStopField stop = inside ? m_stops[destinationIndex] : RideStopField();
  const QString text = stop.text.trimmed();
  if (ar) {
    // With several stops the title carries the number counted from 1, so index 1 reads as 2.
    input.title = m_stops.size() == 1 ? QStringLiteral("حدد وجهة الوصول على الخريطة")
                                      : QStringLiteral("حدد الوجهة ") + QString::number(destinationIndex + 1) +
                                            QStringLiteral(" على الخريطة");
  } else {
    input.title = QStringLiteral("Pick Destination on Map");
  }
  if (stop.lat && stop.lng) {
    input.initialPoint = MapLatLng{*stop.lat, *stop.lng};
  } else if (text.size() >= 2) {
    input.initialPoint = catalogPoint(text);
  }
  if (stop.confirmedAddress) {
    input.initialAddress = stop.confirmedAddress;
  } else if (!text.isEmpty()) {
    input.initialAddress = text;
  }
  if (text.size() >= 2 && text != stop.confirmedAddress.value_or(QString())) input.initialQuery = text;
  return input;
}

// Writes the picked place into its field as confirmed text with a position. A blank address
// changes nothing, because the field would have a point but no text.
void CustomerRidesController::applyMapPick(bool isPickup, int destinationIndex, const MapLocationResult& result) {
  const QString address = result.address.trimmed();
  if (address.isEmpty()) return;
  if (isPickup) {
    m_pickupChosenByUser = true;
    m_pickupText = address;
    m_confirmedPickup = address;
    m_pickupLat = result.latitude;
    m_pickupLng = result.longitude;
  } else if (destinationIndex >= 0 && destinationIndex < m_stops.size()) {
    RideStopField& stop = m_stops[destinationIndex];
    stop.text = address;
    stop.confirmedAddress = address;
    stop.lat = result.latitude;
    stop.lng = result.longitude;
  }
  notify();
  calculateRealDistance();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
  MapPlaceResult place;
  const QString title = result.title.value_or(QString()).trimmed();
  // A pick without a title takes the address up to its first Arabic comma: "شارع النيل، القاهرة"
  // gives "شارع النيل".
  place.title = title.isEmpty() ? address.section(QStringLiteral("،"), 0, 0).trimmed() : title;
  place.subtitle = result.subtitle.value_or(QString());
  place.fullAddress = address;
  place.latitude = result.latitude;
  place.longitude = result.longitude;
  place.category = result.category.value_or(QStringLiteral("place"));
  place.score = 100;
  place.source = QStringLiteral("map");
  // The pick is stored among the recent places, so the panel can offer it again later.
  runDetached(saveRecentPlace(place));
}

}  // namespace kivo
