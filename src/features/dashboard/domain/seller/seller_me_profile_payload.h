#pragma once

#include "core/utils/json.h"
#include "features/dashboard/domain/seller/pos/seller_pos_settings.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// The store's billing policy.
struct SellerBillingSettings {
  QString mode = QStringLiteral("wallet");
  bool canOperate = true;
  std::optional<QString> blockedReason;
  std::optional<QString> blockedReasonCode;

  // The two blocked texts must be texts when present: any other kind throws json::JsonReadError.
  static SellerBillingSettings fromJson(const Json& json);
  bool operator==(const SellerBillingSettings&) const = default;
};

// The store's address.
struct SellerMeAddress {
  QString line1;
  QString line2;
  QString city;
  QString region;
  QString country;
  std::optional<double> lat;
  std::optional<double> lng;

  static SellerMeAddress fromJson(const Json& json);
  bool operator==(const SellerMeAddress&) const = default;
};

// One verification document of the store.
struct SellerMeDocument {
  QString docType;
  QString docNumber;
  QString status;

  static SellerMeDocument fromJson(const Json& json);
  bool operator==(const SellerMeDocument&) const = default;
};

// The seller's own profile as GET /seller-profiles/me returns it.
struct SellerMeProfilePayload {
  QString id;
  QString fullName;
  QString email;
  QString phone;
  std::optional<QString> profileImage;
  std::optional<QString> coverImage;
  QString storeName;
  QString description;
  QString storeActivity = QStringLiteral("other");
  bool isActive = false;
  bool hasProfile = false;
  double walletBalance = 0.0;
  double minAllowedBalance = 0.0;
  double creditRemaining = 0.0;
  QString payoutPreferredMethod;
  QString payoutBankAccount;
  QString payoutWalletNumber;
  QString payoutWalletProvider;
  QString payoutAccountName;
  QString payoutInstaEmail;
  bool payoutConfigured = false;
  bool depositEnabled = false;
  std::optional<double> depositThreshold;
  std::optional<double> depositAmount;
  bool autoAcceptOrdersOnPrint = false;
  SellerPosSettings pos;
  SellerBillingSettings billing;
  std::optional<SellerMeAddress> address;
  std::vector<SellerMeDocument> documents;

  // Lenient but for the strictly typed texts: "profile_image" and "cover_image" (kept as sent,
  // not trimmed), the blocked reasons and reason code, and an invoice's "due_at" and "paid_at";
  // any other kind there throws json::JsonReadError.
  static SellerMeProfilePayload fromJson(const Json& json);
  bool operator==(const SellerMeProfilePayload&) const = default;
};

}  // namespace kivo
