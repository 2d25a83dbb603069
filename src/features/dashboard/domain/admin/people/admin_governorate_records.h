#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/governorate_item.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The governorate administrators with their figures and the oversight of one of them. Texts are
// the text form of the key, their default (mostly "") when missing or null, not trimmed; flags are
// true only for the boolean true; numbers are read leniently. The oversight record refuses a
// sub-object key that holds anything but an object or null (json::JsonReadError).

// The governorate name shown when the service names none.
inline constexpr char16_t governorateNameUnknown[] = u"غير محدد";

// One governorate administrator with the figures of the governorate.
struct GovernorateAdminSummaryItem {
  std::int64_t id = 0;  // the administrator's user id
  QString name;
  QString email;
  std::optional<QString> phone;
  bool isBlocked = false;
  QString governorateName = QString::fromUtf16(governorateNameUnknown);
  QString governorateCode;
  std::int64_t totalOrders = 0;
  std::int64_t deliveredOrders = 0;
  double totalCollectedRevenue = 0.0;
  double platformCommission = 0.0;
  std::int64_t storesCount = 0;
  std::int64_t deliveryOfficesCount = 0;
  std::int64_t deliveryDriversCount = 0;
  std::int64_t ridesCount = 0;
  std::int64_t captainsCount = 0;
  double walletTopupsAmount = 0.0;
  // Built from the governorate list because the administrators' own list failed: the block state
  // and the figures are unknown (isBlocked false says nothing), so the row must not offer a block
  // switch, which flips the real state.
  bool fromFallback = false;

  static GovernorateAdminSummaryItem fromJson(const Json& json);
  // The row of one administrator listed with its governorate, every figure 0, marked fromFallback.
  static GovernorateAdminSummaryItem fromGovernorate(const GovernorateItem& governorate,
                                                     const GovernorateAdminSummary& admin);
  bool operator==(const GovernorateAdminSummaryItem&) const = default;
};

struct GovernorateAdminProfile {
  std::int64_t id = 0;
  QString name;
  QString email;
  std::optional<QString> phone;
  bool isBlocked = false;
  QString governorateName = QString::fromUtf16(governorateNameUnknown);
  QString createdAt;

  static GovernorateAdminProfile fromJson(const Json& json);
  bool operator==(const GovernorateAdminProfile&) const = default;
};

// Money amounts of the governorate.
struct GovernorateAdminFinancials {
  double totalRevenue = 0.0;
  double cashCollected = 0.0;
  double onlineCollected = 0.0;
  double platformCommission = 0.0;
  double deliveryFees = 0.0;
  double avgOrderValue = 0.0;

  static GovernorateAdminFinancials fromJson(const Json& json);
  bool operator==(const GovernorateAdminFinancials&) const = default;
};

struct GovernorateAdminOrdersStats {
  std::int64_t totalOrders = 0;
  std::int64_t deliveredOrders = 0;
  std::int64_t activeOrders = 0;
  std::int64_t canceledOrders = 0;
  double successRate = 0.0;  // percent

  static GovernorateAdminOrdersStats fromJson(const Json& json);
  bool operator==(const GovernorateAdminOrdersStats&) const = default;
};

struct GovernorateAdminStoresStats {
  std::int64_t totalStores = 0;
  std::int64_t activeStores = 0;
  std::int64_t openStores = 0;

  static GovernorateAdminStoresStats fromJson(const Json& json);
  bool operator==(const GovernorateAdminStoresStats&) const = default;
};

struct GovernorateAdminTopupsStats {
  double totalTopupAmount = 0.0;
  std::int64_t totalTopupsCount = 0;
  std::int64_t paidTopupsCount = 0;
  std::int64_t pendingTopupsCount = 0;

  static GovernorateAdminTopupsStats fromJson(const Json& json);
  bool operator==(const GovernorateAdminTopupsStats&) const = default;
};

struct GovernorateAdminRecentOrder {
  std::int64_t id = 0;
  QString customerName;
  QString customerPhone;
  QString storeName;
  QString city;
  double totalAmount = 0.0;
  double adminCommission = 0.0;
  double deliveryFee = 0.0;
  QString status = QStringLiteral("pending");
  QString paymentMethod = QStringLiteral("cash");
  QString createdAt;

  static GovernorateAdminRecentOrder fromJson(const Json& json);
  bool operator==(const GovernorateAdminRecentOrder&) const = default;
};

struct GovernorateAdminStoreItem {
  QString storeName;
  QString sellerName;
  QString phone;
  QString city;
  bool isActive = false;
  double commissionPercent = 0.0;
  double posCommissionPercent = 0.0;
  std::int64_t totalOrders = 0;
  std::int64_t deliveredOrders = 0;
  double totalSales = 0.0;

  static GovernorateAdminStoreItem fromJson(const Json& json);
  bool operator==(const GovernorateAdminStoreItem&) const = default;
};

// A wallet or point-of-sale top-up of a user of the governorate.
struct GovernorateAdminTopupItem {
  std::int64_t id = 0;
  QString userName;
  QString userPhone;
  QString role;
  double amount = 0.0;
  QString status = QStringLiteral("pending");
  QString provider;
  QString createdAt;

  static GovernorateAdminTopupItem fromJson(const Json& json);
  bool operator==(const GovernorateAdminTopupItem&) const = default;
};

// One entry of the administrator's activity log.
struct GovernorateAdminAuditItem {
  QString action;
  QString entityType;
  QString entityLabel;
  QString summary;
  Json details;  // the value as sent, of any kind; null when missing
  QString createdAt;

  static GovernorateAdminAuditItem fromJson(const Json& json);
  bool operator==(const GovernorateAdminAuditItem&) const = default;
};

// A delivery office of the governorate.
struct GovernorateAdminOfficeItem {
  QString name;
  std::optional<QString> code;
  bool isActive = false;
  std::int64_t driversCount = 0;
  double commissionRate = 0.0;
  bool createdByAdmin = false;  // the office was created by this administrator
  std::int64_t storesCount = 0;

  static GovernorateAdminOfficeItem fromJson(const Json& json);
  bool operator==(const GovernorateAdminOfficeItem&) const = default;
};

// What the oversight screens show of one governorate administrator. Sub-objects missing or null
// read as their defaults (maps as {}); lists keep only their object elements, in order. The maps
// and lists kept unread are the screens' to read.
struct GovernorateAdminOversightData {
  GovernorateAdminProfile admin;
  GovernorateAdminFinancials financials;
  GovernorateAdminOrdersStats ordersStats;
  std::vector<GovernorateAdminRecentOrder> recentOrders;
  GovernorateAdminStoresStats storesStats;
  std::vector<GovernorateAdminStoreItem> storesList;
  GovernorateAdminTopupsStats topupsStats;
  std::vector<GovernorateAdminTopupItem> recentTopups;
  std::vector<GovernorateAdminAuditItem> activityLogs;
  std::int64_t usersAddedCount = 0;
  std::vector<GovernorateAdminOfficeItem> deliveryOffices;
  Json ridesStats = Json::object();
  Json captainsStats = Json::object();
  Json rideInvoicesStats = Json::object();
  Json deliveryDriversStats = Json::object();
  std::vector<Json> recentRides;
  std::vector<Json> captainsList;
  std::vector<Json> deliveryDriversList;
  // The service no longer knows the administrator (404): every figure is unknown, not 0, and the
  // block state too, so the screen must not offer the block switch.
  bool fromFallback = false;

  // Throws json::JsonReadError when "admin", "financials", "orders_stats", "stores_stats",
  // "topups_stats", "rides_stats", "captains_stats", "ride_invoices_stats" or
  // "delivery_drivers_stats" holds a value that is neither an object nor null.
  static GovernorateAdminOversightData fromJson(const Json& json);
  // The record of an administrator the service does not know: the id, every other field empty
  // (the governorate name too), marked fromFallback.
  static GovernorateAdminOversightData notFound(std::int64_t adminId);
  bool operator==(const GovernorateAdminOversightData&) const = default;
};

// The administrator to assign to a governorate: an existing user (userId alone) or a new account
// (name, email, password and perhaps phone). Only the given keys go out, the password as typed.
struct AdminGovernorateAdminInput {
  std::optional<std::int64_t> userId;
  std::optional<QString> name;
  std::optional<QString> email;
  std::optional<QString> password;
  std::optional<QString> phone;
};

}  // namespace kivo
