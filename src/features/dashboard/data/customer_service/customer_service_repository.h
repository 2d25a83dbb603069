#pragma once

#include "core/network/paging.h"
#include "features/dashboard/domain/common/customer_service_ticket.h"
#include "features/dashboard/domain/common/customer_service_wallet_topup.h"
#include "features/dashboard/domain/customer_service/customer_service_agent.h"
#include "features/dashboard/domain/customer_service/customer_service_customer.h"
#include "features/dashboard/domain/customer_service/customer_service_dashboard.h"
#include "features/dashboard/domain/customer_service/customer_service_order_details.h"
#include "features/dashboard/domain/customer_service/customer_service_order_row.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace kivo {

class KivoHttpClient;

// The customer-service endpoints under /customer-service. Holds only the HTTP client and keeps no
// state, so callers build one whenever they need it.
//
// Conventions of every operation:
// - Transport and HTTP failures reach the caller unchanged as the client's exceptions; nothing is
//   caught. A record that refuses its reply throws json::JsonReadError.
// - A reply that is not an object reads as {}: a page comes back empty with a paging block of
//   zeros, a record with its defaults.
// - Ids go into the path as given (no cleaning), each as one encoded segment; an empty id is
//   refused with std::invalid_argument before any request.
class CustomerServiceRepository {
public:
  explicit CustomerServiceRepository(KivoHttpClient& http) : m_http(&http) {}

  // ---- Orders -----------------------------------------------------------------------------------

  // GET /customer-service/orders with page, per_page, "q" (trimmed) only when not blank and
  // "delivered" (true/false) only when given. The rows under "orders" and the block under
  // "pagination".
  QCoro::Task<PagedResponse<std::vector<CustomerServiceOrderRow>>> fetchOrders(
      int page, int perPage, QString q = {}, std::optional<bool> delivered = std::nullopt);
  // GET /customer-service/orders/{id}; the order under the reply's "order".
  QCoro::Task<CustomerServiceOrderDetails> fetchOrderDetails(QString orderId);
  // POST /customer-service/orders/{id}/insta/mark-paid with {"reference"}: trimmed, or null when
  // there is none or it is blank.
  QCoro::Task<void> markOrderInstaPaid(QString orderId, std::optional<QString> reference = std::nullopt);
  // POST /customer-service/orders/{id}/delivery/reset with {"reason"}: trimmed, or null when
  // there is none or it is blank.
  QCoro::Task<void> resetOrderDelivery(QString orderId, std::optional<QString> reason = std::nullopt);

  // ---- Tickets ----------------------------------------------------------------------------------
  // Every write returns the ticket as the service now stores it, read from the reply's "ticket"
  // (a ticket of empty texts when there is none).

  // GET /customer-service/tickets with page, per_page 10 and "q" (trimmed) only when not blank;
  // rows under "tickets".
  QCoro::Task<PagedResponse<std::vector<CustomerServiceTicket>>> fetchTickets(int page, QString search = {});
  // GET /customer-service/tickets/{id}.
  QCoro::Task<CustomerServiceTicket> fetchTicket(QString ticketId);
  // POST /customer-service/tickets with "subject", "customer_email", "description" as given, then
  // "priority" as given only when not empty, then "order_id" trimmed only when given and not blank.
  QCoro::Task<CustomerServiceTicket> createTicket(QString subject, QString customerEmail, QString description,
                                                  QString priority, std::optional<QString> orderId = std::nullopt);
  // POST /customer-service/tickets/{id}/reply with {"message", "status"}, both as given ("" too).
  QCoro::Task<CustomerServiceTicket> replyToTicket(QString ticketId, QString message, QString status);
  // POST /customer-service/tickets/{id}/internal-note with "message" as given, then "status"
  // trimmed only when not blank.
  QCoro::Task<CustomerServiceTicket> addInternalNote(QString ticketId, QString message, QString status);
  // POST /customer-service/tickets/{id}/status with {"status"} trimmed.
  QCoro::Task<CustomerServiceTicket> updateTicketStatus(QString ticketId, QString status);
  // POST /customer-service/tickets/{id}/assign with {"assigned_to"}: "me", an agent's id as given,
  // or null to remove the assignment.
  QCoro::Task<CustomerServiceTicket> assignTicket(std::optional<QString> assignee, QString ticketId);
  // GET /customer-service/agents: every element of "agents" in the service's order (one that is
  // not an object reads as an agent of empty texts); none when "agents" is not a list.
  QCoro::Task<std::vector<CustomerServiceAgent>> fetchAgents();

  // ---- Dashboard, customers and wallet top-ups --------------------------------------------------

  // GET /customer-service/dashboard.
  QCoro::Task<CustomerServiceDashboardPayload> fetchDashboard();
  // GET /customer-service/customers with page and per_page 10, no search; rows under "customers".
  QCoro::Task<PagedResponse<std::vector<CustomerServiceCustomerRow>>> fetchCustomers(int page);
  // GET /customer-service/customers/{id}.
  QCoro::Task<CustomerServiceCustomerDetailsPayload> fetchCustomerDetails(QString customerId);
  // POST /customer-service/customers/{id}/block with exactly {"permanent": true}.
  QCoro::Task<void> blockCustomer(QString customerId);
  // POST /customer-service/customers/{id}/unblock with no body.
  QCoro::Task<void> unblockCustomer(QString customerId);
  // POST /customer-service/customers/{id}/update-phone with {"phone"}: trimmed, or null when blank.
  QCoro::Task<void> updateCustomerPhone(QString customerId, QString phone);
  // POST /customer-service/customers/{id}/reset-password with {"password"} exactly as typed.
  QCoro::Task<void> resetCustomerPassword(QString customerId, QString newPassword);
  // GET /customer-service/wallet-topups/{id}; the top-up under the reply's "topup".
  QCoro::Task<CustomerServiceWalletTopup> fetchWalletTopup(QString topupId);
  // POST /customer-service/wallet-topups/{id}/mark-paid with "amount" as a real (50 goes as
  // 50.0), then "reference" and "note", each trimmed and only when not blank; the top-up as it
  // now is, under the reply's "topup".
  QCoro::Task<CustomerServiceWalletTopup> markWalletTopupPaid(QString topupId, double amount, QString note, QString reference);

private:
  KivoHttpClient* m_http;
};

}  // namespace kivo
