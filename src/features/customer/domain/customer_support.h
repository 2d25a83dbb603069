#pragma once

#include "core/utils/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

struct CustomerSupportUser {
  QString fullName;  // "full_name", else "name"

  static CustomerSupportUser fromJson(const Json& json);
  bool operator==(const CustomerSupportUser&) const = default;
};

// One message of a support ticket.
struct CustomerSupportMessage {
  QString message;
  std::optional<QString> createdAt;
  std::int64_t senderId = 0;
  std::optional<CustomerSupportUser> sender;

  static CustomerSupportMessage fromJson(const Json& json);
  bool operator==(const CustomerSupportMessage&) const = default;
};

// A support ticket with its messages.
struct CustomerSupportTicket {
  std::int64_t id = 0;
  std::optional<std::int64_t> orderId;        // "order_id", else the order's "id"
  std::optional<QString> storeName;           // of the order's seller
  std::optional<QString> deliveryAddress;     // summary of the order's delivery address
  std::optional<QString> rideCode;
  std::optional<QString> category;
  std::optional<Json> metadata;               // only an object
  QString subject;
  QString description;
  QString status;
  QString priority;
  std::vector<CustomerSupportMessage> messages;

  static CustomerSupportTicket fromJson(const Json& json);
  bool operator==(const CustomerSupportTicket&) const = default;
};

}  // namespace kivo
