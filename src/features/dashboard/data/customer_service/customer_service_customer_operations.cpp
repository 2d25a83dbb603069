// The dashboard, customer and wallet top-up operations of CustomerServiceRepository.

#include "features/dashboard/data/customer_service/customer_service_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/customer_service/customer_service_requests.h"

namespace kivo {

namespace {

// Without an action the path is for the customer itself, as fetchCustomerDetails uses it; with one
// it is for an operation on that customer.
QString customerPath(const QString& customerId, const char* action = nullptr) {
  return customer_service_requests::itemPath("customers", customerId, action);
}

// The same scheme for wallet top-ups: no action to read one, "mark-paid" to settle it.
QString walletTopupPath(const QString& topupId, const char* action = nullptr) {
  return customer_service_requests::itemPath("wallet-topups", topupId, action);
}

}  // namespace

QCoro::Task<CustomerServiceDashboardPayload> CustomerServiceRepository::fetchDashboard() {
  auto reply = m_http->get(QStringLiteral("/customer-service/dashboard"));
  const HttpResponse response = co_await std::move(reply);
  co_return CustomerServiceDashboardPayload::fromJson(response.data);
}

// The caller picks only the page; the page size is fixed at 10, unlike fetchOrders, which takes it
// as a parameter. The rows come back together with the reply's paging block.
QCoro::Task<PagedResponse<std::vector<CustomerServiceCustomerRow>>> CustomerServiceRepository::fetchCustomers(int page) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 10);
  auto reply = m_http->get(QStringLiteral("/customer-service/customers"), std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<CustomerServiceCustomerRow>(response.data, "customers");
}

// The id is taken by value, as in the other operations here, so the coroutine holds its own copy
// and does not depend on the caller's string while it is suspended.
QCoro::Task<CustomerServiceCustomerDetailsPayload> CustomerServiceRepository::fetchCustomerDetails(QString customerId) {
  // The path is built before the request is made, so an id that makes itemPath throw ends the task
  // with nothing sent.
  const QString path = customerPath(customerId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return CustomerServiceCustomerDetailsPayload::fromJson(response.data);
}

QCoro::Task<void> CustomerServiceRepository::blockCustomer(QString customerId) {
  const QString path = customerPath(customerId, "block");
  Json body = Json::object();
  // Blocking through this method is always permanent; there is no parameter for a limited time.
  body["permanent"] = true;
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// Posts without a body, since the path alone says which customer and what to do.
QCoro::Task<void> CustomerServiceRepository::unblockCustomer(QString customerId) {
  const QString path = customerPath(customerId, "unblock");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> CustomerServiceRepository::updateCustomerPhone(QString customerId, QString phone) {
  const QString path = customerPath(customerId, "update-phone");
  Json body = Json::object();
  // The "phone" key is sent in every case, with whatever trimmedOrNull returns as its value. This
  // differs from putTrimmed, which leaves the key out when the text is blank.
  body["phone"] = customer_service_requests::trimmedOrNull(phone);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> CustomerServiceRepository::resetCustomerPassword(QString customerId, QString newPassword) {
  const QString path = customerPath(customerId, "reset-password");
  Json body = Json::object();
  // Trimming would set a password other than the one entered, so spaces at either end have to
  // reach the server.
  body["password"] = seller_portal::utf8(newPassword);  // exactly as typed, never trimmed
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// Reads the record under "topup" in the reply, just as markWalletTopupPaid does, so both give the
// caller the same model.
QCoro::Task<CustomerServiceWalletTopup> CustomerServiceRepository::fetchWalletTopup(QString topupId) {
  const QString path = walletTopupPath(topupId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return customer_service_requests::recordUnder<CustomerServiceWalletTopup>(response.data, "topup");
}

QCoro::Task<CustomerServiceWalletTopup> CustomerServiceRepository::markWalletTopupPaid(QString topupId, double amount,
                                                                                         QString note, QString reference) {
  const QString path = walletTopupPath(topupId, "mark-paid");
  Json body = Json::object();
  body["amount"] = amount;  // a double, so 50 goes as 50.0
  // Both texts are plain strings here, and a blank one means not given: putTrimmed then sets no
  // key, while " R7 " is sent as "R7".
  seller_portal::putTrimmed(body, "reference", reference);
  seller_portal::putTrimmed(body, "note", note);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  // The reply is returned as a top-up record, so the caller can show it without a second fetch.
  co_return customer_service_requests::recordUnder<CustomerServiceWalletTopup>(response.data, "topup");
}

}  // namespace kivo
