#include "features/dashboard/domain/admin/approvals/admin_partner_records.h"

#include "features/dashboard/domain/admin/admin_detail_json_read.h"
#include "features/dashboard/domain/admin/admin_record_json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

QString partnerName(const Json& json) { return admin_json::pickString(json, {"full_name", "name", "fullName"}); }

QString partnerPhone(const Json& json) {
  return admin_json::pickString(json, {"phone", "phone_number", "phoneNumber", "mobile", "mobile_number", "mobileNumber",
                                       "wallet_number", "walletNumber", "payout_wallet_number", "payoutWalletNumber"});
}

}  // namespace

AdminDocumentImage AdminDocumentImage::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminDocumentImage{plainText(json, "type"), plainText(json, "url"), optionalText(json, "label")};
}

std::int64_t AdminSellerRow::numericId() const { return admin_json::parseNumericId(id); }

AdminSellerRow AdminSellerRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminSellerRow r;
  r.id = plainText(json, "id");
  r.name = plainText(json, "name");
  r.email = plainText(json, "email");
  r.storeName = plainText(json, "storeName");
  r.products = asInt(at(json, "products"));
  r.orders = asInt(at(json, "orders"));
  r.status = plainText(json, "status");
  return r;
}

AdminSellerDetailsSeller AdminSellerDetailsSeller::fromJson(const Json& json) {
  using namespace admin_json;
  AdminSellerDetailsSeller s;
  s.id = plainText(json, "id");
  s.name = plainText(json, "name");
  s.email = plainText(json, "email");
  s.phone = plainText(json, "phone");
  s.storeName = plainText(json, "storeName");
  s.city = plainText(json, "city");
  s.address = plainText(json, "address");
  s.products = asInt(at(json, "products"));
  s.orders = asInt(at(json, "orders"));
  s.status = plainText(json, "status");
  s.docImages = textFormsKeepingNull(at(json, "docImages"));
  s.docItems = mappedRecords<AdminDocumentImage>(json::find(json, "docItems"));
  s.storeActivity = optionalText(json, "storeActivity");
  s.storeActivityLabel = optionalText(json, "storeActivityLabel");
  s.description = optionalText(json, "description");
  s.nationalIdNumber = optionalText(json, "nationalIdNumber");
  s.governorate = optionalText(json, "governorate");
  s.country = optionalText(json, "country");
  s.line1 = optionalText(json, "line1");
  s.line2 = optionalText(json, "line2");
  s.latitude = asNullableLatitude(firstValue(json, {"latitude", "lat"}));
  s.longitude = asNullableLongitude(firstValue(json, {"longitude", "lng"}));
  s.appliedAt = optionalTextForm(json, {"appliedAt", "applied_at"});
  s.payoutMethod = optionalText(json, "payoutMethod");
  s.payoutAccountName = optionalText(json, "payoutAccountName");
  s.payoutBankAccount = optionalText(json, "payoutBankAccount");
  s.payoutWalletProvider = optionalText(json, "payoutWalletProvider");
  s.payoutWalletNumber = optionalText(json, "payoutWalletNumber");
  s.payoutInstaEmail = optionalText(json, "payoutInstaEmail");
  return s;
}

AdminSellerDetails AdminSellerDetails::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminSellerDetails{AdminSellerDetailsSeller::fromJson(asMap(at(asMap(json), "seller")))};
}

std::int64_t AdminDeliveryRow::numericId() const { return admin_json::parseNumericId(id); }

AdminDeliveryRow AdminDeliveryRow::fromJson(const Json& json) {
  using namespace admin_json;
  AdminDeliveryRow r;
  r.id = plainText(json, "id");
  r.name = partnerName(json);
  r.phone = partnerPhone(json);
  r.region = plainText(json, "region");
  r.activeOrders = asInt(at(json, "activeOrders"));
  r.status = plainText(json, "status");
  r.cashOnHand = strictNumberOr(json, "cashOnHand", 0.0);
  r.cashOverLimit = exactTrue(json, "cashOverLimit");
  return r;
}

AdminDeliveryOrderSummary AdminDeliveryOrderSummary::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminDeliveryOrderSummary{plainText(json, "id"), plainText(json, "customer"), asDouble(at(json, "total")),
                                   plainText(json, "status"), plainText(json, "date")};
}

AdminDeliveryDetailsDelivery AdminDeliveryDetailsDelivery::fromJson(const Json& json) {
  using namespace admin_json;
  AdminDeliveryDetailsDelivery d;
  d.id = plainText(json, "id");
  d.name = partnerName(json);
  d.phone = partnerPhone(json);
  d.region = plainText(json, "region");
  d.status = plainText(json, "status");
  d.email = plainText(json, "email");
  d.appliedAt = plainText(json, "appliedAt");
  d.vehicle = strictOptionalText(json, {"vehicle"});
  d.rating = asDouble(at(json, "rating"));
  d.wallet = asDouble(at(json, "wallet"));
  d.walletMinAllowedBalance = asDouble(at(json, "walletMinAllowedBalance"));
  d.walletCreditRemaining = asDouble(at(json, "walletCreditRemaining"));
  d.completedDeliveries = asInt(at(json, "completedDeliveries"));
  d.activeOrders = asInt(at(json, "activeOrders"));
  d.docImages = textFormsKeepingNull(at(json, "docImages"));
  d.city = optionalText(json, "city");
  d.governorate = optionalText(json, "governorate");
  d.hasVehicleLicense = optionalBoolean(json, "hasVehicleLicense");
  d.nationalIdNumber = optionalText(json, "nationalIdNumber");
  d.vehicleLicenseNumber = optionalText(json, "vehicleLicenseNumber");
  d.drivingLicenseNumber = optionalText(json, "drivingLicenseNumber");
  d.payoutMethod = optionalText(json, "payoutMethod");
  d.payoutAccountName = optionalText(json, "payoutAccountName");
  d.payoutBankAccount = optionalText(json, "payoutBankAccount");
  d.payoutWalletProvider = optionalText(json, "payoutWalletProvider");
  d.payoutWalletNumber = optionalText(json, "payoutWalletNumber");
  d.payoutInstaEmail = optionalText(json, "payoutInstaEmail");
  d.docItems = mappedRecords<AdminDocumentImage>(json::find(json, "docItems"));
  d.latitude = asNullableLatitude(firstValue(json, {"latitude", "current_latitude", "lat"}));
  d.longitude = asNullableLongitude(firstValue(json, {"longitude", "current_longitude", "lng"}));
  d.line1 = optionalText(json, "line1");
  d.cashOnHand = asDouble(at(json, "cashOnHand"));
  d.maxCashLimit = strictNumberOr(json, "maxCashLimit", d.maxCashLimit);
  d.cashOverLimit = exactTrue(json, "cashOverLimit");
  d.availabilityStatus = textOr(json, {"availabilityStatus"}, d.availabilityStatus);
  return d;
}

AdminDeliveryDetails AdminDeliveryDetails::fromJson(const Json& json) {
  using namespace admin_json;
  const Json& body = asMap(json);
  return AdminDeliveryDetails{AdminDeliveryDetailsDelivery::fromJson(asMap(at(body, "delivery"))),
                              mappedRecords<AdminDeliveryOrderSummary>(json::find(body, "orders"))};
}

std::int64_t AdminPendingSellerRow::numericId() const { return admin_json::parseNumericId(id); }

AdminPendingSellerRow AdminPendingSellerRow::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminPendingSellerRow{plainText(json, "id"),        plainText(json, "name"),      plainText(json, "email"),
                               plainText(json, "category"),  plainText(json, "storeName"), plainText(json, "appliedAt"),
                               plainText(json, "status")};
}

std::int64_t AdminPendingDeliveryRow::numericId() const { return admin_json::parseNumericId(id); }

AdminPendingDeliveryRow AdminPendingDeliveryRow::fromJson(const Json& json) {
  using namespace admin_json;
  return AdminPendingDeliveryRow{plainText(json, "id"),      plainText(json, "name"),      plainText(json, "phone"),
                                 plainText(json, "region"),  plainText(json, "vehicle"),   plainText(json, "appliedAt"),
                                 plainText(json, "status")};
}

}  // namespace kivo
