/*
 * Builds the form for a delivery or seller application and posts it. Each apply method fills a
 * local form through the small helpers below, which decide whether a blank or unusable value is
 * still sent, then awaits the post and reads the answer with messageOf. Both share the payout
 * block. Nothing is kept between calls except the client pointer, so the client must outlive any
 * running task.
 */
#include "features/customer/data/customer_applications_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/network/query_params.h"
#include "core/utils/json_read.h"
#include "features/customer/data/picked_file_part.h"

#include <cmath>

namespace kivo {

namespace {

// A value of spaces only counts as blank: "  " trims to nothing and the field is left out
// altogether, not sent empty.
void addIfNotBlank(MultipartForm& form, const QString& name, const QString& value) {
  if (const QString trimmed = value.trimmed(); !trimmed.isEmpty()) form.addField(name, trimmed);
}

// The field goes out even when the trimmed text is empty, so the server gets the name with an
// empty value. Choosing between this and addIfNotBlank decides whether a blank text is visible to
// the server.
void addTrimmed(MultipartForm& form, const QString& name, const QString& value) { form.addField(name, value.trimmed()); }

void addPayout(MultipartForm& form, const PayoutDetails& payout) {
  addIfNotBlank(form, QStringLiteral("payout_preferred_method"), payout.preferredMethod);
  addIfNotBlank(form, QStringLiteral("payout_account_name"), payout.accountName);
  addIfNotBlank(form, QStringLiteral("payout_bank_account"), payout.bankAccount);
  addIfNotBlank(form, QStringLiteral("payout_wallet_provider"), payout.walletProvider);
  addIfNotBlank(form, QStringLiteral("payout_wallet_number"), payout.walletNumber);
  addIfNotBlank(form, QStringLiteral("payout_insta_email"), payout.instaEmail);
}

// NaN and infinity are dropped, while 0 is finite and is sent. Latitude and longitude are tested
// separately, so a form can carry one without the other.
void addCoordinate(MultipartForm& form, const QString& name, const std::optional<double>& value) {
  if (value && std::isfinite(*value)) form.addField(name, formatReal(*value));
}

// A reply without "message" gives nullopt. A key that is present goes through toText with no check
// here on its JSON kind.
std::optional<QString> messageOf(const Json& reply) {
  const Json* message = json::find(reply, "message");
  if (!message) return std::nullopt;
  return json::toText(*message);
}

const QString kUpload = QStringLiteral("upload");

}  // namespace

QCoro::Task<std::optional<QString>> CustomerApplicationsRepository::applyDelivery(DeliveryApplication application) {
  MultipartForm form;
  addTrimmed(form, QStringLiteral("full_name"), application.fullName);
  addTrimmed(form, QStringLiteral("phone"), application.phone);
  addTrimmed(form, QStringLiteral("vehicle_type"), application.vehicleType);
  // Sent in both cases, so false reaches the server as "0" and not as a missing field.
  form.addField(QStringLiteral("has_vehicle_license"), application.hasVehicleLicense ? QStringLiteral("1") : QStringLiteral("0"));
  addTrimmed(form, QStringLiteral("national_id_number"), application.nationalIdNumber);
  addTrimmed(form, QStringLiteral("vehicle_license_number"), application.vehicleLicenseNumber);
  addTrimmed(form, QStringLiteral("driving_license_number"), application.drivingLicenseNumber);
  addIfNotBlank(form, QStringLiteral("city"), application.city);
  addIfNotBlank(form, QStringLiteral("governorate"), application.governorate);
  addPayout(form, application.payout);
  addPickedFile(form, QStringLiteral("national_id_image"), application.nationalIdImage, kUpload);
  addPickedFile(form, QStringLiteral("profile_image"), application.profileImage, kUpload);
  addPickedFile(form, QStringLiteral("vehicle_license_image"), application.vehicleLicenseImage, kUpload);
  // The one optional document. The vehicle licence image above is attached whatever
  // hasVehicleLicense says.
  if (application.drivingLicenseImage) {
    addPickedFile(form, QStringLiteral("driving_license_image"), *application.drivingLicenseImage, kUpload);
  }
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/apply/delivery"), form);
  co_return messageOf(response.data);
}

QCoro::Task<std::optional<QString>> CustomerApplicationsRepository::applySeller(SellerApplication application) {
  MultipartForm form;
  addTrimmed(form, QStringLiteral("store_name"), application.storeName);
  addTrimmed(form, QStringLiteral("phone"), application.phone);
  // Apart from the payout texts, this is the one text a blank value removes from the seller form;
  // the city, optional for delivery, is sent here even when empty.
  addIfNotBlank(form, QStringLiteral("store_activity"), application.storeActivity);
  addTrimmed(form, QStringLiteral("description"), application.description);
  addTrimmed(form, QStringLiteral("line1"), application.line1);
  addTrimmed(form, QStringLiteral("line2"), application.line2);
  addTrimmed(form, QStringLiteral("city"), application.city);
  addTrimmed(form, QStringLiteral("region"), application.region);
  // Trimmed before the test, so "  " also falls back to "Egypt", while " Jordan " is sent as
  // "Jordan".
  const QString country = application.country.trimmed();
  form.addField(QStringLiteral("country"), country.isEmpty() ? QStringLiteral("Egypt") : country);
  addCoordinate(form, QStringLiteral("latitude"), application.latitude);
  addCoordinate(form, QStringLiteral("longitude"), application.longitude);
  addTrimmed(form, QStringLiteral("national_id_number"), application.nationalIdNumber);
  addPayout(form, application.payout);
  addPickedFile(form, QStringLiteral("national_id_image"), application.nationalIdImage, kUpload);
  addPickedFile(form, QStringLiteral("profile_image"), application.profileImage, kUpload);
  addPickedFile(form, QStringLiteral("place_image"), application.placeImage, kUpload);
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/apply/seller"), form);
  co_return messageOf(response.data);
}

}  // namespace kivo
