// The captain side of the ride service: the dashboard, going online, positions, ride offers and
// steps, history, feedbacks, commission invoices, payouts and the vehicle profile.

#include "features/rides/data/rides_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/rides/data/rides_request_parts.h"

namespace kivo {

using namespace rides_request;

// The reply goes through replyObject, so a body that is a list, a text or null ends the task with
// json::JsonReadError, which names the operation, and the caller can rely on an object.
QCoro::Task<Json> RidesRepository::fetchCaptainDashboard() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/captain/rides/dashboard"));
  co_return replyObject(response, "the captain dashboard");
}

QCoro::Task<Json> RidesRepository::toggleCaptainOnline(std::optional<double> latitude, std::optional<double> longitude) {
  // Starts as an empty object, because a default Json is null: without coordinates the request
  // still carries {}. Each coordinate is added independently, so one may be sent without the
  // other.
  Json body = Json::object();
  addGiven(body, "lat", latitude);
  addGiven(body, "lng", longitude);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/captain/rides/toggle-online"), std::move(body));
  co_return replyObject(response, "going online");
}

// The reply body is not looked at, so an answer that is no object passes here, while
// captainUpdateLocation fails on one. An exception from the post itself still reaches the caller.
QCoro::Task<void> RidesRepository::updateCaptainIdleLocation(double latitude, double longitude) {
  Json body{{"lat", latitude}, {"lng", longitude}};
  co_await m_http->post(QStringLiteral("/captain/rides/location"), std::move(body));
}

QCoro::Task<Json> RidesRepository::fetchAvailableRidesPayload() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/captain/rides/available"));
  // Two reply shapes are accepted: an object is handed over unchanged, and a bare list is wrapped,
  // so [{"id": 7}] becomes {"rides": [{"id": 7}]}. Anything else counts as no rides and does not
  // throw, so the caller gets an object either way.
  if (response.data.is_object()) co_return response.data;
  if (response.data.is_array()) co_return Json{{"rides", response.data}};
  co_return Json{{"rides", Json::array()}};
}

QCoro::Task<QList<Json>> RidesRepository::fetchAvailableRides() {
  const Json payload = co_await fetchAvailableRidesPayload();
  QList<Json> rides;
  const Json* list = json::find(payload, "rides");
  // An object reply without "rides" means an empty list, but a "rides" of another type, such as
  // {"rides": {}}, throws, so a malformed answer is not mistaken for no offers.
  if (!list) co_return rides;
  if (!list->is_array()) throw json::JsonReadError("the available rides are not a list");
  for (const Json& ride : *list) rides.append(ride);
  co_return rides;
}

QCoro::Task<Json> RidesRepository::acceptCaptainRide(std::int64_t rideId) {
  // Posts without a body; the ride id travels in the path alone, so ride 42 goes to
  // "/captain/rides/42/accept".
  const HttpResponse response = co_await m_http->post(idPath("/captain/rides", rideId, "/accept"));
  co_return replyObject(response, "accepting the ride");
}

QCoro::Task<Json> RidesRepository::skipCaptainRide(std::int64_t rideId) {
  const HttpResponse response = co_await m_http->post(idPath("/captain/rides", rideId, "/skip"));
  co_return replyObject(response, "skipping the ride");
}

QCoro::Task<Json> RidesRepository::captainMarkArrival(std::int64_t rideId) {
  const HttpResponse response = co_await m_http->post(idPath("/captain/rides", rideId, "/arrived"));
  co_return replyObject(response, "the arrival");
}

QCoro::Task<Json> RidesRepository::captainStartRide(std::int64_t rideId) {
  // Starting, the position during a ride and completing are posted under "/customer/rides", while
  // accepting, skipping, arriving and cancelling use "/captain/rides". Ride 42 gives
  // "/customer/rides/42/captain-start", so the prefixes are not interchangeable.
  const HttpResponse response = co_await m_http->post(idPath("/customer/rides", rideId, "/captain-start"));
  co_return replyObject(response, "starting the ride");
}

// The position belongs to one ride and its reply is returned; updateCaptainIdleLocation sends the
// same two keys without a ride id.
QCoro::Task<Json> RidesRepository::captainUpdateLocation(std::int64_t rideId, double latitude, double longitude) {
  Json body{{"lat", latitude}, {"lng", longitude}};
  const HttpResponse response =
      co_await m_http->post(idPath("/customer/rides", rideId, "/captain-location"), std::move(body));
  co_return replyObject(response, "the ride position");
}

QCoro::Task<Json> RidesRepository::captainCompleteRide(std::int64_t rideId, double collectedAmount) {
  // The amount is sent as given, with no check here for zero or negative values.
  Json body{{"collected_amount", collectedAmount}};
  const HttpResponse response =
      co_await m_http->post(idPath("/customer/rides", rideId, "/captain-complete"), std::move(body));
  co_return replyObject(response, "completing the ride");
}

QCoro::Task<Json> RidesRepository::captainCancelRide(std::int64_t rideId, std::optional<QString> reason) {
  // A missing or blank reason leaves the body as {}, and "  late " is sent as "late".
  Json body = Json::object();
  addTrimmed(body, "reason", reason);
  const HttpResponse response = co_await m_http->post(idPath("/captain/rides", rideId, "/cancel"), std::move(body));
  co_return replyObject(response, "cancelling the ride");
}

QCoro::Task<Json> RidesRepository::fetchCaptainRideHistory() {
  RequestOptions options;
  // The page is fixed, so entries that the service puts on later pages are not reached through
  // this call.
  options.query.add(QStringLiteral("page"), 1);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/captain/rides/history"), std::move(options));
  co_return replyObject(response, "the captain's ride history");
}

QCoro::Task<Json> RidesRepository::fetchCaptainFeedbacks(std::optional<int> star) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), 1);
  // Without a star the key is left out of the query, so no filter is sent. The number is passed on
  // without a range check.
  if (star) options.query.add(QStringLiteral("star"), *star);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/captain/rides/feedbacks"), std::move(options));
  co_return replyObject(response, "the captain's feedbacks");
}

QCoro::Task<Json> RidesRepository::fetchCaptainInvoices() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/captain/rides/invoices"));
  co_return replyObject(response, "the captain's invoices");
}

QCoro::Task<Json> RidesRepository::fetchCaptainInvoiceDetails(std::int64_t invoiceId) {
  // With no suffix given, idPath ends at the id: invoice 15 is read from
  // "/captain/rides/invoices/15".
  const HttpResponse response = co_await m_http->get(idPath("/captain/rides/invoices", invoiceId));
  co_return replyObject(response, "the invoice");
}

// Builds a multipart form and not a JSON body, because the receipt travels as a file. The
// reference and the receipt are both optional, and a call with neither still posts the payment
// method.
QCoro::Task<Json> RidesRepository::submitCaptainInvoicePayment(std::int64_t invoiceId, QByteArray receipt,
                                                               std::optional<QString> receiptFileName,
                                                               std::optional<QString> paymentReference) {
  MultipartForm form;
  form.addField(QStringLiteral("payment_method"), QStringLiteral("instapay"));
  // value_or makes a missing reference equal to a blank one, and the check after trimming leaves
  // out both.
  const QString reference = paymentReference.value_or(QString()).trimmed();
  if (!reference.isEmpty()) form.addField(QStringLiteral("payment_reference"), reference);
  // An empty receipt adds no file part, and receiptFileName is then unused. The name falls back to
  // "receipt.jpg" when missing or empty, but it is not trimmed, so a name of spaces only is kept.
  if (!receipt.isEmpty()) {
    const QString name = receiptFileName && !receiptFileName->isEmpty() ? *receiptFileName : QStringLiteral("receipt.jpg");
    form.addFile(QStringLiteral("receipt"), name, receipt);
  }
  const HttpResponse response =
      co_await m_http->post(idPath("/captain/rides/invoices", invoiceId, "/pay"), std::move(form));
  co_return replyObject(response, "the invoice payment");
}

QCoro::Task<Json> RidesRepository::fetchCaptainPayouts() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/captain/rides/payouts"));
  co_return replyObject(response, "the captain's payouts");
}

QCoro::Task<Json> RidesRepository::requestCaptainPayout(double amount, QString payoutMethod, QString payoutDestination,
                                                        std::optional<QString> notes) {
  // Method and destination go out exactly as passed, even when empty; only the notes are trimmed
  // and dropped when blank.
  Json body{{"amount", amount}, {"payout_method", text(payoutMethod)}, {"payout_destination", text(payoutDestination)}};
  addTrimmed(body, "notes", notes);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/captain/rides/payouts"), std::move(body));
  co_return replyObject(response, "the payout request");
}

// The caller's Json becomes the whole body: no key is checked, added or removed here, so its key
// names must be the ones the service expects.
QCoro::Task<Json> RidesRepository::updateCaptainVehicleProfile(Json vehicleFields) {
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/captain/rides/profile/vehicle"), std::move(vehicleFields));
  co_return replyObject(response, "the vehicle profile");
}

}  // namespace kivo
