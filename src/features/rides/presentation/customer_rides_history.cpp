// The ride history with rebooking and the saved, recent and one-tap places of
// CustomerRidesController.

#include "features/rides/presentation/customer_rides_controller.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/detached_task.h"
#include "core/utils/json_read.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/data/saved_ride_places_store.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QPointer>
#include <QRegularExpression>

#include <stdexcept>

namespace kivo {

namespace {

// A coordinate of a past ride: a number, or a text that reads as one.
std::optional<double> ridesHistoryCoordinate(const Json& object, std::string_view key) {
  // A missing key, a null or another JSON type all give no coordinate, so callers tell only
  // present from absent.
  const Json* value = json::find(object, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) return json::parseDecimalNumber(QString::fromStdString(value->get<std::string>()));
  return std::nullopt;
}

// "محطة 2: " before a stop, as a request with several stops writes its drop-off.
QString ridesWithoutStopLabel(const QString& text) {
  // Anchored at the start, so only a leading label goes: "محطة 2: Main St" becomes "Main St",
  // while the same words further inside an address stay. Trimming comes first because the anchor
  // would miss a label behind leading spaces. A text that is nothing but a label becomes empty,
  // and ridesRebookStops skips it.
  static const QRegularExpression label(QStringLiteral("^محطة\\s*\\d+\\s*:\\s*"));
  QString plain = text.trimmed();
  plain.remove(label);
  return plain;
}

// The address counts as confirmed only with both coordinates; with one or none the place stays
// plain text, and confirmedAddress is left unset.
RideStopField ridesRebookPlace(const QString& text, std::optional<double> lat, std::optional<double> lng) {
  RideStopField place;
  place.text = text;
  place.lat = lat;
  place.lng = lng;
  if (lat && lng) place.confirmedAddress = text;
  return place;
}

// The destinations of a past ride, in trip order, the last one its drop-off.
QList<RideStopField> ridesRebookStops(const Json& ride) {
  // Three shapes are tried in this order: a non-empty waypoints array, a drop-off text joined by "
  // ➔ ", then a single address. The ride has one coordinate pair for its drop-off, so only the
  // final destination may receive it.
  const QString dropoff = ride_record::textOr(ride, "dropoff_address");
  const std::optional<double> dropoffLat = ridesHistoryCoordinate(ride, "dropoff_lat");
  const std::optional<double> dropoffLng = ridesHistoryCoordinate(ride, "dropoff_lng");
  const QString separator = QStringLiteral(" ➔ ");
  QList<RideStopField> stops;
  const Json* waypoints = json::find(ride, "waypoints");
  if (waypoints && waypoints->is_array() && !waypoints->empty()) {
    for (const Json& point : *waypoints) {
      // Unusable entries are skipped one by one and the others keep their order. Even if none is
      // usable, the drop-off below is still added.
      if (!point.is_object()) continue;
      const QString address = json::readTrimmedText(point, "address");
      if (address.isEmpty()) continue;
      stops.append(ridesRebookPlace(ridesWithoutStopLabel(address), ridesHistoryCoordinate(point, "lat"),
                                    ridesHistoryCoordinate(point, "lng")));
    }
    // The waypoints are the stops between; the destination follows them.
    const QString last = ridesWithoutStopLabel(dropoff.section(separator, -1));
    // section with -1 takes what follows the last separator, or the whole text when there is none:
    // "A ➔ B" gives "B". Adding the full text would repeat stops already read from the waypoints.
    if (!last.isEmpty()) stops.append(ridesRebookPlace(last, dropoffLat, dropoffLng));
    return stops;
  }
  if (dropoff.contains(separator)) {
    const QStringList pieces = dropoff.split(separator);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      const QString text = ridesWithoutStopLabel(pieces[i]);
      if (text.isEmpty()) continue;
      // Judged by position among all pieces, so an empty last piece is dropped without its
      // coordinates passing to the stop before it. For "A ➔ B", A gets no coordinates and B gets
      // the drop-off pair.
      const bool last = i + 1 == pieces.size();
      stops.append(ridesRebookPlace(text, last ? dropoffLat : std::nullopt, last ? dropoffLng : std::nullopt));
    }
    return stops;
  }
  const QString text = ridesWithoutStopLabel(dropoff);
  if (!text.isEmpty()) stops.append(ridesRebookPlace(text, dropoffLat, dropoffLng));
  return stops;
}

}  // namespace

// ---- History -----------------------------------------------------------------------------------

QList<Json> CustomerRidesController::historyRides(const Json& reply) {
  // Accepts a bare array, {"data": [...]}, {"rides": [...]} and either key holding an object with
  // its own "data" array. A null "data" counts as absent, so "rides" is tried next. An object with
  // neither key gives an empty list.
  const Json* value = &reply;
  bool fromData = false;
  if (reply.is_object()) {
    if (const Json* data = json::find(reply, "data"); data && !data->is_null()) {
      value = data;
      fromData = true;
    } else if (const Json* rides = json::find(reply, "rides"); rides && !rides->is_null()) {
      value = rides;
    }
  }
  const auto asList = [](const Json& list) {
    QList<Json> rides;
    for (const Json& entry : list) rides.append(entry);
    return rides;
  };
  if (value->is_array()) return asList(*value);
  if (value->is_object()) {
    const Json* inner = json::find(*value, "data");
    if (!inner || inner->is_null()) return {};
    if (inner->is_array()) return asList(*inner);
    throw std::runtime_error("Unexpected ride history response");
  }
  // A scalar under "data" is an error the caller reports, whereas a scalar under "rides" or as the
  // whole reply reads as no rides.
  if (fromData) throw std::runtime_error("Unexpected ride history response");
  return {};
}

QCoro::Task<> CustomerRidesController::loadHistory() {
  // One load at a time: a call made while another is waiting returns at once and leaves the state
  // alone.
  if (m_historyLoading) co_return;
  QPointer<CustomerRidesController> self(this);
  m_historyLoading = true;
  m_historyError.reset();
  notify();
  std::optional<QList<Json>> rides;
  std::exception_ptr failure;
  try {
    if (!m_deps.http) throw std::runtime_error("No connection to the service");
    RidesRepository repository(*m_deps.http);
    const Json reply = co_await repository.fetchCustomerRideHistory();
    rides = historyRides(reply);
  } catch (...) {
    // Kept for later instead of being handled here, so success and failure both pass the same
    // check that the controller still exists before a member is touched.
    failure = std::current_exception();
  }
  if (!self) co_return;
  m_historyLoading = false;
  // The optional separates an empty history, which replaces the list, from a failure, which keeps
  // the rides loaded earlier and sets only the error text.
  if (rides) {
    m_history = *rides;
  } else {
    m_historyError = QStringLiteral("تعذر تحميل سجل المشاوير: ") + rideFailureText(failure);
  }
  notify();
}

// The given record becomes the active ride before the check starts, so listeners can show it
// without waiting for checkActiveRide.
void CustomerRidesController::trackRide(const Json& ride) {
  m_activeRide = ride;
  m_selectedTab = 0;
  notify();
  runDetached(checkActiveRide());
}

void CustomerRidesController::openBookingTab() {
  m_selectedTab = 0;
  notify();
  // Both the navigator callback and the pointer it returns may be empty; the tab is then switched
  // without a route change.
  if (ScreenNavigator* nav = m_deps.navigator ? m_deps.navigator() : nullptr) nav->go(QStringLiteral("/customer/rides?tab=booking"));
}

// Fills the booking form from a past ride, optionally backwards, and then starts a new estimate;
// nothing here submits the request. The places are read from the record first, and the form's
// stops are replaced afterwards.
void CustomerRidesController::reorderTrip(const Json& ride, bool reverse, bool navigate) {
  QPointer<CustomerRidesController> self(this);
  closeSearchPanel(true);
  const QString pickup = ride_record::textOr(ride, "pickup_address").trimmed();
  const RideStopField pickupPlace =
      ridesRebookPlace(pickup, ridesHistoryCoordinate(ride, "pickup_lat"), ridesHistoryCoordinate(ride, "pickup_lng"));
  QList<RideStopField> stops = ridesRebookStops(ride);
  const auto takePickup = [this](const RideStopField& place) {
    m_pickupChosenByUser = true;
    m_pickupText = place.text;
    m_pickupLat = place.lat;
    m_pickupLng = place.lng;
    m_confirmedPickup = place.confirmedAddress;
  };
  m_stops.clear();
  if (reverse) {
    QList<RideStopField> places;
    // Prepending turns the route round: pickup A with stops B and C gives C, B, A, so C becomes
    // the pickup and B, A the stops. Places without text are left out, and if none remains the
    // current pickup stays.
    for (const RideStopField& place : QList<RideStopField>{pickupPlace} + stops) {
      if (!place.text.trimmed().isEmpty()) places.prepend(place);
    }
    if (!places.isEmpty()) {
      takePickup(places.takeFirst());
      m_stops = places;
    }
    m_tripType = m_stops.size() <= 1 ? QStringLiteral("one_way") : QStringLiteral("multi_stop");
  } else {
    // A ride without a pickup address leaves the pickup already in the form.
    if (!pickup.isEmpty()) takePickup(pickupPlace);
    m_stops = stops;
    // Two or more stops force multi_stop whatever the record says; with fewer, the ride's own
    // trip_type is kept, or one_way if it has none.
    m_tripType = m_stops.size() <= 1 ? ride_record::textOr(ride, "trip_type", QStringLiteral("one_way")) : QStringLiteral("multi_stop");
  }
  // The form keeps at least one stop, blank if need be, so the first destination always has a
  // slot.
  if (m_stops.isEmpty()) m_stops.append(RideStopField());
  const QString scope = ride_record::textOr(ride, "trip_scope");
  if (!scope.isEmpty()) m_tripScope = scope;
  const QString vehicle = ride_record::textOr(ride, "vehicle_type");
  // Tested on the scope now in the form, which is the earlier one when the ride names none.
  // Freight overrides the recorded vehicle, and a vehicle other than the two below falls back to
  // private_car.
  if (m_tripScope == QLatin1String("freight")) {
    m_vehicleType = QStringLiteral("freight_truck");
  } else if (vehicle == QLatin1String("private_car") || vehicle == QLatin1String("scooter")) {
    m_vehicleType = vehicle;
  } else {
    m_vehicleType = QStringLiteral("private_car");
  }
  m_notes = ride_record::textOr(ride, "customer_notes").trimmed().left(500);
  // A copied ride starts without a schedule, since the old time belongs to the past trip.
  m_scheduledTime.reset();
  m_selectedTab = 0;
  notify();
  if (navigate) {
    if (ScreenNavigator* nav = m_deps.navigator ? m_deps.navigator() : nullptr) {
      nav->go(QStringLiteral("/customer/rides?tab=booking"), RideRebookRequest{ride, reverse});
    }
    // Changing the route can destroy this controller, so the estimates run only if it is still
    // there.
    if (!self) return;
  }
  calculateRealDistance();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
  if (!self) return;
  showSnack(reverse ? (arabic() ? QStringLiteral("تم تجهيز رحلة العودة (مسار مقلوب) وجاهزة للطلب 🔁")
                                : QStringLiteral("Return trip (reversed route) loaded and ready 🔁"))
                    : (arabic() ? QStringLiteral("تم نسخ بيانات الرحلة وجاهزة للتأكيد والطلب 🚖")
                                : QStringLiteral("Ride details loaded and ready to request 🚖")),
            SnackTone::primary);
}

// ---- Saved places ------------------------------------------------------------------------------

void CustomerRidesController::setSavedPlaceTarget(int slot) {
  // Every slot other than the pickup is stored as 0, the first destination.
  m_savedPlaceTarget = slot == kPickupTarget ? kPickupTarget : 0;
  notify();
}

// Gives a place ready to be saved, or nothing unless the slot has text and both coordinates. For
// destinations only the first stop is read, whatever slot number was passed.
std::optional<MapPlaceResult> CustomerRidesController::currentPlaceFromSlot(int slot) const {
  QString text;
  std::optional<double> lat;
  std::optional<double> lng;
  if (slot == kPickupTarget) {
    text = m_pickupText.trimmed();
    lat = m_pickupLat;
    lng = m_pickupLng;
  } else {
    if (m_stops.isEmpty()) return std::nullopt;
    text = m_stops.front().text.trimmed();
    lat = m_stops.front().lat;
    lng = m_stops.front().lng;
  }
  if (text.isEmpty() || !lat || !lng) return std::nullopt;
  MapPlaceResult place;
  // The title is the part before the first Latin comma: "Main St, Cairo" gives "Main St". Without
  // a comma it is the whole address.
  place.title = text.section(QLatin1Char(','), 0, 0).trimmed();
  place.subtitle = text;
  place.fullAddress = text;
  place.latitude = *lat;
  place.longitude = *lng;
  place.score = 100;
  place.source = QStringLiteral("manual");
  return place;
}

// The QPointer lives in the coroutine's own frame, so it can still be asked after the wait whether
// the controller is gone. The two methods below that change the store follow the same pattern.
QCoro::Task<> CustomerRidesController::loadSavedPlaces() {
  QPointer<CustomerRidesController> self(this);
  const SavedRidePlacesData saved = co_await SavedRidePlacesStore::load();
  if (!self) co_return;
  m_savedPlaces = saved;
  notify();
}

// The arguments are taken by value because the coroutine may outlive the caller's variables. A
// kind other than the four named ones is added as a favorite, the only case that uses customTitle.
QCoro::Task<> CustomerRidesController::saveShortcut(QString kind, MapPlaceResult place, std::optional<QString> customTitle) {
  QPointer<CustomerRidesController> self(this);
  SavedRidePlacesData saved;
  if (kind == QLatin1String("home")) {
    saved = co_await SavedRidePlacesStore::setHome(place);
  } else if (kind == QLatin1String("work")) {
    saved = co_await SavedRidePlacesStore::setWork(place);
  } else if (kind == QLatin1String("club")) {
    saved = co_await SavedRidePlacesStore::setClub(place);
  } else if (kind == QLatin1String("university")) {
    saved = co_await SavedRidePlacesStore::setUniversity(place);
  } else {
    saved = co_await SavedRidePlacesStore::addFavorite(place, customTitle);
  }
  if (!self) co_return;
  // The store's returned data replaces the whole local copy, so the list shown matches what the
  // store reported after the change.
  m_savedPlaces = saved;
  notify();
}

QCoro::Task<> CustomerRidesController::removeFavorite(MapPlaceResult place) {
  QPointer<CustomerRidesController> self(this);
  const SavedRidePlacesData saved = co_await SavedRidePlacesStore::removeFavorite(place);
  if (!self) co_return;
  m_savedPlaces = saved;
  notify();
}

// Puts the place in slot 0, the first destination, and asks for the current location only when the
// pickup lacks text or a coordinate, so a complete pickup is not replaced. The controller is
// checked again after each call that could end its life.
void CustomerRidesController::applyQuickDestination(const MapPlaceResult& place, const QString& label) {
  QPointer<CustomerRidesController> self(this);
  selectPlaceResult(0, place);
  if (!self) return;
  if (!m_pickupLat || !m_pickupLng || m_pickupText.trimmed().isEmpty()) runDetached(detectCurrentLocation(false));
  if (!self) return;
  showSnack(arabic() ? QStringLiteral("تم اختيار ") + label + QStringLiteral(" وحساب السعر فوراً! اضغط \"طلب كابتن\" للتأكيد.")
                     : QStringLiteral("Destination set to ") + label + QStringLiteral(" & fare calculated! Tap Request to confirm."),
            SnackTone::success, std::chrono::seconds(3));
}

}  // namespace kivo
