#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The partner accounts of the administration: sellers, delivery workers and their applications.
// Plain texts are the text form of the key, "" when missing or null, not trimmed; optional texts
// are none when missing or null. Lenient, except the three strict values of the delivery records
// (AdminDeliveryRow::cashOnHand, AdminDeliveryDetailsDelivery::vehicle and maxCashLimit), whose
// wrong kind throws json::JsonReadError and so fails the whole call.

// One uploaded document image of an applicant.
struct AdminDocumentImage {
  QString type;  // the kind of document
  QString url;
  std::optional<QString> label;

  static AdminDocumentImage fromJson(const Json& json);
  bool operator==(const AdminDocumentImage&) const = default;
};

// One seller in the sellers list.
struct AdminSellerRow {
  QString id;
  QString name;
  QString email;
  QString storeName;
  std::int64_t products = 0;
  std::int64_t orders = 0;
  QString status;

  std::int64_t numericId() const;

  static AdminSellerRow fromJson(const Json& json);
  bool operator==(const AdminSellerRow&) const = default;
};

// One seller account with its store, application and payout data.
struct AdminSellerDetailsSeller {
  QString id;
  QString name;
  QString email;
  QString phone;
  QString storeName;
  QString city;
  QString address;
  std::int64_t products = 0;
  std::int64_t orders = 0;
  QString status;
  QStringList docImages;  // the text form of each element, a null one as "null"
  std::vector<AdminDocumentImage> docItems;
  std::optional<QString> storeActivity;
  std::optional<QString> storeActivityLabel;
  std::optional<QString> description;
  std::optional<QString> nationalIdNumber;
  std::optional<QString> governorate;
  std::optional<QString> country;
  std::optional<QString> line1;
  std::optional<QString> line2;
  std::optional<double> latitude;   // the first non-null of "latitude", "lat", within -90..90
  std::optional<double> longitude;  // the first non-null of "longitude", "lng", within -180..180
  std::optional<QString> appliedAt;  // "appliedAt", else "applied_at"
  std::optional<QString> payoutMethod;
  std::optional<QString> payoutAccountName;
  std::optional<QString> payoutBankAccount;
  std::optional<QString> payoutWalletProvider;
  std::optional<QString> payoutWalletNumber;
  std::optional<QString> payoutInstaEmail;

  static AdminSellerDetailsSeller fromJson(const Json& json);
  bool operator==(const AdminSellerDetailsSeller&) const = default;
};

// The reply of the seller read.
struct AdminSellerDetails {
  AdminSellerDetailsSeller seller;

  static AdminSellerDetails fromJson(const Json& json);
  bool operator==(const AdminSellerDetails&) const = default;
};

// One delivery worker in the delivery list.
struct AdminDeliveryRow {
  QString id;
  QString name;   // pickString of "full_name", "name", "fullName"
  QString phone;  // pickString of the phone, mobile and wallet-number keys
  QString region;
  std::int64_t activeOrders = 0;
  QString status;
  double cashOnHand = 0.0;  // strict: a JSON number, 0 when missing or null
  bool cashOverLimit = false;

  std::int64_t numericId() const;

  static AdminDeliveryRow fromJson(const Json& json);
  bool operator==(const AdminDeliveryRow&) const = default;
};

// One recent order of a delivery worker.
struct AdminDeliveryOrderSummary {
  QString id;
  QString customer;
  double total = 0.0;
  QString status;
  QString date;

  static AdminDeliveryOrderSummary fromJson(const Json& json);
  bool operator==(const AdminDeliveryOrderSummary&) const = default;
};

// One delivery worker with wallet, cash, documents and payout data.
struct AdminDeliveryDetailsDelivery {
  QString id;
  QString name;   // as AdminDeliveryRow::name
  QString phone;  // as AdminDeliveryRow::phone
  QString region;
  QString status;
  QString email;
  QString appliedAt;
  std::optional<QString> vehicle;  // strict: a text or missing
  double rating = 0.0;
  double wallet = 0.0;
  double walletMinAllowedBalance = 0.0;
  double walletCreditRemaining = 0.0;
  std::int64_t completedDeliveries = 0;
  std::int64_t activeOrders = 0;
  QStringList docImages;  // the text form of each element, a null one as "null"
  std::optional<QString> city;
  std::optional<QString> governorate;
  std::optional<bool> hasVehicleLicense;  // a JSON boolean, else none
  std::optional<QString> nationalIdNumber;
  std::optional<QString> vehicleLicenseNumber;
  std::optional<QString> drivingLicenseNumber;
  std::optional<QString> payoutMethod;
  std::optional<QString> payoutAccountName;
  std::optional<QString> payoutBankAccount;
  std::optional<QString> payoutWalletProvider;
  std::optional<QString> payoutWalletNumber;
  std::optional<QString> payoutInstaEmail;
  std::vector<AdminDocumentImage> docItems;
  std::optional<double> latitude;   // first non-null of "latitude", "current_latitude", "lat"
  std::optional<double> longitude;  // first non-null of "longitude", "current_longitude", "lng"
  std::optional<QString> line1;
  double cashOnHand = 0.0;       // lenient here, unlike the list row
  double maxCashLimit = 2000.0;  // strict: a JSON number, 2000 when missing or null
  bool cashOverLimit = false;
  QString availabilityStatus = QStringLiteral("offline");  // "offline" when missing or null

  static AdminDeliveryDetailsDelivery fromJson(const Json& json);
  bool operator==(const AdminDeliveryDetailsDelivery&) const = default;
};

// The reply of the delivery-worker read.
struct AdminDeliveryDetails {
  AdminDeliveryDetailsDelivery delivery;
  std::vector<AdminDeliveryOrderSummary> orders;

  static AdminDeliveryDetails fromJson(const Json& json);
  bool operator==(const AdminDeliveryDetails&) const = default;
};

// One seller application waiting for a decision.
struct AdminPendingSellerRow {
  QString id;
  QString name;
  QString email;
  QString category;
  QString storeName;
  QString appliedAt;
  QString status;

  std::int64_t numericId() const;

  static AdminPendingSellerRow fromJson(const Json& json);
  bool operator==(const AdminPendingSellerRow&) const = default;
};

// One delivery-worker application waiting for a decision.
struct AdminPendingDeliveryRow {
  QString id;
  QString name;
  QString phone;
  QString region;
  QString vehicle;
  QString appliedAt;
  QString status;

  std::int64_t numericId() const;

  static AdminPendingDeliveryRow fromJson(const Json& json);
  bool operator==(const AdminPendingDeliveryRow&) const = default;
};

}  // namespace kivo
