#pragma once

#include "core/utils/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One entry of a ticket's conversation. A sender of "customer" (trimmed, any case) marks the
// customer's messages and "internal" an internal note; anything else is a staff reply.
struct CustomerServiceTicketMessage {
  QString sender;
  QString senderName;
  QString message;
  QString createdAt;
  bool isInternal = false;

  // Throws json::JsonReadError when "isInternal" is neither a boolean nor null.
  static CustomerServiceTicketMessage fromJson(const Json& json);
  bool operator==(const CustomerServiceTicketMessage&) const = default;
};

// A support ticket as the customer-service desk and the delivery office read it. The service
// sends camelCase keys only; no snake_case alias is read.
struct CustomerServiceTicket {
  QString id;
  std::optional<QString> orderId;
  QString subject;
  QString customer;
  QString customerEmail;
  QString status;
  QString statusCode;
  QString priority;
  QString category;
  QString assignedTo;  // the assignee's name, empty when unassigned
  std::optional<QString> assignedToId;
  QString createdAt;
  QString updatedAt;
  QString description;
  std::vector<CustomerServiceTicketMessage> messages;

  // Texts default to empty and missing values never fail; a "slaFirstResponseBreached" or a
  // message's "isInternal" that is neither a boolean nor null throws json::JsonReadError, which
  // fails the whole reply.
  static CustomerServiceTicket fromJson(const Json& json);
  bool operator==(const CustomerServiceTicket&) const = default;
};

}  // namespace kivo
