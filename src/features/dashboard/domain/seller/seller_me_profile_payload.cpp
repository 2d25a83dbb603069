#include "features/dashboard/domain/seller/seller_me_profile_payload.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

namespace kivo {

SellerBillingSettings SellerBillingSettings::fromJson(const Json& json) {
  return SellerBillingSettings{
      .mode = seller_json::textOr(json, "mode", QStringLiteral("wallet")),
      .canOperate = seller_json::flagUnlessFalse(seller_json::at(json, "can_operate")),
      .blockedReason = seller_json::strictTrimmedText(json, "blocked_reason"),
      .blockedReasonCode = seller_json::strictTrimmedText(json, "blocked_reason_code"),
  };
}

SellerMeAddress SellerMeAddress::fromJson(const Json& json) {
  return SellerMeAddress{
      .line1 = json::readText(json, "line1"),
      .line2 = json::readText(json, "line2"),
      .city = json::readText(json, "city"),
      .region = json::readText(json, "region"),
      .country = json::readText(json, "country"),
      .lat = seller_json::nullableDouble(seller_json::at(json, "lat")),
      .lng = seller_json::nullableDouble(seller_json::at(json, "lng")),
  };
}

SellerMeDocument SellerMeDocument::fromJson(const Json& json) {
  return SellerMeDocument{
      .docType = json::readText(json, "doc_type"),
      .docNumber = json::readText(json, "doc_number"),
      .status = json::readText(json, "status"),
  };
}

SellerMeProfilePayload SellerMeProfilePayload::fromJson(const Json& json) {
  const Json& user = seller_json::asMap(seller_json::at(json, "user"));
  const Json& wallet = seller_json::asMap(seller_json::at(json, "wallet"));
  const Json& payout = seller_json::asMap(seller_json::at(json, "payout"));
  const Json& orderSettings = seller_json::asMap(seller_json::at(json, "order_settings"));

  SellerMeProfilePayload profile;
  profile.id = json::readText(user, "id");
  profile.fullName = json::readText(user, "full_name");
  profile.email = json::readText(user, "email");
  profile.phone = json::readText(user, "phone");
  profile.profileImage = json::readStrictString(user, "profile_image");
  profile.coverImage = json::readStrictString(json, "cover_image");
  profile.storeName = json::readText(json, "store_name");
  profile.description = json::readText(json, "description");
  profile.storeActivity = seller_json::textOr(json, "store_activity", QStringLiteral("other"));
  profile.isActive = json::readBoolExactTrue(json, "is_active");
  profile.hasProfile = json::readBoolExactTrue(json, "has_profile");
  profile.walletBalance = seller_json::asDouble(seller_json::at(wallet, "balance"));
  profile.minAllowedBalance = seller_json::asDouble(seller_json::at(wallet, "min_allowed_balance"));
  profile.creditRemaining = seller_json::asDouble(seller_json::at(wallet, "credit_remaining"));
  profile.payoutPreferredMethod = json::readText(payout, "preferred_method");
  profile.payoutBankAccount = json::readText(payout, "bank_account");
  profile.payoutWalletNumber = json::readText(payout, "wallet_number");
  profile.payoutWalletProvider = json::readText(payout, "wallet_provider");
  profile.payoutAccountName = json::readText(payout, "account_name");
  profile.payoutInstaEmail = json::readText(payout, "insta_email");
  profile.payoutConfigured = json::readBoolExactTrue(payout, "is_configured");
  profile.depositEnabled = json::readBoolExactTrue(orderSettings, "deposit_enabled");
  profile.depositThreshold = seller_json::nullableDouble(seller_json::at(orderSettings, "deposit_threshold"));
  profile.depositAmount = seller_json::nullableDouble(seller_json::at(orderSettings, "deposit_amount"));
  profile.autoAcceptOrdersOnPrint = json::readBoolExactTrue(orderSettings, "auto_accept_orders_on_print");
  profile.pos = SellerPosSettings::fromJson(seller_json::asMap(seller_json::at(json, "pos")));
  profile.billing = SellerBillingSettings::fromJson(seller_json::asMap(seller_json::at(json, "billing")));
  if (const Json& address = seller_json::at(json, "address"); address.is_object()) {
    profile.address = SellerMeAddress::fromJson(address);
  }
  if (const Json& documents = seller_json::at(json, "documents"); documents.is_array()) {
    for (const Json& document : documents) {
      if (document.is_object()) profile.documents.push_back(SellerMeDocument::fromJson(document));
    }
  }
  return profile;
}

}  // namespace kivo
