// The administration side of the ride service: live rides, captains, commission invoices, payouts,
// pricing and service settings, promo codes and ride reviews.

#include "features/rides/data/rides_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/rides/data/rides_request_parts.h"

namespace kivo {

using namespace rides_request;

namespace {

// A count of the ride list: 0 when absent, a JSON number cut toward zero, anything else fails.
std::int64_t adminRideCount(const Json& counts, std::string_view key) {
  const Json* value = json::find(counts, key);
  // Absence and a wrong type part ways here: a reply without "cancelled" counts 0, while
  // "cancelled": "3" throws and fails the whole call before a single row is read.
  if (!value) return 0;
  if (!value->is_number()) throw json::JsonReadError("the ride count \"" + std::string(key) + "\" is not a number");
  return json::toIntTruncating(*value);
}

// The rows of a list reply: the first of the named arrays that is there, or the bare array.
const Json* adminRideRows(const Json& data, std::string_view nestedKey, std::string_view listKey) {
  // Checked before the object test, because a bare array has no keys to look up. The returned
  // pointer refers into the caller's data and is valid only while that reply lives.
  if (data.is_array()) return &data;
  if (!data.is_object()) return nullptr;
  // A "data" that is not an array does not end the search. The captains call passes "data" as the
  // nested key too, so {"data": {"data": […]}} fails here and is picked up by the holder lookup
  // below.
  if (const Json* rows = json::find(data, "data"); rows && rows->is_array()) return rows;
  if (const Json* holder = json::find(data, nestedKey); holder && holder->is_object()) {
    if (const Json* rows = json::find(*holder, "data"); rows && rows->is_array()) return rows;
  }
  // Also reached when the nested holder was an object without a "data" array. For the ride list
  // both keys are "rides": {"rides": […]} fails the object test above and matches here.
  if (const Json* rows = json::find(data, listKey); rows && rows->is_array()) return rows;
  return nullptr;
}

// Each row that is an object and reads; the others are dropped.
template <typename Row>
QList<Row> readAdminRideRows(const Json* rows) {
  QList<Row> read;
  // Null means that no list was found; the caller gets the same empty result as for an empty
  // array.
  if (!rows) return read;
  for (const Json& row : *rows) {
    if (!row.is_object()) continue;
    // The try sits inside the loop so that a bad row costs only itself: of three rows with an
    // unreadable second, the first and third remain, in order. Exceptions of other types still
    // leave the function.
    try {
      read.append(Row::fromJson(row));
    } catch (const json::JsonReadError&) {
      // An unreadable row is left out; the list stands.
    }
  }
  return read;
}

}  // namespace

// The arguments are taken by value because a coroutine keeps its parameters in its own frame;
// references could dangle once the call suspends on the request.
QCoro::Task<AdminRidesResult> RidesRepository::fetchAdminRides(QString search, QString status, QString tripScope) {
  RequestOptions options;
  // Only the exact lower-case "all" lifts a filter. Unlike in fetchAdminInvoices, an empty status
  // or scope is not left out here but handed to the query.
  if (status != QLatin1String("all")) options.query.add(QStringLiteral("status"), status);
  if (tripScope != QLatin1String("all")) options.query.add(QStringLiteral("trip_scope"), tripScope);
  addTrimmed(options.query, "search", search);
  options.query.add(QStringLiteral("page"), 1);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides"), std::move(options));
  AdminRidesResult result;
  // Counts and rows are read independently: a bare array or a reply without a "counts" object
  // keeps the zero defaults and can still deliver rows.
  if (const Json* counts = json::find(response.data, "counts"); counts && counts->is_object()) {
    result.counts.all = adminRideCount(*counts, "all");
    result.counts.active = adminRideCount(*counts, "active");
    result.counts.completed = adminRideCount(*counts, "completed");
    result.counts.cancelled = adminRideCount(*counts, "cancelled");
  }
  // The row pointer refers into the local response, which lives in the coroutine frame until the
  // models are built, so the result holds nothing that depends on the reply.
  result.rides = readAdminRideRows<AdminRideItem>(adminRideRows(response.data, "rides", "rides"));
  co_return result;
}

QCoro::Task<Json> RidesRepository::fetchAdminRidesFleetMap() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/fleet-map"));
  co_return replyObject(response, "the fleet map");
}

QCoro::Task<void> RidesRepository::adminCancelRide(std::int64_t rideId, std::optional<QString> reason) {
  // Begun as an explicit object so that the body is still {} when a missing or blank reason adds
  // no key.
  Json body = Json::object();
  addTrimmed(body, "reason", reason);
  co_await m_http->post(idPath("/admin/rides", rideId, "/cancel"), std::move(body));
}

QCoro::Task<Json> RidesRepository::adminAssignCaptain(std::int64_t rideId, std::int64_t captainId) {
  // The doubled braces matter: one pair inside the outer list makes the object {"captain_id": 7},
  // whereas single braces would make the array ["captain_id", 7].
  Json body{{"captain_id", captainId}};
  const HttpResponse response = co_await m_http->post(idPath("/admin/rides", rideId, "/assign-captain"), std::move(body));
  co_return replyObject(response, "the captain assignment");
}

QCoro::Task<QList<RideCaptainItem>> RidesRepository::fetchAdminCaptains() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/captains"));
  co_return readAdminRideRows<RideCaptainItem>(adminRideRows(response.data, "data", "captains"));
}

QCoro::Task<Json> RidesRepository::fetchAdminCaptainDetails(std::int64_t captainId) {
  const HttpResponse response = co_await m_http->get(idPath("/admin/rides/captains", captainId));
  co_return replyObject(response, "the captain");
}

QCoro::Task<void> RidesRepository::updateCaptainStatus(std::int64_t captainId, QString status,
                                                       std::optional<QString> adminNotes) {
  Json body{{"status", text(status)}};
  // Presence alone decides here, so an empty note is still sent as "", where addTrimmed would
  // leave the key out.
  addGiven(body, "admin_notes", adminNotes);
  co_await m_http->post(idPath("/admin/rides/captains", captainId, "/status"), std::move(body));
}

QCoro::Task<void> RidesRepository::updateCaptainInfo(std::int64_t captainId, CaptainInfoChanges changes) {
  // Only the fields that hold a value become keys: a change of phone alone sends one key, and an
  // empty string counts as a value. With no changes at all the request still goes out.
  Json body = Json::object();
  addGiven(body, "phone", changes.phone);
  addGiven(body, "plate_number", changes.plateNumber);
  addGiven(body, "vehicle_name", changes.vehicleName);
  addGiven(body, "vehicle_model_year", changes.vehicleModelYear);
  addGiven(body, "vehicle_color", changes.vehicleColor);
  addGiven(body, "governorate", changes.governorate);
  addGiven(body, "city", changes.city);
  co_await m_http->post(idPath("/admin/rides/captains", captainId, "/update-info"), std::move(body));
}

QCoro::Task<Json> RidesRepository::fetchAdminInvoices(QString search, QString status) {
  RequestOptions options;
  if (!status.isEmpty() && status != QLatin1String("all")) options.query.add(QStringLiteral("status"), status);
  // Tested without trimming: a search of blanks only is sent as it stands, while fetchAdminRides
  // drops it.
  if (!search.isEmpty()) options.query.add(QStringLiteral("search"), search);
  options.query.add(QStringLiteral("page"), 1);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/invoices"), std::move(options));
  co_return replyObject(response, "the invoices");
}

QCoro::Task<Json> RidesRepository::fetchAdminInvoiceDetails(std::int64_t invoiceId) {
  const HttpResponse response = co_await m_http->get(idPath("/admin/rides/invoices", invoiceId));
  co_return replyObject(response, "the invoice");
}

QCoro::Task<Json> RidesRepository::adminApproveInvoice(std::int64_t invoiceId, std::optional<QString> notes) {
  Json body = Json::object();
  addTrimmed(body, "notes", notes);
  const HttpResponse response = co_await m_http->post(idPath("/admin/rides/invoices", invoiceId, "/approve"), std::move(body));
  co_return replyObject(response, "the invoice approval");
}

QCoro::Task<Json> RidesRepository::adminRejectInvoice(std::int64_t invoiceId, QString reason) {
  // Set directly instead of through addTrimmed, which would drop a blank text: a reason of three
  // spaces is sent as {"reason": ""}.
  Json body{{"reason", text(reason.trimmed())}};
  const HttpResponse response = co_await m_http->post(idPath("/admin/rides/invoices", invoiceId, "/reject"), std::move(body));
  co_return replyObject(response, "the invoice rejection");
}

QCoro::Task<Json> RidesRepository::adminMarkInvoicePaid(std::int64_t invoiceId, std::optional<QString> notes,
                                                        std::optional<QString> paymentMethod) {
  Json body = Json::object();
  // The two optional values follow different rules: notes " ok " with no method gives {"notes":
  // "ok"}, while a method that is present goes out unchanged, even when empty.
  addTrimmed(body, "notes", notes);
  addGiven(body, "payment_method", paymentMethod);
  const HttpResponse response =
      co_await m_http->post(idPath("/admin/rides/invoices", invoiceId, "/mark-paid"), std::move(body));
  co_return replyObject(response, "the invoice payment");
}

QCoro::Task<Json> RidesRepository::adminGenerateWeeklyInvoices() {
  const HttpResponse response = co_await m_http->post(QStringLiteral("/admin/rides/invoices/generate"));
  co_return replyObject(response, "the weekly invoices");
}

QCoro::Task<Json> RidesRepository::fetchAdminPayoutRequests() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/payouts"));
  co_return replyObject(response, "the payout requests");
}

QCoro::Task<Json> RidesRepository::adminProcessPayoutRequest(std::int64_t payoutId, QString action,
                                                             std::optional<QString> notes) {
  // The action is passed on without a check, so the caller must supply one of the accepted words.
  Json body{{"action", text(action)}};
  addTrimmed(body, "notes", notes);
  const HttpResponse response = co_await m_http->post(idPath("/admin/rides/payouts", payoutId, "/process"), std::move(body));
  co_return replyObject(response, "the payout decision");
}

QCoro::Task<Json> RidesRepository::fetchAdminSettings() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/settings"));
  co_return replyObject(response, "the ride settings");
}

QCoro::Task<void> RidesRepository::updateAdminPricing(Json settings) {
  co_await m_http->post(QStringLiteral("/admin/rides/settings/pricing"), std::move(settings));
}

QCoro::Task<void> RidesRepository::toggleAdminService(QString messageAr, QString messageEn, bool enabled) {
  // Both messages accompany the switch in either direction, also when the service is being enabled
  // or a text is empty.
  Json body{{"is_enabled", enabled}, {"disabled_message_ar", text(messageAr)}, {"disabled_message_en", text(messageEn)}};
  co_await m_http->post(QStringLiteral("/admin/rides/settings/toggle"), std::move(body));
}

QCoro::Task<QList<Json>> RidesRepository::fetchAdminPromoCodes() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/promo-codes"));
  // Stricter than the ride and captain lists: a bare array fails here, and only an object without
  // a "promo_codes" array yields an empty list. The named local keeps the array alive during the
  // loop.
  const Json reply = replyObject(response, "the promo codes");
  QList<Json> codes;
  if (const Json* list = json::find(reply, "promo_codes"); list && list->is_array()) {
    for (const Json& code : *list) {
      if (code.is_object()) codes.append(code);
    }
  }
  co_return codes;
}

QCoro::Task<Json> RidesRepository::createAdminPromoCode(AdminPromoCodeDraft draft) {
  Json body = Json::object();
  // " save10 " is sent as "SAVE10"; a blank code still sends the key with an empty text.
  body["code"] = text(draft.code.trimmed().toUpper());
  body["title"] = text(draft.title.trimmed());
  body["discount_type"] = text(draft.discountType);
  body["discount_value"] = draft.discountValue;
  // For the three optional limits, an absent value, zero and a negative one all mean no key, so a
  // cap of 0 is never sent as a number.
  if (draft.maxDiscountAmount && *draft.maxDiscountAmount > 0) body["max_discount_amount"] = *draft.maxDiscountAmount;
  // Not optional, so it is sent even at 0, as is the per-user limit below.
  body["min_fare_amount"] = draft.minFareAmount;
  body["trip_scope"] = text(draft.tripScope);
  if (draft.firstRidesLimit && *draft.firstRidesLimit > 0) body["first_rides_limit"] = *draft.firstRidesLimit;
  body["max_uses_per_user"] = draft.maxUsesPerUser;
  if (draft.maxUsesTotal && *draft.maxUsesTotal > 0) body["max_uses_total"] = *draft.maxUsesTotal;
  const HttpResponse response = co_await m_http->post(QStringLiteral("/admin/rides/promo-codes"), std::move(body));
  co_return replyObject(response, "the new promo code");
}

QCoro::Task<Json> RidesRepository::toggleAdminPromoCode(std::int64_t promoCodeId) {
  const HttpResponse response = co_await m_http->post(idPath("/admin/rides/promo-codes", promoCodeId, "/toggle"));
  co_return replyObject(response, "the promo code switch");
}

QCoro::Task<void> RidesRepository::deleteAdminPromoCode(std::int64_t promoCodeId) {
  co_await m_http->del(idPath("/admin/rides/promo-codes", promoCodeId));
}

QCoro::Task<Json> RidesRepository::fetchAdminRideReviews(std::optional<int> rating, QString search) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), 1);
  options.query.add(QStringLiteral("per_page"), 50);
  // This tests whether a rating was given, not its value, so a given 0 would be sent as well.
  if (rating) options.query.add(QStringLiteral("rating"), *rating);
  addTrimmed(options.query, "search", search);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/admin/rides/reviews"), std::move(options));
  co_return replyObject(response, "the ride reviews");
}

}  // namespace kivo
