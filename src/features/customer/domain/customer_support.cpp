/*
 * Reads a support ticket with its messages, and condenses the order, seller and ride objects
 * nested in it into a few display texts. Missing nested objects are replaced by empty ones, so
 * lookups can go a level deeper without checks. The two text helpers trim their input and drop
 * blanks, which lets a blank value give way to the next candidate.
 */
#include "features/customer/domain/customer_support.h"

#include "features/customer/domain/customer_reading.h"

#include <QStringList>

namespace kivo {

namespace {

using namespace customer;

// The first value whose text form, trimmed, is not empty.
std::optional<QString> firstNonEmpty(std::initializer_list<const Json*> values) {
  for (const Json* value : values) {
    // Lookup results are passed in unchecked, so null pointers are expected here.
    if (!value) continue;
    QString text = json::toText(*value).trimmed();
    if (!text.isEmpty()) return text;
  }
  return std::nullopt;
}

std::optional<QString> joinNonEmpty(std::initializer_list<std::optional<QString>> parts) {
  QStringList kept;
  for (const std::optional<QString>& part : parts) {
    // Parts "Home", none and "North" give "Home, North", with no stray comma for the gap.
    if (const QString trimmed = part.value_or(QString()).trimmed(); !trimmed.isEmpty()) kept.append(trimmed);
  }
  // None rather than an empty text when no part is left, so callers can tell that there is no
  // address.
  if (kept.isEmpty()) return std::nullopt;
  return kept.join(QStringLiteral(", "));
}

std::optional<QString> addressSummary(const Json& order) {
  const Json* address = json::find(order, "delivery_address");
  // The second spelling is also tried when the first holds something other than an object. The
  // result may still be null or of another kind, which the next step turns into an empty object.
  if (!address || !address->is_object()) address = json::find(order, "deliveryAddress");
  const Json& object = address ? objectOr(*address) : emptyObject();
  // The label stands in for the street line: "line1" is used only when "label" is missing or
  // blank.
  return joinNonEmpty({firstNonEmpty({json::find(object, "label"), json::find(object, "line1")}),
                       firstNonEmpty({json::find(object, "city")}), firstNonEmpty({json::find(object, "region")})});
}

}  // namespace

CustomerSupportUser CustomerSupportUser::fromJson(const Json& json) { return {text(json, {"full_name", "name"})}; }

CustomerSupportMessage CustomerSupportMessage::fromJson(const Json& json) {
  CustomerSupportMessage message;
  message.message = text(json, {"message"});
  message.createdAt = optionalText(json, {"created_at"});
  message.senderId = integer(json, {"sender_id"});
  // The sender stays none unless an object is there; the sender id is read separately and does not
  // depend on it.
  if (const Json* sender = json::find(json, "sender"); sender && sender->is_object()) {
    message.sender = CustomerSupportUser::fromJson(*sender);
  }
  return message;
}

CustomerSupportTicket CustomerSupportTicket::fromJson(const Json& reply) {
  const Json& json = objectOr(reply);
  const Json& order = objectAt(json, "order");
  // Looked up inside the order, so a ticket without an order has no seller either.
  const Json& seller = objectAt(order, "seller");
  const Json& ride = objectAt(json, "ride");
  CustomerSupportTicket ticket;
  ticket.id = integer(json, {"id"});
  ticket.orderId = optionalInteger(json, "order_id");
  // The ticket's own "order_id" has priority; the embedded order's id only fills the gap.
  if (!ticket.orderId) ticket.orderId = optionalInteger(order, "id");
  ticket.storeName =
      firstNonEmpty({json::find(seller, "full_name"), json::find(seller, "store_name"), json::find(seller, "name")});
  ticket.deliveryAddress = addressSummary(order);
  ticket.rideCode = firstNonEmpty({json::find(json, "ride_code"), json::find(ride, "ride_code"), json::find(ride, "code")});
  ticket.category = optionalText(json, {"category"});
  if (const Json* metadata = json::find(json, "metadata"); metadata && metadata->is_object()) ticket.metadata = *metadata;
  ticket.subject = text(json, {"subject"});
  ticket.description = text(json, {"description"});
  ticket.status = text(json, {"status"});
  ticket.priority = text(json, {"priority"});
  ticket.messages = listOf<CustomerSupportMessage>(json, "messages", CustomerSupportMessage::fromJson);
  return ticket;
}

}  // namespace kivo
