/*
 * Reads support tickets and their messages from JSON into plain records. Text fields tolerate
 * missing or odd values, while the two boolean flags are strict and throw. The ticket reader hands
 * its message list to the message reader, so one bad flag in a message abandons the whole ticket.
 */
#include "features/dashboard/domain/common/customer_service_ticket.h"

#include "core/utils/json_read.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// A flag that must be a boolean when it is sent at all; null or missing is false.
bool strictTicketFlag(const Json& object, std::string_view key) {
  return json::readStrictBool(object, key).value_or(false);
}

}  // namespace

CustomerServiceTicketMessage CustomerServiceTicketMessage::fromJson(const Json& json) {
  const Json& m = admin_json::asMap(json);
  // The values are matched to the struct's fields by position, so this order must follow the
  // declaration order in the header.
  return {admin_json::plainText(m, "sender"), admin_json::plainText(m, "senderName"), admin_json::plainText(m, "message"),
          admin_json::plainText(m, "createdAt"), strictTicketFlag(m, "isInternal")};
}

CustomerServiceTicket CustomerServiceTicket::fromJson(const Json& json) {
  const Json& t = admin_json::asMap(json);
  // Called for its exception alone: without it, a ticket with a malformed flag would be accepted.
  static_cast<void>(strictTicketFlag(t, "slaFirstResponseBreached"));  // checked, not kept
  CustomerServiceTicket r;
  r.id = admin_json::plainText(t, "id");
  r.orderId = admin_json::optionalText(t, "orderId");
  r.subject = admin_json::plainText(t, "subject");
  r.customer = admin_json::plainText(t, "customer");
  r.customerEmail = admin_json::plainText(t, "customerEmail");
  r.status = admin_json::plainText(t, "status");
  r.statusCode = admin_json::plainText(t, "statusCode");
  r.priority = admin_json::plainText(t, "priority");
  r.category = admin_json::plainText(t, "category");
  r.assignedTo = admin_json::plainText(t, "assignedTo");
  r.assignedToId = admin_json::optionalText(t, "assignedToId");
  r.createdAt = admin_json::plainText(t, "createdAt");
  r.updatedAt = admin_json::plainText(t, "updatedAt");
  r.description = admin_json::plainText(t, "description");
  // An element that is not an object still yields a message with empty texts, so the count matches
  // the list sent.
  r.messages = admin_json::mappedRecords<CustomerServiceTicketMessage>(json::find(t, "messages"));
  return r;
}

}  // namespace kivo
