#include "features/dashboard/domain/common/customer_service_ticket.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/seller_order_json_read.h"

#include <string>

namespace kivo {

namespace {

std::optional<QString> optionalTicketText(const Json& object, std::string_view key) {
  if (const Json* value = json::find(object, key)) return json::toText(*value);
  return std::nullopt;
}

// A flag that must be a boolean when it is sent at all.
bool strictTicketFlag(const Json& object, std::string_view key) {
  return json::readStrictBool(object, key).value_or(false);
}

}  // namespace

CustomerServiceTicketMessage CustomerServiceTicketMessage::fromJson(const Json& json) {
  const Json& m = seller_json::asMap(json);
  return {json::readText(m, "sender"), json::readText(m, "senderName"), json::readText(m, "message"),
          json::readText(m, "createdAt"), strictTicketFlag(m, "isInternal")};
}

CustomerServiceTicket CustomerServiceTicket::fromJson(const Json& json) {
  const Json& t = seller_json::asMap(json);
  static_cast<void>(strictTicketFlag(t, "slaFirstResponseBreached"));  // checked, not kept
  CustomerServiceTicket r;
  r.id = json::readText(t, "id");
  r.orderId = optionalTicketText(t, "orderId");
  r.subject = json::readText(t, "subject");
  r.customer = json::readText(t, "customer");
  r.customerEmail = json::readText(t, "customerEmail");
  r.status = json::readText(t, "status");
  r.statusCode = json::readText(t, "statusCode");
  r.priority = json::readText(t, "priority");
  r.category = json::readText(t, "category");
  r.assignedTo = json::readText(t, "assignedTo");
  r.assignedToId = optionalTicketText(t, "assignedToId");
  r.createdAt = json::readText(t, "createdAt");
  r.updatedAt = json::readText(t, "updatedAt");
  r.description = json::readText(t, "description");
  if (const Json* messages = json::find(t, "messages"); messages && messages->is_array()) {
    for (const Json& message : *messages) r.messages.push_back(CustomerServiceTicketMessage::fromJson(message));
  }
  return r;
}

}  // namespace kivo
