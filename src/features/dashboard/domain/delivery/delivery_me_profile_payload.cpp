/*
 * Builds the worker's profile from a reply that spreads it over the top level and the nested
 * "user", "payout", "documents" and "documents_summary" parts. The payload reader picks out the
 * nested maps first, then fills the profile member by member, and leaves the documents and their
 * summary to their own readers. Those two read the map they are given as it is, so the caller
 * passes it through dMap beforehand.
 */
#include "features/dashboard/domain/delivery/delivery_me_profile_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/delivery_json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

namespace {

// The fallback is used only when optionalText gives no value; an empty text that it does give is
// kept, so an empty status does not become "offline".
QString deliveryProfileText(const Json& object, std::string_view key, const QString& fallback = {}) {
  return delivery_json::optionalText(object, {key}).value_or(fallback);
}

}  // namespace

DeliveryMeDocument DeliveryMeDocument::fromJson(const Json& json) {
  // Members are named here, so a swap cannot go unseen, but C++ still requires them in the order
  // of their declaration.
  return DeliveryMeDocument{
      .docType = deliveryProfileText(json, "doc_type"),
      .docNumber = deliveryProfileText(json, "doc_number"),
      .status = deliveryProfileText(json, "status"),
      .expiryDate = delivery_json::optionalText(json, {"expiry_date"}),
      .expiryStatus = deliveryProfileText(json, "expiry_status", QStringLiteral("unknown")),
  };
}

DeliveryDocumentsSummary DeliveryDocumentsSummary::fromJson(const Json& json) {
  // The counts are taken as sent and not counted from the documents list, so they can differ from
  // what the list shows.
  return DeliveryDocumentsSummary{
      .expiredCount = delivery_json::dInt(seller_json::at(json, "expired_count")),
      .expiringSoonCount = delivery_json::dInt(seller_json::at(json, "expiring_soon_count")),
      .pendingCount = delivery_json::dInt(seller_json::at(json, "pending_count")),
  };
}

DeliveryMeProfilePayload DeliveryMeProfilePayload::fromJson(const Json& json) {
  // A "user" or "payout" that is missing or not an object is read as an empty map, so the reads
  // below need no checks of their own.
  const Json& user = delivery_json::dMap(seller_json::at(json, "user"));
  const Json& payout = delivery_json::dMap(seller_json::at(json, "payout"));
  DeliveryMeProfilePayload profile;
  profile.id = deliveryProfileText(user, "id");
  profile.fullName = deliveryProfileText(user, "full_name");
  profile.email = deliveryProfileText(user, "email");
  // The phone has six possible keys and goes through the seller reader, unlike the other texts of
  // "user", which have one key each.
  profile.phone = seller_json::firstUsableText(
      user, {"phone", "phone_number", "phoneNumber", "mobile", "mobile_number", "mobileNumber"});
  profile.profileImage = delivery_json::optionalText(user, {"profile_image"});
  // The optional is tested before its text is looked at. An empty text becomes no image, so
  // callers need one check only; a single blank has length 1 and stays.
  if (profile.profileImage && profile.profileImage->isEmpty()) profile.profileImage.reset();
  profile.vehicleType = deliveryProfileText(json, "vehicle_type");
  profile.hasVehicleLicense = json::readBoolExactTrue(json, "has_vehicle_license");
  profile.ratingAvg = delivery_json::dDouble(seller_json::at(json, "rating_avg"));
  profile.isActive = json::readBoolExactTrue(json, "is_active");
  profile.availabilityStatus = deliveryProfileText(json, "availability_status", QStringLiteral("offline"));
  profile.hasProfile = json::readBoolExactTrue(json, "has_profile");
  profile.shiftStartedAt = delivery_json::optionalText(json, {"shift_started_at"});
  profile.payoutPreferredMethod = deliveryProfileText(payout, "preferred_method");
  profile.payoutBankAccount = deliveryProfileText(payout, "bank_account");
  profile.payoutWalletNumber = deliveryProfileText(payout, "wallet_number");
  profile.payoutWalletProvider = deliveryProfileText(payout, "wallet_provider");
  profile.payoutAccountName = deliveryProfileText(payout, "account_name");
  profile.payoutConfigured = json::readBoolExactTrue(payout, "is_configured");
  for (const Json& entry : delivery_json::dList(seller_json::at(json, "documents"))) {
    // An entry that is not an object still adds a document, with empty texts and the expiry status
    // "unknown", so the list keeps its length.
    profile.documents.push_back(DeliveryMeDocument::fromJson(delivery_json::dMap(entry)));
  }
  profile.documentsSummary = DeliveryDocumentsSummary::fromJson(delivery_json::dMap(seller_json::at(json, "documents_summary")));
  return profile;
}

}  // namespace kivo
