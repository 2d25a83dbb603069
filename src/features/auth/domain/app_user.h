#pragma once

#include "core/utils/json.h"
#include "features/auth/domain/delivery_office_context.h"
#include "features/auth/domain/seller_context.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace kivo {

// The signed-in user as the service describes it (GET /user and the verification replies).
// An immutable value: a new one replaces the old after each fetch.
struct AppUser {
  QString id{};
  QString fullName{};  // not trimmed
  QString email{};     // not trimmed
  bool emailVerified = false;
  bool phoneVerified = false;
  QStringList roles{};        // trimmed, lower-cased, empty ones dropped; "captain" may be derived
  QStringList permissions{};  // trimmed, lower-cased, empty ones dropped
  bool isBlocked = false;
  bool isSellerActive = false;
  bool isDeliveryActive = false;
  std::optional<SellerContext> sellerContext{};
  std::optional<DeliveryOfficeContext> deliveryOfficeContext{};
  std::optional<std::int64_t> governorateId{};
  std::optional<QString> governorateName{};  // none when empty
  bool isGovernorateAdmin = false;
  QString sellerStatus{};    // the service's text, else "approved", "pending", "rejected" or "none"
  QString deliveryStatus{};  // as sellerStatus
  QString captainStatus{};   // the service's text, else "approved", "pending" or "none"

  // Reads the user object. A list, object or boolean key holding another kind ("roles": "seller",
  // "is_blocked": 1) throws json::JsonReadError; the caller treats it like a failed request.
  static AppUser fromJson(const Json& json);

  // Role tests.
  bool isSuperAdmin() const;
  bool isAdminPortalUser() const;
  bool isSellerPortalUser() const;
  bool isSellerOwner() const;
  // The owner reaches every section; staff only those their context grants with true. The key is
  // compared exactly.
  bool canAccessSellerSection(const QString& key) const;
  bool isSellerApplicationPending() const;
  bool isDeliveryApproved() const;
  bool isDeliveryApplicationPending() const;
  bool isCaptain() const;
  bool isCaptainPending() const;
  bool hasDeliveryOfficeStaffContext() const;
  bool isDeliveryOfficeManager() const;
  bool isDeliveryOfficeSupervisor() const;
  bool isDeliveryOfficeCustomerService() const;
  bool isDeliveryOfficeUser() const;
  bool isDeliveryOfficeDriver() const;
  // governorateName trimmed, "" when none.
  QString effectiveGovernorateName() const;

  // Administration permissions: a super administrator has all; the role-and-user administration
  // permissions are denied to everyone else; any other is granted to every admin-portal user;
  // other users need the name in `permissions`. The name is trimmed and lower-cased first.
  bool hasPermission(const QString& permission) const;
  // True for a super administrator; otherwise when at least one name passes hasPermission.
  bool hasAnyPermission(const QStringList& permissions) const;

  bool operator==(const AppUser&) const = default;
};

}  // namespace kivo
