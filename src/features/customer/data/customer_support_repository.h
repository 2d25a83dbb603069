#pragma once

#include "core/utils/json.h"
#include "features/customer/domain/customer_support.h"
#include "features/customer/domain/paginated.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

namespace kivo {

class KivoHttpClient;

// A new support ticket; the optional values are sent only when given (and the texts only when
// not blank).
struct NewSupportTicket {
  QString subject{};
  QString description{};
  std::optional<QString> priority{};
  std::optional<QString> message{};  // sent trimmed
  std::optional<std::int64_t> orderId{};
  std::optional<std::int64_t> rideId{};
  std::optional<QString> category{};
  std::optional<Json> metadata{};  // an object; left out when empty
};

// The customer's support tickets under /customer/support.
class CustomerSupportRepository {
public:
  explicit CustomerSupportRepository(KivoHttpClient& http) : m_http(&http) {}

  // Ten per page; the page numbers come from the top level of the reply.
  QCoro::Task<Paginated<CustomerSupportTicket>> fetchTickets(int page);
  // StateError "Unexpected ticket response" for a reply that is not an object.
  QCoro::Task<CustomerSupportTicket> fetchTicket(std::int64_t ticketId);
  // StateError "Unexpected create ticket response" for a reply that is not an object.
  QCoro::Task<CustomerSupportTicket> createTicket(NewSupportTicket ticket);
  // The message as typed; StateError "Unexpected message response" for a reply that is not an
  // object.
  QCoro::Task<CustomerSupportMessage> addMessage(std::int64_t ticketId, QString message);
  QCoro::Task<void> deleteTicket(std::int64_t ticketId);

private:
  KivoHttpClient* m_http;
};

// One page of tickets: rows from "data", "current_page", "last_page" and "total" from the reply
// itself, each falling back when 0. A reply that is not an object gives an empty first page.
Paginated<CustomerSupportTicket> customerSupportTicketsFromResponse(const Json& reply, int requestedPage);

}  // namespace kivo
