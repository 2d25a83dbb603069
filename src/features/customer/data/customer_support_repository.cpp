/*
 * Lists, reads, creates, answers and deletes support tickets, with one HTTP request per call. A
 * list reply is read leniently and may yield an empty page, whereas calls that return a single
 * ticket or message pass the reply through requireObject first, so a malformed one raises an error
 * and not a blank ticket. Calls on an existing ticket build their address with ticketPath.
 */
#include "features/customer/data/customer_support_repository.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/network/path_segment.h"
#include "features/customer/domain/customer_reading.h"

namespace kivo {

namespace {

QString ticketPath(std::int64_t ticketId) {
  return QStringLiteral("/customer/support/") + pathSegment(static_cast<qint64>(ticketId));
}

// Returns the same reference it was given, so the reply must outlive the use; callers pass the
// data of a local response that lives until their result is built.
const Json& requireObject(const Json& reply, const char* message) {
  if (!reply.is_object()) throw StateError(QString::fromLatin1(message));
  return reply;
}

}  // namespace

Paginated<CustomerSupportTicket> customerSupportTicketsFromResponse(const Json& reply, int requestedPage) {
  Paginated<CustomerSupportTicket> page;
  if (!reply.is_object()) return page;
  page.data = customer::listOf<CustomerSupportTicket>(reply, "data", CustomerSupportTicket::fromJson);
  const std::int64_t currentPage = customer::integer(reply, {"current_page"});
  const std::int64_t lastPage = customer::integer(reply, {"last_page"});
  const std::int64_t total = customer::integer(reply, {"total"});
  // A page number of 0 counts as not given. For requested page 3 and a reply with 4 rows and no
  // numbers, currentPage becomes 3, lastPage 3 and total 4. currentPage has to be settled first
  // because lastPage falls back to it.
  page.currentPage = currentPage != 0 ? currentPage : requestedPage;
  page.lastPage = lastPage != 0 ? lastPage : page.currentPage;
  page.total = total != 0 ? total : static_cast<std::int64_t>(page.data.size());
  return page;
}

QCoro::Task<Paginated<CustomerSupportTicket>> CustomerSupportRepository::fetchTickets(int page) {
  RequestOptions options;
  // The page size is fixed here, so callers can choose only the page.
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 10);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/customer/support"), std::move(options));
  co_return customerSupportTicketsFromResponse(response.data, page);
}

QCoro::Task<CustomerSupportTicket> CustomerSupportRepository::fetchTicket(std::int64_t ticketId) {
  const HttpResponse response = co_await m_http->get(ticketPath(ticketId));
  co_return CustomerSupportTicket::fromJson(requireObject(response.data, "Unexpected ticket response"));
}

QCoro::Task<CustomerSupportTicket> CustomerSupportRepository::createTicket(NewSupportTicket ticket) {
  Json body = Json::object();
  // Subject and description are always sent as typed, even when empty; checking them is left to
  // the caller.
  body["subject"] = ticket.subject.toStdString();
  body["description"] = ticket.description.toStdString();
  // Only the message is trimmed; priority and category are tested for emptiness and sent
  // unchanged.
  if (ticket.message && !ticket.message->trimmed().isEmpty()) body["message"] = ticket.message->trimmed().toStdString();
  if (ticket.priority && !ticket.priority->isEmpty()) body["priority"] = ticket.priority->toStdString();
  // The optional decides and not the number, so a given id of 0 is sent too.
  if (ticket.orderId) body["order_id"] = *ticket.orderId;
  if (ticket.rideId) body["ride_id"] = *ticket.rideId;
  if (ticket.category && !ticket.category->isEmpty()) body["category"] = ticket.category->toStdString();
  // The type is tested as well as the size, so a list or a plain value is left out just like {}.
  if (ticket.metadata && ticket.metadata->is_object() && !ticket.metadata->empty()) body["metadata"] = *ticket.metadata;
  const HttpResponse response = co_await m_http->post(QStringLiteral("/customer/support"), body);
  co_return CustomerSupportTicket::fromJson(requireObject(response.data, "Unexpected create ticket response"));
}

QCoro::Task<CustomerSupportMessage> CustomerSupportRepository::addMessage(std::int64_t ticketId, QString message) {
  Json body = Json::object();
  body["message"] = message.toStdString();
  // For ticket 12 this posts to /customer/support/12/messages.
  const HttpResponse response = co_await m_http->post(ticketPath(ticketId) + QStringLiteral("/messages"), body);
  co_return CustomerSupportMessage::fromJson(requireObject(response.data, "Unexpected message response"));
}

QCoro::Task<void> CustomerSupportRepository::deleteTicket(std::int64_t ticketId) {
  co_await m_http->del(ticketPath(ticketId));
}

}  // namespace kivo
