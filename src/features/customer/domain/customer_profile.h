#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo {

struct CustomerProfileUser {
  std::int64_t id = 0;
  QString fullName;
  QString email;
  std::optional<QString> phone;
  std::optional<QString> avatarUrl;  // none when empty

  static CustomerProfileUser fromJson(const Json& json);
  bool operator==(const CustomerProfileUser&) const = default;
};

struct CustomerProfileStats {
  std::int64_t ordersCount = 0;
  double totalSpent = 0.0;
  QString loyalty;

  static CustomerProfileStats fromJson(const Json& json);
  bool operator==(const CustomerProfileStats&) const = default;
};

// The customer's profile page: who, the order figures and the wallet.
struct CustomerProfilePayload {
  CustomerProfileUser user;
  CustomerProfileStats stats;
  double walletBalance = 0.0;
  bool walletBlocked = false;  // only for JSON true

  static CustomerProfilePayload fromJson(const Json& json);
  bool operator==(const CustomerProfilePayload&) const = default;
};

}  // namespace kivo
