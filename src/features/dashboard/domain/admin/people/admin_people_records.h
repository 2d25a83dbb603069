#pragma once

#include "core/utils/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The customers and staff users of the administration. Plain texts are the text form of the key,
// "" when missing or null, not trimmed; optional texts are none when missing or null. Lenient,
// except "image_url" of the customer records: a value that is no text throws json::JsonReadError
// and so fails the whole call.

// One customer of the customer list.
struct AdminCustomerRow {
  QString id;
  QString name;
  QString email;
  std::int64_t orders = 0;  // number of orders
  QString spent;            // amount spent, as sent
  QString joinedAt;         // date of registration, as sent
  std::optional<QString> imageUrl;

  static AdminCustomerRow fromJson(const Json& json);
  bool operator==(const AdminCustomerRow&) const = default;
};

// The customer of the customer detail.
struct AdminCustomerDetailsCustomer {
  QString id;
  QString name;
  QString email;
  QString phone;
  QString city;
  QString address;
  std::int64_t totalOrders = 0;
  QString totalSpent;
  QString joinedAt;
  std::int64_t freeDeliveryOrdersRemaining = 0;  // granted and not yet used
  // "rewardPoints", else "points_balance", else "points": the first present, so 0 ends the search.
  std::int64_t rewardPoints = 0;
  std::optional<QString> imageUrl;

  static AdminCustomerDetailsCustomer fromJson(const Json& json);
  bool operator==(const AdminCustomerDetailsCustomer&) const = default;
};

// One order of the customer detail.
struct AdminCustomerOrderSummary {
  QString id;
  QString date;
  QString total;  // as sent
  std::int64_t items = 0;
  QString status;  // order status code
  QString storeName;  // "store_name", else "seller", else "store"

  static AdminCustomerOrderSummary fromJson(const Json& json);
  bool operator==(const AdminCustomerOrderSummary&) const = default;
};

struct AdminCustomerDetails {
  AdminCustomerDetailsCustomer customer;
  std::vector<AdminCustomerOrderSummary> orders;  // a non-object element reads as defaults

  static AdminCustomerDetails fromJson(const Json& json);
  bool operator==(const AdminCustomerDetails&) const = default;
};

// One staff or platform user.
struct AdminUserRow {
  std::int64_t id = 0;
  QString name;
  QString email;
  std::optional<QString> phone;
  QStringList roles;  // each element of a "roles" list as text (null as "null"); none for any other value
  QString createdAt;
  std::optional<std::int64_t> governorateId;  // none only when missing or null
  std::optional<QString> governorate;
  // "name_ar" of "assigned_governorate", read only when that is an object.
  std::optional<QString> assignedGovernorateNameAr;

  static AdminUserRow fromJson(const Json& json);
  bool operator==(const AdminUserRow&) const = default;
};

// The filters of the users list beyond page and search.
struct AdminUserQuery {
  int perPage = 5;
  QString role;  // sent trimmed when not blank
  bool unassignedDeliveryOffice = false;  // only users in no delivery office
};

// A new staff account. Texts go out as given, the password exactly as typed.
struct AdminUserCreateInput {
  QString name;
  QString email;
  QString password;
  std::optional<QString> phone;
  bool emailVerified = false;
  QStringList roles;
  std::optional<std::int64_t> governorateId;
  std::optional<QString> governorate;
};

// Changes to a staff account. Texts go out as given; the password exactly as typed, and only when
// it is not blank (a blank one keeps the current password).
struct AdminUserUpdateInput {
  std::int64_t id = 0;
  QString name;
  QString email;
  std::optional<QString> password;
  std::optional<QString> phone;
  QStringList roles;
  std::optional<std::int64_t> governorateId;
  std::optional<QString> governorate;
  bool clearGovernorate = false;  // removes the user's governorate: both keys go out as null
};

}  // namespace kivo
