// The fare, promo codes, the booking form's choices, the ride request and the active ride of
// CustomerRidesController.

#include "features/rides/presentation/customer_rides_controller.h"

#include "core/network/api_exceptions.h"
#include "core/utils/date_forms.h"
#include "core/utils/detached_task.h"
#include "core/utils/iso_date_time.h"
#include "core/utils/json_read.h"
#include "core/utils/time_source.h"
#include "features/rides/data/rides_repository.h"
#include "features/rides/domain/ride_fare.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/ride_failure_text.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

// The filled stops (non-blank text), in order, with their trimmed texts.
QList<RideStopField> ridesFilledStops(const QList<RideStopField>& stops) {
  // Each stop is copied by the loop, so trimming never reaches the controller's own list. A stop
  // whose text is only spaces is dropped even if it has coordinates: "A", "  ", " B " gives "A",
  // "B".
  QList<RideStopField> filled;
  for (RideStopField stop : stops) {
    stop.text = stop.text.trimmed();
    if (!stop.text.isEmpty()) filled.append(stop);
  }
  return filled;
}

// The text of a refused request: the service's "message", else its first validation error, else
// the failure's own text without its first "Exception: ".
QString ridesBookingFailureText(std::exception_ptr failure) {
  // Rethrowing is the way to reach the type held in the exception_ptr. A failure that is no
  // ApiException, or one without a usable body, ends at the general text below.
  try {
    std::rethrow_exception(failure);
  } catch (const ApiException& error) {
    const Json& body = error.data();
    if (body.is_object()) {
      const QString message = json::readTrimmedText(body, "message");
      if (!message.isEmpty()) return message;
      // Each entry holds either a list of messages or a single value. An empty list or a null is
      // passed over so that the next field can answer: {"a": [], "b": ["x"]} gives "x".
      if (const Json* errors = json::find(body, "errors"); errors && errors->is_object()) {
        for (const auto& [key, value] : errors->items()) {
          if (value.is_array()) {
            if (!value.empty()) return json::toText(value.front());
            continue;
          }
          if (!value.is_null()) return json::toText(value);
        }
      }
    }
  } catch (...) {
  }
  QString text = rideFailureText(failure);
  // The prefix is 11 characters long, which is the count removed; text on either side of it stays.
  const qsizetype at = text.indexOf(QLatin1String("Exception: "));
  if (at >= 0) text.remove(at, 11);
  return text;
}

}  // namespace

// ---- Fare --------------------------------------------------------------------------------------

int CustomerRidesController::filledStopCount() const { return int(ridesFilledStops(m_stops).size()); }

// Measures the route from the pickup through the stops in list order and stores the legs and the
// total. Both the local estimate and the service request read these fields, so a changed point or
// stop list needs this call before a new estimate.
void CustomerRidesController::calculateRealDistance() {
  QList<ride_fare::TripPoint> points;
  for (const RideStopField& stop : m_stops) points.append(ride_fare::TripPoint{stop.lat, stop.lng});
  const ride_fare::TripDistances distances = ride_fare::tripDistances(ride_fare::TripPoint{m_pickupLat, m_pickupLng}, points);
  m_legDistances = distances.legs;
  m_tripDistance = distances.tripKm;
  // Only a one-way trip inside the city changes scope, and only above 20 km: 20 stays inside_city,
  // 20.5 becomes outside_city. Round trips, multi-stop trips and freight keep the scope chosen.
  if (!distances.legs.isEmpty() && m_tripDistance > 20 && m_tripScope == QLatin1String("inside_city") &&
      m_tripType == QLatin1String("one_way")) {
    m_tripScope = QStringLiteral("outside_city");
  }
}

// Works out a fare from the pricing that came with the service status, without a request, so the
// form has a number while recalculateEstimate waits for the service. Before the status is loaded
// it changes nothing.
void CustomerRidesController::applyInstantLocalEstimate() {
  if (!m_serviceStatus) return;
  const int n = filledStopCount();
  // A fare needs a destination, so without one the old estimate goes; listeners are told only if
  // there was one.
  if (n == 0) {
    if (m_estimate) {
      m_estimate.reset();
      notify();
    }
    return;
  }
  ride_fare::LocalEstimateInput input;
  input.pricing = m_serviceStatus->pricing;
  input.surge = m_serviceStatus->surge;
  input.tripScope = m_tripScope;
  input.vehicleType = m_vehicleType;
  input.tripType = m_tripType;
  input.tripKm = m_tripDistance;
  input.legDistances = m_legDistances;
  input.filledStops = n;
  input.scheduled = m_scheduledTime.has_value();
  input.shown = m_estimate;
  m_estimate = ride_fare::localEstimate(input);
  notify();
}

// The result is an array in every case, empty for other trip types.
Json CustomerRidesController::collectIntermediateWaypoints() const {
  Json waypoints = Json::array();
  if (m_tripType != QLatin1String("multi_stop") || m_stops.size() < 2) return waypoints;
  // The last filled stop is the drop-off, never a waypoint too.
  const QList<RideStopField> filled = ridesFilledStops(m_stops);
  // With filled stops A, B and C, i takes 0 and 1, giving A and B; with one or none the loop
  // doesn't run.
  for (qsizetype i = 0; i + 1 < filled.size(); ++i) {
    Json point = Json::object();
    point["address"] = filled[i].text.toStdString();
    // An unknown coordinate is left out rather than written as null, because ridesWaypointList
    // reads any key it finds as a number.
    if (filled[i].lat) point["lat"] = *filled[i].lat;
    if (filled[i].lng) point["lng"] = *filled[i].lng;
    waypoints.push_back(point);
  }
  return waypoints;
}

namespace {

// Turns the array from collectIntermediateWaypoints into the repository's type. A missing key
// leaves the coordinate as it was constructed; a present one must hold a number, since get<double>
// throws otherwise.
QList<RideWaypoint> ridesWaypointList(const Json& waypoints) {
  QList<RideWaypoint> result;
  for (const Json& point : waypoints) {
    RideWaypoint waypoint;
    waypoint.address = json::readText(point, "address");
    if (const Json* lat = json::find(point, "lat")) waypoint.lat = lat->get<double>();
    if (const Json* lng = json::find(point, "lng")) waypoint.lng = lng->get<double>();
    result.append(waypoint);
  }
  return result;
}

}  // namespace

// Asks the service for the fare and puts its answer in place of the estimate on show. If the
// request fails or there is no connection object, the estimate already shown, often the local one,
// stays.
QCoro::Task<> CustomerRidesController::recalculateEstimate() {
  // The controller may be destroyed while this coroutine is suspended. The QPointer then turns
  // null, which is why it is tested after the wait before any member is used.
  QPointer<CustomerRidesController> self(this);
  const QList<RideStopField> filled = ridesFilledStops(m_stops);
  const int n = int(filled.size());
  if (n == 0) {
    if (m_estimate) {
      m_estimate.reset();
      notify();
    }
    co_return;
  }
  const RideCustomerArea where = area();
  RideFareRequest request;
  request.city = where.city;
  request.governorate = where.governorate;
  request.tripScope = m_tripScope;
  request.vehicleType = m_vehicleType;
  request.distanceKm = m_tripDistance;
  request.tripType = m_tripType;
  request.pickupLat = m_pickupLat;
  request.pickupLng = m_pickupLng;
  // The last filled stop is the destination; the stops before it travel as waypoints.
  request.dropoffLat = filled.back().lat;
  request.dropoffLng = filled.back().lng;
  if (m_tripType == QLatin1String("multi_stop") && n > 1) {
    // Stored legs are used only when there is one for each filled stop. With three filled stops
    // but two legs they can't be matched up, so the trip distance is shared out by equalLegs
    // instead.
    request.legDistances = m_legDistances.size() == n ? m_legDistances : ride_fare::equalLegs(m_tripDistance, n);
  }
  request.stopsCount = n;
  request.waypoints = ridesWaypointList(collectIntermediateWaypoints());
  request.promoCode = m_appliedPromo;
  if (m_scheduledTime) request.scheduledAt = isoLocalDateTime(*m_scheduledTime);
  // Only the newest estimate's reply is shown.
  const std::uint64_t generation = ++m_estimateGeneration;
  std::optional<RideEstimate> reply;
  try {
    if (!m_deps.http) co_return;
    RidesRepository repository(*m_deps.http);
    reply = co_await repository.estimateFare(request);
  } catch (...) {
    co_return;
  }
  // The order of the tests matters, as the generation is itself a member. If request 4 answers
  // after request 5 has started, 4 differs from the current number and its reply is dropped.
  if (!self || generation != m_estimateGeneration) co_return;
  m_estimate = reply;
  notify();
}

// Every call replaces the waiting timer, so a run of keystrokes leads to one request, sent once
// the text has been still for kEstimateDebounce.
void CustomerRidesController::scheduleEstimateRecalculation() {
  stopTimer(m_estimateDebounce);
  QPointer<CustomerRidesController> self(this);
  m_estimateDebounce = clock().createTimer(false, [self] {
    if (self) runDetached(self->recalculateEstimate());
  });
  m_estimateDebounce->start(kEstimateDebounce);
}

// Normalises the code, so " save10 " becomes "SAVE10", and stores it as applied before the service
// has judged it. The verdict comes back inside the estimate, where promoDiscount looks for it.
QCoro::Task<> CustomerRidesController::applyPromoCode() {
  QPointer<CustomerRidesController> self(this);
  const QString code = m_promoText.trimmed().toUpper();
  if (code.isEmpty()) {
    co_await clearPromoCode();
    co_return;
  }
  m_promoText = code;
  m_appliedPromo = code;
  m_promoApplying = true;
  notify();
  // Without a destination there is no fare to ask for. The code stays in m_appliedPromo and goes
  // along with the next estimate request.
  if (filledStopCount() > 0) {
    co_await recalculateEstimate();
    if (!self) co_return;
    m_promoApplying = false;
    notify();
    co_return;
  }
  m_promoApplying = false;
  notify();
  showSnack(arabic() ? QStringLiteral("تم تجهيز الكود ") + code + QStringLiteral(" — سيتم تطبيق الخصم فور تحديد وجهة الوصول")
                     : QStringLiteral("Code ") + code + QStringLiteral(" ready — discount applies when destination is selected"));
}

// The applied code must be gone before the recalculation, since the request takes it from
// m_appliedPromo.
QCoro::Task<> CustomerRidesController::clearPromoCode() {
  m_promoText.clear();
  m_appliedPromo.reset();
  m_promoApplying = false;
  notify();
  co_await recalculateEstimate();
}

// ---- Booking form ------------------------------------------------------------------------------

void CustomerRidesController::setTripScope(const QString& scope) {
  m_tripScope = scope;
  // Freight forces the truck. On leaving freight the truck gives way to private_car, while a
  // private_car or scooter already chosen is kept.
  if (scope == QLatin1String("freight")) {
    m_vehicleType = QStringLiteral("freight_truck");
  } else if (m_vehicleType != QLatin1String("private_car") && m_vehicleType != QLatin1String("scooter")) {
    m_vehicleType = QStringLiteral("private_car");
  }
  notify();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

void CustomerRidesController::setVehicleType(const QString& vehicleType) {
  m_vehicleType = vehicleType;
  notify();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

// Keeps the trip type and the number of stops in step: choosing multi_stop with one stop adds a
// second, and the one-destination types cut the list to its first stop.
void CustomerRidesController::setTripType(const QString& tripType) {
  if (tripType == QLatin1String("multi_stop") && m_stops.size() == 1) {
    // addDropoffStop sets the type, notifies and starts the estimates itself, so nothing remains
    // to be done here.
    addDropoffStop();
    return;
  }
  if ((tripType == QLatin1String("one_way") || tripType == QLatin1String("round_trip")) && m_stops.size() >= 2) {
    m_stops.erase(m_stops.begin() + 1, m_stops.end());
    // Targets of 1 and up name stops that were just erased, so a search panel open on one of them
    // is closed.
    if (m_searchTarget && *m_searchTarget >= 1) {
      m_searchTarget.reset();
      m_searchResults.clear();
    }
  }
  // The type is stored before the distance is measured because calculateRealDistance tests for
  // one_way.
  m_tripType = tripType;
  notify();
  calculateRealDistance();
  applyInstantLocalEstimate();
  runDetached(recalculateEstimate());
}

void CustomerRidesController::setPaymentMethod(const QString& method) {
  m_paymentMethod = method;
  notify();
}

void CustomerRidesController::setScheduledTime(std::optional<QDateTime> time) {
  m_scheduledTime = std::move(time);
  notify();
}

void CustomerRidesController::setOtherPassenger(bool on) {
  m_otherPassenger = on;
  notify();
}

void CustomerRidesController::setUseRewardPoints(bool on) {
  m_useRewardPoints = on;
  notify();
}

// A code counts only once the estimate carries a valid verdict on it; until then the discount is
// 0.
double CustomerRidesController::promoDiscount() const {
  return m_estimate && m_estimate->promo && m_estimate->promo->valid ? m_estimate->promo->discountAmount : 0;
}

double CustomerRidesController::pointsDiscount() const {
  return m_useRewardPoints && m_estimate && m_estimate->rewardsInfo ? m_estimate->rewardsInfo->maxDiscount : 0;
}

// A fare of 50 with 10 off by promo and 5 by points gives 35. Discounts larger than the fare give
// 0, never a negative amount.
double CustomerRidesController::netFare() const {
  const double fare = m_estimate ? m_estimate->estimatedFare : 0;
  return std::max(fare - promoDiscount() - pointsDiscount(), 0.0);
}

// Subtracts the points but not the promo, unlike netFare: a fare of 50 with promo 10 and points 5
// gives 45 here and 35 there.
double CustomerRidesController::cashToCaptain() const {
  const double fare = m_estimate ? m_estimate->estimatedFare : 0;
  return ride_fare::round1(std::max(fare - pointsDiscount(), 0.0));
}

// A balance of zero or less is insufficient even before there is an estimate. With one, a balance
// equal to the net fare is enough.
bool CustomerRidesController::walletInsufficient() const {
  if (m_paymentMethod != QLatin1String("wallet")) return false;
  const double balance = walletBalance();
  return balance <= 0 || (m_estimate && balance < netFare());
}

// The estimate's own surge comes first. The one in the service status is a fallback for rides
// without a scheduled time.
std::optional<RideSurgeInfo> CustomerRidesController::shownSurge() const {
  if (m_estimate && m_estimate->surge && m_estimate->surge->active) return m_estimate->surge;
  if (!m_scheduledTime && m_serviceStatus && m_serviceStatus->surge && m_serviceStatus->surge->active) {
    return m_serviceStatus->surge;
  }
  return std::nullopt;
}

// ---- Request -----------------------------------------------------------------------------------

QCoro::Task<> CustomerRidesController::handleBookRide() {
  // The checks come before any change, so a refused form keeps its contents. The request is then
  // built as a value of its own, and the form is emptied only after the service has accepted it.
  QPointer<CustomerRidesController> self(this);
  const QString pickup = m_pickupText.trimmed();
  // The untouched placeholder without a position names no place.
  const bool placeholderOnly = pickup == currentLocationPlaceholder() && !(m_pickupLat && m_pickupLng);
  if (pickup.isEmpty() || placeholderOnly) {
    showSnack(QStringLiteral("يرجى تحديد موقع البداية أولاً"), SnackTone::error, kCheckSnack);
    co_return;
  }
  const QList<RideStopField> filled = ridesFilledStops(m_stops);
  if (filled.isEmpty()) {
    showSnack(QStringLiteral("يرجى تحديد وجهة الوصول أولاً"), SnackTone::error, kCheckSnack);
    co_return;
  }
  if (m_otherPassenger && (m_passengerName.trimmed().isEmpty() || m_passengerPhone.trimmed().isEmpty())) {
    showSnack(QStringLiteral("يرجى إدخال اسم ورقم هاتف الراكب الآخر"), SnackTone::error, kCheckSnack);
    co_return;
  }
  // A single stop is sent as its plain text. Several are joined into one line and numbered from 1,
  // so A and B become "محطة 1: A ➔ محطة 2: B".
  QString dropoff = filled.front().text;
  if (filled.size() > 1) {
    QStringList parts;
    for (qsizetype i = 0; i < filled.size(); ++i) {
      parts << QStringLiteral("محطة ") + QString::number(i + 1) + QStringLiteral(": ") + filled[i].text;
    }
    dropoff = parts.join(QStringLiteral(" ➔ "));
  }
  const int n = int(filled.size());
  QList<double> legs;
  if (m_tripType == QLatin1String("multi_stop") && n >= 2) {
    legs = m_legDistances.size() == n ? m_legDistances : ride_fare::equalLegs(m_tripDistance, n);
  }
  const RideCustomerArea where = area();
  RideBookingRequest request;
  request.fare.city = where.city;
  request.fare.governorate = where.governorate;
  request.fare.tripScope = m_tripScope;
  request.fare.vehicleType = m_vehicleType;
  request.fare.tripType = m_tripType;
  request.fare.distanceKm = m_tripDistance;
  request.fare.pickupLat = m_pickupLat;
  request.fare.pickupLng = m_pickupLng;
  request.fare.dropoffLat = filled.back().lat;
  request.fare.dropoffLng = filled.back().lng;
  request.fare.legDistances = legs;
  request.fare.stopsCount = n;
  request.fare.waypoints = ridesWaypointList(collectIntermediateWaypoints());
  request.fare.promoCode = m_appliedPromo;
  if (m_scheduledTime) request.fare.scheduledAt = isoLocalDateTime(*m_scheduledTime);
  request.pickupAddress = pickup;
  request.dropoffAddress = dropoff;
  request.customerNotes = m_notes.trimmed();
  request.usePoints = m_useRewardPoints;
  request.paymentMethod = m_paymentMethod;
  // Details left in the fields after the switch was turned off are not sent.
  if (m_otherPassenger) {
    request.passengerName = m_passengerName.trimmed();
    request.passengerPhone = m_passengerPhone.trimmed();
  }
  m_requestingRide = true;
  notify();
  // The request is captured by value, and the function is a named local of this coroutine, so both
  // last until callRides has finished.
  const std::function<QCoro::Task<Json>(RidesRepository&)> call = [request](RidesRepository& rides) {
    return rides.requestRide(request);
  };
  const RideCall outcome = co_await callRides(call);
  const std::optional<Json>& reply = outcome.reply;
  const std::exception_ptr failure = outcome.failure;
  if (!self) co_return;
  if (!reply) {
    // The form is left as it was, so the customer can send it again without retyping.
    m_requestingRide = false;
    notify();
    showSnack(QStringLiteral("تعذر إرسال الطلب: ") + ridesBookingFailureText(failure), SnackTone::error);
    co_return;
  }
  // Only what belongs to this one booking is cleared; the route, vehicle and payment method
  // remain.
  m_notes.clear();
  m_promoText.clear();
  m_appliedPromo.reset();
  m_scheduledTime.reset();
  m_otherPassenger = false;
  m_passengerName.clear();
  m_passengerPhone.clear();
  m_requestingRide = false;
  // Checks that were already on their way describe the time before this booking.
  m_rideChangedAtCheck = m_checkGeneration;
  notify();
  // A ride for later isn't an active ride, so the reply only supplies the message and the check
  // refreshes the list of scheduled rides.
  if (ride_record::isTrue(*reply, "is_scheduled_future")) {
    const QString message = ride_record::textOr(
        *reply, "message", QStringLiteral("تمت جدولة مشوارك بنجاح! يمكنك طلب مشوار فوري عادي في أي وقت."));
    showSnack(message, SnackTone::success);
    co_await checkActiveRide();
    co_return;
  }
  if (const Json* ride = ride_record::object(*reply, "ride")) {
    const Json copy = *ride;
    updateActiveRideState(copy);
    startActiveRidePolling();
    co_return;
  }
  // Accepted without a ride to show: the service knows the ride; the check brings it.
  co_await checkActiveRide();
}

// ---- Active ride -------------------------------------------------------------------------------

bool CustomerRidesController::isPolling() const { return m_pollTimer && m_pollTimer->isActive(); }

bool CustomerRidesController::isWaitingTickerRunning() const { return m_waitingTicker && m_waitingTicker->isActive(); }

// Minutes are not carried into hours: 65 gives "01:05" and 3725 gives "62:05". Negative input
// counts as 0.
QString CustomerRidesController::formatDuration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t minutes = seconds / 60;
  const std::int64_t rest = seconds % 60;
  return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

// Dropping the old timer first keeps a single poll running, and each call starts the period
// afresh. Ticks don't wait for the previous check to end, which is why checkActiveRide numbers its
// requests.
void CustomerRidesController::startActiveRidePolling() {
  stopTimer(m_pollTimer);
  QPointer<CustomerRidesController> self(this);
  m_pollTimer = clock().createTimer(true, [self] {
    if (self) runDetached(self->checkActiveRide());
  });
  m_pollTimer->start(kActiveRidePoll);
}

// Adds one per tick to m_waitingSeconds, so the starting value has to be set before this is
// called.
void CustomerRidesController::startWaitingTicker() {
  stopTimer(m_waitingTicker);
  QPointer<CustomerRidesController> self(this);
  m_waitingTicker = clock().createTimer(true, [self] {
    if (!self) return;
    ++self->m_waitingSeconds;
    self->notify();
  });
  m_waitingTicker->start(kWaitingTick);
}

// Ends the tracking of a ride and hands it over for rating. With clear set, ride has to be a copy
// held outside m_activeRide, which is emptied before ride is stored.
void CustomerRidesController::leaveActiveRide(const Json& ride, bool clear) {
  stopTimer(m_pollTimer);
  stopTimer(m_waitingTicker);
  if (clear) m_activeRide.reset();
  m_rideAwaitingRating = ride;
  notify();
  requestRatingPrompt(ride, true);
}

void CustomerRidesController::requestRatingPrompt(const Json& ride, bool force) {
  // After the next frame, so the face that the ride left has been drawn first.
  QPointer<CustomerRidesController> self(this);
  // The queued call runs after the caller has returned, so it takes its own copy of the ride.
  const Json copy = ride;
  QMetaObject::invokeMethod(
      this,
      [self, copy, force] {
        if (self) emit self->ratingPromptRequested(copy, force);
      },
      Qt::QueuedConnection);
}

// Drops the ride without offering a rating, unlike leaveActiveRide.
void CustomerRidesController::clearActiveRide() {
  stopTimer(m_pollTimer);
  stopTimer(m_waitingTicker);
  m_activeRide.reset();
  notify();
}

// The status decides what happens: completed hands the ride over for rating, arrived runs the
// waiting clock, and any other status just shows the ride. Polling is started by the callers, not
// here.
void CustomerRidesController::updateActiveRideState(const Json& ride) {
  const QString status = ride_record::status(ride);
  if (status == QLatin1String("completed")) {
    leaveActiveRide(ride, true);
    return;
  }
  m_activeRide = ride;
  if (status != QLatin1String("arrived")) {
    stopTimer(m_waitingTicker);
    notify();
    return;
  }
  // Counting from the arrival time corrects missed ticks at each update: arrived at 12:00:00 and
  // now 12:01:30 gives 90. Without a readable time the service's own count is used, or 0.
  std::optional<QDateTime> arrived = ride_record::dateTime(ride, "arrived_at_iso");
  if (!arrived) arrived = ride_record::dateTime(ride, "arrived_at");
  if (arrived) {
    m_waitingSeconds = arrived->secsTo(clock().now());
  } else {
    m_waitingSeconds = ride_record::integer(ride, "waiting_seconds").value_or(0);
  }
  notify();
  startWaitingTicker();
}

// Brings the service's view of the rides into the controller. A failed check changes nothing and
// leaves a running poll timer alone, so the next tick tries again.
QCoro::Task<> CustomerRidesController::checkActiveRide() {
  QPointer<CustomerRidesController> self(this);
  // Numbers follow the order of sending. If checks 7 and 8 are both out and 8 answers first, 7 is
  // dropped later because 7 <= 8; a booking made while 9 is out drops 9 in the same way.
  const std::uint64_t generation = ++m_checkGeneration;
  try {
    if (!m_deps.http) co_return;
    RidesRepository repository(*m_deps.http);
    const Json reply = co_await repository.getActiveRide();
    if (!self) co_return;
    // Checks overlap when the service answers slower than the poll: a reply counts when it is
    // newer than the one applied and than the latest booking or cancellation made here.
    if (generation <= m_appliedCheck || generation <= m_rideChangedAtCheck) co_return;
    m_appliedCheck = generation;
    // The list is built anew and replaced whole, so rides absent from the reply disappear.
    QList<Json> scheduled;
    if (const Json* list = json::find(reply, "scheduled_rides"); list && list->is_array()) {
      for (const Json& entry : *list) {
        if (entry.is_object()) scheduled.append(entry);
      }
    }
    m_scheduledRides = scheduled;
    // A missing key or a value that is no whole number leaves the count alone, while an explicit
    // null sets it to 3.
    if (reply.contains("remaining_cancellations")) {
      const Json& count = reply["remaining_cancellations"];
      if (count.is_null()) {
        m_remainingCancellations = 3;
      } else if (const auto whole = ride_record::integer(reply, "remaining_cancellations")) {
        m_remainingCancellations = int(*whole);
      }
    }
    notify();
    // Kept before the active ride is replaced or cleared, because a ride that vanishes from the
    // reply may still have to be rated.
    const std::optional<Json> previous = m_activeRide;
    const Json* ride = ride_record::isTrue(reply, "has_active_ride") ? ride_record::object(reply, "ride") : nullptr;
    if (ride) {
      const Json copy = *ride;
      // Handled here rather than left to updateActiveRideState, because polling would otherwise be
      // started again for a ride that is over.
      if (ride_record::status(copy) == QLatin1String("completed")) {
        leaveActiveRide(copy, true);
        co_return;
      }
      updateActiveRideState(copy);
      startActiveRidePolling();
      co_return;
    }
    stopTimer(m_pollTimer);
    stopTimer(m_waitingTicker);
    m_activeRide.reset();
    std::optional<Json> toRate;
    // The ride named by the service comes first. Otherwise it is the one shown until this reply,
    // unless it was last seen as cancelled.
    if (const Json* pending = ride_record::object(reply, "pending_rating_ride")) {
      toRate = *pending;
    } else if (previous && ride_record::status(*previous) != QLatin1String("cancelled")) {
      toRate = previous;
    }
    // A ride cancelled here is over without a trip, whatever a late reply says of it.
    if (toRate && m_cancelledHere.contains(ride_record::integer(*toRate, "id").value_or(0))) toRate.reset();
    // With nothing to rate, the ride stored earlier stays. The prompt goes out unforced here,
    // whereas leaveActiveRide forces it.
    if (toRate) m_rideAwaitingRating = toRate;
    notify();
    if (toRate) requestRatingPrompt(*toRate, false);
  } catch (...) {
  }
}

}  // namespace kivo
