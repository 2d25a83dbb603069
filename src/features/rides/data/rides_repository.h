#pragma once

#include "core/utils/json.h"
#include "features/rides/domain/admin_ride_item.h"
#include "features/rides/domain/ride_captain_item.h"
#include "features/rides/domain/ride_estimate.h"
#include "features/rides/domain/ride_service_status.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace kivo {

class KivoHttpClient;

// Wording of the argument rules below: "when given" means present; "when non-empty" means
// present and at least one character long, sent untrimmed; "trimmed" means sent without the
// blanks around it and left out when nothing remains.

// One intermediate stop of a ride: sent as {"address", "lat", "lng"}, the coordinates when known.
struct RideWaypoint {
  QString address;
  std::optional<double> lat;
  std::optional<double> lng;
  bool operator==(const RideWaypoint&) const = default;
};

// What a fare estimate is asked for.
struct RideFareRequest {
  std::optional<QString> city;         // when non-empty
  std::optional<QString> governorate;  // when non-empty
  QString tripScope;    // "inside_city", "outside_city", "freight"
  QString vehicleType;  // "private_car", "luxury", "scooter", "van", "freight_truck"
  QString tripType;     // "one_way", "round_trip", "multi_stop"
  double distanceKm = 0;
  std::optional<double> pickupLat;
  std::optional<double> pickupLng;
  std::optional<double> dropoffLat;
  std::optional<double> dropoffLng;
  QList<double> legDistances;  // sent when not empty
  int stopsCount = 0;          // always sent
  QList<RideWaypoint> waypoints;  // sent when not empty
  std::optional<QString> promoCode;    // trimmed
  std::optional<QString> scheduledAt;  // ISO-8601, when non-empty
};

// A ride request: the estimate's values and what booking adds.
struct RideBookingRequest {
  RideFareRequest fare;
  QString pickupAddress;
  QString dropoffAddress;
  std::optional<QString> customerNotes;   // trimmed
  bool usePoints = false;                 // always sent
  std::optional<QString> paymentMethod;   // "cash", "wallet"; when non-empty
  std::optional<QString> passengerName;   // trimmed (a ride for someone else)
  std::optional<QString> passengerPhone;  // trimmed
};

// A customer's application to drive as a captain. The six images are the paths that
// uploadCaptainImage returned.
struct CaptainApplication {
  std::optional<QString> city;         // when non-empty
  std::optional<QString> governorate;  // when non-empty
  QString phone;                       // when non-empty
  QString vehicleType;
  QString vehicleName;
  QString vehicleModelYear;
  QString plateNumber;
  QString nationalId;
  std::optional<QString> vehicleColor;             // when given
  std::optional<QString> driverLicenseExpiresAt;   // when given
  std::optional<QString> vehicleLicenseExpiresAt;  // when given
  std::optional<QString> personalPhoto;            // each image when given
  std::optional<QString> vehicleImage;
  std::optional<QString> driverLicenseImage;
  std::optional<QString> vehicleLicenseImage;
  std::optional<QString> nationalIdFrontImage;
  std::optional<QString> nationalIdBackImage;
  bool termsAccepted = false;  // always sent
};

// An administrator's changes to a captain's data: each sent when given, unchanged.
struct CaptainInfoChanges {
  std::optional<QString> phone;
  std::optional<QString> plateNumber;
  std::optional<QString> vehicleName;
  std::optional<QString> vehicleModelYear;
  std::optional<QString> vehicleColor;
  std::optional<QString> governorate;
  std::optional<QString> city;
};

// A new promo code.
struct AdminPromoCodeDraft {
  QString code;          // sent trimmed and upper-cased, always
  QString title;         // sent trimmed, always
  QString discountType;  // "fixed", "percent"
  double discountValue = 0;
  std::optional<double> maxDiscountAmount;       // only above 0
  double minFareAmount = 0;
  QString tripScope;
  std::optional<std::int64_t> firstRidesLimit;   // only above 0
  std::int64_t maxUsesPerUser = 0;
  std::optional<std::int64_t> maxUsesTotal;      // only above 0
};

// The counts of the administration's ride list.
struct AdminRideCounts {
  std::int64_t all = 0;
  std::int64_t active = 0;
  std::int64_t completed = 0;
  std::int64_t cancelled = 0;
  bool operator==(const AdminRideCounts&) const = default;
};

struct AdminRidesResult {
  AdminRideCounts counts;
  QList<AdminRideItem> rides;
};

// The ride service's endpoints for customers, captains and administrators over the shared API
// client. Stateless and cheap: build one per use. Each operation sends one request; failures
// (transport, statuses outside 2xx) reach the caller unchanged, nothing is caught, retried or
// mapped. An operation that returns a reply object ("reply map", Json) or a model needs the reply
// body to be a JSON object and otherwise fails with json::JsonReadError; one that returns nothing
// ignores the body. Ids go into the path as one decimal segment each.
class RidesRepository {
public:
  explicit RidesRepository(KivoHttpClient& http) : m_http(&http) {}

  // ---- Customers ---------------------------------------------------------------------------

  // GET /customer/rides/status with "governorate", then "city", each when non-empty.
  QCoro::Task<RideServiceStatus> fetchServiceStatus(std::optional<QString> city, std::optional<QString> governorate);
  // POST /customer/rides/estimate.
  QCoro::Task<RideEstimate> estimateFare(RideFareRequest request);
  // POST /customer/rides/request; the reply object (the new ride).
  QCoro::Task<Json> requestRide(RideBookingRequest request);
  // GET /customer/rides/active (a 404 is a failure like any other).
  QCoro::Task<Json> getActiveRide();
  // GET /customer/rides/history?page=1.
  QCoro::Task<Json> fetchCustomerRideHistory();
  // POST /customer/rides/{id}/cancel with {}.
  QCoro::Task<Json> cancelRide(std::int64_t rideId);
  // POST /customer/rides/{id}/rate: "rating", then the trimmed comment under "comment" and
  // "rating_comment" when it is not blank.
  QCoro::Task<void> rateRide(std::int64_t rideId, int rating, std::optional<QString> comment);
  // POST /customer/rides/{id}/change-captain without a body.
  QCoro::Task<Json> changeCaptain(std::int64_t rideId);
  // POST /customer/rides/{id}/change-vehicle with "vehicle_type".
  QCoro::Task<Json> changeRideVehicle(std::int64_t rideId, QString vehicleType);
  // POST /customer/rides/{id}/confirm-captain without a body.
  QCoro::Task<Json> confirmCaptain(std::int64_t rideId);
  // GET /customer/rides/captain-profile: the reply object, or an empty object when the reply is
  // none (the one operation that never fails on the body's shape).
  QCoro::Task<Json> fetchCaptainProfile();
  // POST /customer/rides/captain-register.
  QCoro::Task<void> registerAsCaptain(CaptainApplication application);
  // POST /customer/rides/upload-image, multipart "image" (the file) then "type" ("personal",
  // "general", "license", "vehicle"): the reply's "path" as text, else its "url", else "".
  QCoro::Task<QString> uploadCaptainImage(QByteArray bytes, QString fileName, QString type);

  // ---- Captains ----------------------------------------------------------------------------

  // GET /captain/rides/dashboard.
  QCoro::Task<Json> fetchCaptainDashboard();
  // POST /captain/rides/toggle-online with "lat", "lng", each when given ({} without).
  QCoro::Task<Json> toggleCaptainOnline(std::optional<double> latitude, std::optional<double> longitude);
  // POST /captain/rides/location: an online captain without a ride.
  QCoro::Task<void> updateCaptainIdleLocation(double latitude, double longitude);
  // GET /captain/rides/available, always a map: an object as it is, an array as {"rides": […]},
  // anything else as {"rides": []}.
  QCoro::Task<Json> fetchAvailableRidesPayload();
  // The payload's "rides" elements, handed over unread; empty when "rides" is absent; fails when
  // it holds anything but an array.
  QCoro::Task<QList<Json>> fetchAvailableRides();
  // POST /captain/rides/{id}/accept, /skip and /arrived, without a body.
  QCoro::Task<Json> acceptCaptainRide(std::int64_t rideId);
  QCoro::Task<Json> skipCaptainRide(std::int64_t rideId);
  QCoro::Task<Json> captainMarkArrival(std::int64_t rideId);
  // POST /customer/rides/{id}/captain-start without a body.
  QCoro::Task<Json> captainStartRide(std::int64_t rideId);
  // POST /customer/rides/{id}/captain-location: the position during that ride.
  QCoro::Task<Json> captainUpdateLocation(std::int64_t rideId, double latitude, double longitude);
  // POST /customer/rides/{id}/captain-complete with "collected_amount".
  QCoro::Task<Json> captainCompleteRide(std::int64_t rideId, double collectedAmount);
  // POST /captain/rides/{id}/cancel with "reason" trimmed ({} without).
  QCoro::Task<Json> captainCancelRide(std::int64_t rideId, std::optional<QString> reason);
  // GET /captain/rides/history?page=1.
  QCoro::Task<Json> fetchCaptainRideHistory();
  // GET /captain/rides/feedbacks with "page" = 1, then "star" when given.
  QCoro::Task<Json> fetchCaptainFeedbacks(std::optional<int> star);
  // GET /captain/rides/invoices and /invoices/{id}.
  QCoro::Task<Json> fetchCaptainInvoices();
  QCoro::Task<Json> fetchCaptainInvoiceDetails(std::int64_t invoiceId);
  // POST /captain/rides/invoices/{id}/pay, multipart: "payment_method" "instapay", then
  // "payment_reference" trimmed, then the "receipt" file for non-empty bytes (named
  // "receipt.jpg" without a name).
  QCoro::Task<Json> submitCaptainInvoicePayment(std::int64_t invoiceId, QByteArray receipt,
                                                std::optional<QString> receiptFileName,
                                                std::optional<QString> paymentReference);
  // GET /captain/rides/payouts.
  QCoro::Task<Json> fetchCaptainPayouts();
  // POST /captain/rides/payouts: "amount", "payout_method", "payout_destination", then "notes"
  // trimmed.
  QCoro::Task<Json> requestCaptainPayout(double amount, QString payoutMethod, QString payoutDestination,
                                         std::optional<QString> notes);
  // POST /captain/rides/profile/vehicle with the given object as it is.
  QCoro::Task<Json> updateCaptainVehicleProfile(Json vehicleFields);

  // ---- Administrators ----------------------------------------------------------------------

  // GET /admin/rides with "status" and "trip_scope" unless "all", "search" trimmed, "page" = 1.
  // The counts come from the reply's "counts" object (a count that is no JSON number fails the
  // call); the rows from "data", else the "data" array of "rides", else "rides", else a bare
  // array. Any other body gives zero counts and no rows; rows that are no objects are dropped.
  QCoro::Task<AdminRidesResult> fetchAdminRides(QString search, QString status, QString tripScope);
  // GET /admin/rides/fleet-map.
  QCoro::Task<Json> fetchAdminRidesFleetMap();
  // POST /admin/rides/{id}/cancel with "reason" trimmed ({} without).
  QCoro::Task<void> adminCancelRide(std::int64_t rideId, std::optional<QString> reason);
  // POST /admin/rides/{id}/assign-captain with "captain_id".
  QCoro::Task<Json> adminAssignCaptain(std::int64_t rideId, std::int64_t captainId);
  // GET /admin/rides/captains without a query: the rows of "data", else the "data" array of
  // "data", else "captains", else a bare array; unreadable rows dropped.
  QCoro::Task<QList<RideCaptainItem>> fetchAdminCaptains();
  // GET /admin/rides/captains/{id}.
  QCoro::Task<Json> fetchAdminCaptainDetails(std::int64_t captainId);
  // POST /admin/rides/captains/{id}/status: "status", then "admin_notes" when given (untrimmed).
  QCoro::Task<void> updateCaptainStatus(std::int64_t captainId, QString status, std::optional<QString> adminNotes);
  // POST /admin/rides/captains/{id}/update-info with the given changes ({} for none).
  QCoro::Task<void> updateCaptainInfo(std::int64_t captainId, CaptainInfoChanges changes);
  // GET /admin/rides/invoices: "status" when non-empty and not "all", "search" when non-empty,
  // "page" = 1.
  QCoro::Task<Json> fetchAdminInvoices(QString search, QString status);
  // GET /admin/rides/invoices/{id}.
  QCoro::Task<Json> fetchAdminInvoiceDetails(std::int64_t invoiceId);
  // POST /admin/rides/invoices/{id}/approve with "notes" trimmed.
  QCoro::Task<Json> adminApproveInvoice(std::int64_t invoiceId, std::optional<QString> notes);
  // POST /admin/rides/invoices/{id}/reject with "reason" trimmed, always (also empty).
  QCoro::Task<Json> adminRejectInvoice(std::int64_t invoiceId, QString reason);
  // POST /admin/rides/invoices/{id}/mark-paid: "notes" trimmed, then "payment_method" when given.
  QCoro::Task<Json> adminMarkInvoicePaid(std::int64_t invoiceId, std::optional<QString> notes,
                                         std::optional<QString> paymentMethod);
  // POST /admin/rides/invoices/generate without a body.
  QCoro::Task<Json> adminGenerateWeeklyInvoices();
  // GET /admin/rides/payouts.
  QCoro::Task<Json> fetchAdminPayoutRequests();
  // POST /admin/rides/payouts/{id}/process: "action" ("approve", "reject"), then "notes" trimmed.
  QCoro::Task<Json> adminProcessPayoutRequest(std::int64_t payoutId, QString action, std::optional<QString> notes);
  // GET /admin/rides/settings.
  QCoro::Task<Json> fetchAdminSettings();
  // POST /admin/rides/settings/pricing with the given object as it is.
  QCoro::Task<void> updateAdminPricing(Json settings);
  // POST /admin/rides/settings/toggle: "is_enabled", "disabled_message_ar", "disabled_message_en".
  QCoro::Task<void> toggleAdminService(QString messageAr, QString messageEn, bool enabled);
  // GET /admin/rides/promo-codes: the objects of "promo_codes" in order (other elements skipped),
  // empty when it is no array.
  QCoro::Task<QList<Json>> fetchAdminPromoCodes();
  // POST /admin/rides/promo-codes.
  QCoro::Task<Json> createAdminPromoCode(AdminPromoCodeDraft draft);
  // POST /admin/rides/promo-codes/{id}/toggle without a body.
  QCoro::Task<Json> toggleAdminPromoCode(std::int64_t promoCodeId);
  // DELETE /admin/rides/promo-codes/{id}.
  QCoro::Task<void> deleteAdminPromoCode(std::int64_t promoCodeId);
  // GET /admin/rides/reviews: "page" = 1, "per_page" = 50, "rating" when given, "search" trimmed.
  QCoro::Task<Json> fetchAdminRideReviews(std::optional<int> rating, QString search);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
