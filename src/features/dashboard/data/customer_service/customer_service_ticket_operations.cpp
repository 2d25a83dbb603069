// The ticket operations of CustomerServiceRepository.

#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/customer_service/customer_service_requests.h"

namespace kivo {

namespace {

QString ticketPath(const QString& ticketId, const char* action = nullptr) {
  return customer_service_requests::itemPath("tickets", ticketId, action);
}

CustomerServiceTicket ticketOfReply(const HttpResponse& response) {
  return customer_service_requests::recordUnder<CustomerServiceTicket>(response.data, "ticket");
}

}  // namespace

QCoro::Task<PagedResponse<std::vector<CustomerServiceTicket>>> CustomerServiceRepository::fetchTickets(int page, QString search) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 10);
  seller_portal::addTrimmed(options.query, QStringLiteral("q"), search);
  auto reply = m_http->get(QStringLiteral("/customer-service/tickets"), std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<CustomerServiceTicket>(response.data, "tickets");
}

QCoro::Task<CustomerServiceTicket> CustomerServiceRepository::fetchTicket(QString ticketId) {
  const QString path = ticketPath(ticketId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return ticketOfReply(response);
}

QCoro::Task<CustomerServiceTicket> CustomerServiceRepository::createTicket(QString subject, QString customerEmail,
                                                                           QString description, QString priority,
                                                                           std::optional<QString> orderId) {
  Json body = Json::object();
  body["subject"] = seller_portal::utf8(subject);
  body["customer_email"] = seller_portal::utf8(customerEmail);
  body["description"] = seller_portal::utf8(description);
  if (!priority.isEmpty()) body["priority"] = seller_portal::utf8(priority);
  seller_portal::putTrimmed(body, "order_id", orderId);
  auto reply = m_http->post(QStringLiteral("/customer-service/tickets"), std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return ticketOfReply(response);
}

QCoro::Task<CustomerServiceTicket> CustomerServiceRepository::replyToTicket(QString ticketId, QString message, QString status) {
  const QString path = ticketPath(ticketId, "reply");
  Json body = Json::object();
  body["message"] = seller_portal::utf8(message);
  body["status"] = seller_portal::utf8(status);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return ticketOfReply(response);
}

QCoro::Task<CustomerServiceTicket> CustomerServiceRepository::addInternalNote(QString ticketId, QString message, QString status) {
  const QString path = ticketPath(ticketId, "internal-note");
  Json body = Json::object();
  body["message"] = seller_portal::utf8(message);
  seller_portal::putTrimmed(body, "status", status);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return ticketOfReply(response);
}

QCoro::Task<CustomerServiceTicket> CustomerServiceRepository::updateTicketStatus(QString ticketId, QString status) {
  const QString path = ticketPath(ticketId, "status");
  Json body = Json::object();
  body["status"] = seller_portal::utf8(status.trimmed());
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return ticketOfReply(response);
}

QCoro::Task<CustomerServiceTicket> CustomerServiceRepository::assignTicket(std::optional<QString> assignee, QString ticketId) {
  const QString path = ticketPath(ticketId, "assign");
  Json body = Json::object();
  body["assigned_to"] = assignee ? Json(seller_portal::utf8(*assignee)) : Json();
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return ticketOfReply(response);
}

QCoro::Task<std::vector<CustomerServiceAgent>> CustomerServiceRepository::fetchAgents() {
  auto reply = m_http->get(QStringLiteral("/customer-service/agents"));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::listOf<CustomerServiceAgent>(response.data, "agents");
}

}  // namespace kivo
