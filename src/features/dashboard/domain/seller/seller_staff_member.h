#pragma once

#include "core/network/paging.h"
#include "core/utils/json.h"
#include "features/dashboard/domain/seller/seller_activity_log_filters.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace kivo {

// The seventeen sections of the seller dashboard a staff member may be granted.
struct SellerStaffPermissions {
  bool canPos = false;
  bool canOrders = false;
  bool canProducts = false;
  bool canInventory = false;
  bool canPromotions = false;
  bool canFinance = false;
  bool canCustomerInsights = false;
  bool canDeliveryOps = false;
  bool canDeliverySettings = false;
  bool canSchedules = false;
  bool canOpenClose = false;
  bool canCashRemittances = false;
  bool canRatings = false;
  bool canSavedReplies = false;
  bool canActivityLog = false;
  bool canStaffActivity = false;
  bool canExports = false;

  // The flags to replace in a copy; the others stay.
  struct Changes {
    std::optional<bool> canPos = std::nullopt;
    std::optional<bool> canOrders = std::nullopt;
    std::optional<bool> canProducts = std::nullopt;
    std::optional<bool> canInventory = std::nullopt;
    std::optional<bool> canPromotions = std::nullopt;
    std::optional<bool> canFinance = std::nullopt;
    std::optional<bool> canCustomerInsights = std::nullopt;
    std::optional<bool> canDeliveryOps = std::nullopt;
    std::optional<bool> canDeliverySettings = std::nullopt;
    std::optional<bool> canSchedules = std::nullopt;
    std::optional<bool> canOpenClose = std::nullopt;
    std::optional<bool> canCashRemittances = std::nullopt;
    std::optional<bool> canRatings = std::nullopt;
    std::optional<bool> canSavedReplies = std::nullopt;
    std::optional<bool> canActivityLog = std::nullopt;
    std::optional<bool> canStaffActivity = std::nullopt;
    std::optional<bool> canExports = std::nullopt;
  };

  // Each flag true only for the JSON boolean true.
  static SellerStaffPermissions fromJson(const Json& json);
  // All seventeen keys ("can_pos" ... "can_exports") in their fixed order.
  Json toJson() const;
  SellerStaffPermissions copyWith(const Changes& changes) const;
  // Combines the seventeen flags in their order.
  std::size_t hash() const;
  bool operator==(const SellerStaffPermissions&) const = default;
};

// One staff account of the store.
struct SellerStaffMember {
  QString id;
  QString fullName;
  QString email;
  QString phone;
  bool isActive = false;
  SellerStaffPermissions permissions;
  std::optional<QDateTime> lastLoginAt;
  std::optional<QDateTime> lastActivityAt;
  std::optional<QDateTime> createdAt;

  // A "permissions" value that is neither null nor an object throws json::JsonReadError.
  static SellerStaffMember fromJson(const Json& json);
  bool operator==(const SellerStaffMember&) const = default;
};

// One entry of the staff activity log.
struct SellerStaffActivityItem {
  QString time;
  QString action;
  QString actor;
  QString detail;
  QString actionKey;

  static SellerStaffActivityItem fromJson(const Json& json);
  bool operator==(const SellerStaffActivityItem&) const = default;
};

// One page of the staff activity log with the filters it can be narrowed by.
struct SellerStaffActivityPayload {
  std::vector<SellerStaffActivityItem> items;
  ApiPagination pagination;
  SellerActivityLogFilters filters;

  static SellerStaffActivityPayload fromJson(const Json& json);
  bool operator==(const SellerStaffActivityPayload&) const = default;
};

}  // namespace kivo
