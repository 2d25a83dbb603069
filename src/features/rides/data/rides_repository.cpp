/*
 * Turns ride actions into HTTP calls under /customer/rides and hands back the replies. A typical
 * method builds a JSON body or query, awaits the client, and passes the response through
 * replyObject with a label naming the call. The service status and the estimate become typed
 * objects, while most other replies go back as JSON for the caller to read. The estimate and the
 * booking fill their common fields through the same helpers, so both describe a trip with the same
 * keys.
 */
#include "features/rides/data/rides_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/rides/data/rides_request_parts.h"

namespace kivo {

using namespace rides_request;

namespace {

// The keys the estimate and the request share, from "pickup_lat" to "stops_count" and "waypoints".
void addRideWaypoints(Json& body, const QList<RideWaypoint>& waypoints) {
  // Without stops the key is left out altogether, not sent as an empty array.
  if (waypoints.isEmpty()) return;
  Json stops = Json::array();
  for (const RideWaypoint& stop : waypoints) {
    // The address is written for each stop, whereas the coordinates go through addGiven. List
    // order is kept.
    Json entry{{"address", text(stop.address)}};
    addGiven(entry, "lat", stop.lat);
    addGiven(entry, "lng", stop.lng);
    stops.push_back(std::move(entry));
  }
  body["waypoints"] = std::move(stops);
}

void addRideCoordinates(Json& body, const RideFareRequest& fare) {
  addGiven(body, "pickup_lat", fare.pickupLat);
  addGiven(body, "pickup_lng", fare.pickupLng);
  addGiven(body, "dropoff_lat", fare.dropoffLat);
  addGiven(body, "dropoff_lng", fare.dropoffLng);
}

// One number per leg in the order given: legs of 3.5 and 2.0 become "leg_distances": [3.5, 2.0].
// An empty list adds no key.
void addRideLegDistances(Json& body, const QList<double>& legs) {
  if (legs.isEmpty()) return;
  Json list = Json::array();
  for (const double leg : legs) list.push_back(leg);
  body["leg_distances"] = std::move(list);
}

void addRideArea(Json& body, const RideFareRequest& fare) {
  addNonEmpty(body, "governorate", fare.governorate);
  addNonEmpty(body, "city", fare.city);
}

}  // namespace

// The arguments are taken by value, as elsewhere in this class, so that they live in the
// coroutine's own frame; a reference could dangle once the caller moves on during the await.
QCoro::Task<RideServiceStatus> RidesRepository::fetchServiceStatus(std::optional<QString> city,
                                                                   std::optional<QString> governorate) {
  RequestOptions options;
  // Only empty values are left out: a blank is sent as it is.
  addNonEmpty(options.query, "governorate", governorate);
  addNonEmpty(options.query, "city", city);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rides/status"), std::move(options));
  co_return RideServiceStatus::fromJson(replyObject(response, "the rides status"));
}

// Prices a trip without booking it. Scope, vehicle, distance, trip type and stop count are written
// in every case; the legs and waypoints appear only when their lists have entries.
QCoro::Task<RideEstimate> RidesRepository::estimateFare(RideFareRequest request) {
  Json body = Json::object();
  body["trip_scope"] = text(request.tripScope);
  body["vehicle_type"] = text(request.vehicleType);
  body["distance_km"] = request.distanceKm;
  body["trip_type"] = text(request.tripType);
  addRideCoordinates(body, request);
  addRideLegDistances(body, request.legDistances);
  // Taken from the request and not counted from the waypoints, so the caller has to keep the two
  // in step.
  body["stops_count"] = request.stopsCount;
  addRideWaypoints(body, request.waypoints);
  addTrimmed(body, "promo_code", request.promoCode);
  addNonEmpty(body, "scheduled_at", request.scheduledAt);
  addRideArea(body, request);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/rides/estimate"), std::move(body));
  co_return RideEstimate::fromJson(replyObject(response, "the fare estimate"));
}

// Sends the fare fields of estimateFare plus what only a booking needs: the two addresses, notes,
// points, payment method and passenger. A fare field added to one of the two methods usually
// belongs in the other as well, or the quoted and the booked trip will differ.
QCoro::Task<Json> RidesRepository::requestRide(RideBookingRequest request) {
  // Refers into the by-value parameter, which lives until the coroutine ends, so it stays valid
  // across the await.
  const RideFareRequest& fare = request.fare;
  Json body = Json::object();
  body["trip_scope"] = text(fare.tripScope);
  body["vehicle_type"] = text(fare.vehicleType);
  body["pickup_address"] = text(request.pickupAddress);
  body["dropoff_address"] = text(request.dropoffAddress);
  body["trip_type"] = text(fare.tripType);
  body["distance_km"] = fare.distanceKm;
  addRideCoordinates(body, fare);
  addTrimmed(body, "customer_notes", request.customerNotes);
  body["use_points"] = request.usePoints;
  addRideLegDistances(body, fare.legDistances);
  body["stops_count"] = fare.stopsCount;
  addRideWaypoints(body, fare.waypoints);
  addNonEmpty(body, "payment_method", request.paymentMethod);
  addTrimmed(body, "promo_code", fare.promoCode);
  addNonEmpty(body, "scheduled_at", fare.scheduledAt);
  addTrimmed(body, "passenger_name", request.passengerName);
  addTrimmed(body, "passenger_phone", request.passengerPhone);
  addRideArea(body, fare);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/rides/request"), std::move(body));
  co_return replyObject(response, "the ride request");
}

QCoro::Task<Json> RidesRepository::getActiveRide() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rides/active"));
  co_return replyObject(response, "the active ride");
}

QCoro::Task<Json> RidesRepository::fetchCustomerRideHistory() {
  RequestOptions options;
  // The page is fixed at 1, so callers get that page of the history and cannot ask for a later one
  // here.
  options.query.add(QStringLiteral("page"), 1);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rides/history"), std::move(options));
  co_return replyObject(response, "the ride history");
}

QCoro::Task<Json> RidesRepository::cancelRide(std::int64_t rideId) {
  // Posts an empty JSON object as the body, unlike changeCaptain and confirmCaptain, which pass no
  // body.
  const HttpResponse response = co_await m_http->post(idPath("/customer/rides", rideId, "/cancel"), Json::object());
  co_return replyObject(response, "the ride cancellation");
}

// The rating is sent as given, with no range check here, so the caller must supply an acceptable
// value.
QCoro::Task<void> RidesRepository::rateRide(std::int64_t rideId, int rating, std::optional<QString> comment) {
  // The inner braces form one key and value pair, which makes the body an object: a rating of 5
  // gives {"rating": 5}.
  Json body{{"rating", rating}};
  // A comment of spaces alone counts as none, and then only the rating is sent.
  if (comment && !comment->trimmed().isEmpty()) {
    // The same trimmed text goes under both keys: " good " is sent as "good" twice.
    body["comment"] = text(comment->trimmed());
    body["rating_comment"] = text(comment->trimmed());
  }
  // The reply is dropped and the task carries no value, so a failure can reach the caller only as
  // an exception.
  co_await m_http->post(idPath("/customer/rides", rideId, "/rate"), std::move(body));
}

QCoro::Task<Json> RidesRepository::changeCaptain(std::int64_t rideId) {
  const HttpResponse response = co_await m_http->post(idPath("/customer/rides", rideId, "/change-captain"));
  co_return replyObject(response, "the captain change");
}

QCoro::Task<Json> RidesRepository::changeRideVehicle(std::int64_t rideId, QString vehicleType) {
  Json body{{"vehicle_type", text(vehicleType)}};
  const HttpResponse response = co_await m_http->post(idPath("/customer/rides", rideId, "/change-vehicle"), std::move(body));
  co_return replyObject(response, "the vehicle change");
}

QCoro::Task<Json> RidesRepository::confirmCaptain(std::int64_t rideId) {
  const HttpResponse response = co_await m_http->post(idPath("/customer/rides", rideId, "/confirm-captain"));
  co_return replyObject(response, "the captain confirmation");
}

QCoro::Task<Json> RidesRepository::fetchCaptainProfile() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/rides/captain-profile"));
  // Bypasses replyObject: a reply that is null or a list becomes an empty object, which callers
  // should be ready for.
  co_return response.data.is_object() ? response.data : Json::object();
}

QCoro::Task<void> RidesRepository::registerAsCaptain(CaptainApplication application) {
  Json body = Json::object();
  // An empty phone is left out, while the vehicle, plate and national ID fields below are sent
  // even when empty.
  if (!application.phone.isEmpty()) body["phone"] = text(application.phone);
  body["vehicle_type"] = text(application.vehicleType);
  body["vehicle_name"] = text(application.vehicleName);
  body["vehicle_model_year"] = text(application.vehicleModelYear);
  body["plate_number"] = text(application.plateNumber);
  body["national_id"] = text(application.nationalId);
  addGiven(body, "vehicle_color", application.vehicleColor);
  addNonEmpty(body, "governorate", application.governorate);
  addNonEmpty(body, "city", application.city);
  addGiven(body, "driver_license_expires_at", application.driverLicenseExpiresAt);
  addGiven(body, "vehicle_license_expires_at", application.vehicleLicenseExpiresAt);
  addGiven(body, "personal_photo", application.personalPhoto);
  addGiven(body, "vehicle_image", application.vehicleImage);
  addGiven(body, "driver_license_image", application.driverLicenseImage);
  addGiven(body, "vehicle_license_image", application.vehicleLicenseImage);
  addGiven(body, "national_id_front_image", application.nationalIdFrontImage);
  addGiven(body, "national_id_back_image", application.nationalIdBackImage);
  // Sent even when false; nothing here stops an application whose terms were not accepted.
  body["terms_accepted"] = application.termsAccepted;
  co_await m_http->post(QStringLiteral("/customer/rides/captain-register"), std::move(body));
}

QCoro::Task<QString> RidesRepository::uploadCaptainImage(QByteArray bytes, QString fileName, QString type) {
  MultipartForm form;
  form.addFile(QStringLiteral("image"), fileName, bytes);
  form.addField(QStringLiteral("type"), type);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/rides/upload-image"), std::move(form));
  const Json reply = replyObject(response, "the image upload");
  // The path wins when the reply has both keys, and the url is used only without it. With neither,
  // the result is an empty string, so the caller must check for that before using it.
  if (const Json* path = json::find(reply, "path")) co_return json::toText(*path);
  if (const Json* url = json::find(reply, "url")) co_return json::toText(*url);
  co_return QString();
}

}  // namespace kivo
