// The operations of AdminRepository on customers, staff users and wallets.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

QString adminCustomerPath(const QString& customerId, const char* suffix = "") {
  return QStringLiteral("/admin/customers/") + seller_portal::idSegment(customerId) + QLatin1String(suffix);
}

QString adminUserPath(std::int64_t userId, const char* suffix = "") {
  return QStringLiteral("/admin/users/") + QString::number(userId) + QLatin1String(suffix);
}

QString adminUserWalletPath(const QString& userId, const char* action) {
  return QStringLiteral("/admin/users/") + seller_portal::idSegment(userId) + QStringLiteral("/wallet/") +
         QLatin1String(action);
}

AdminUserRow userOf(const Json& data) {
  return AdminUserRow::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(data), "user")));
}

Json walletBody(double amount, const char* direction, const std::optional<QString>& description) {
  Json body = Json::object();
  body["amount"] = amount;
  if (direction) body["direction"] = direction;
  seller_portal::putTrimmed(body, "description", description);
  return body;
}

}  // namespace

QCoro::Task<PagedResponse<std::vector<AdminCustomerRow>>> AdminRepository::fetchCustomers(int page, QString search) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 30);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  const QString path = QStringLiteral("/admin/customers");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminCustomerRow>(response.data, "customers");
}

QCoro::Task<AdminCustomerDetails> AdminRepository::fetchCustomerDetails(QString customerId) {
  const QString path = adminCustomerPath(customerId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminCustomerDetails::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::deleteCustomer(std::int64_t customerId) {
  const QString path = adminCustomerPath(QString::number(customerId));
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::updateCustomerFreeDelivery(QString customerId, bool enabled) {
  const QString path = adminCustomerPath(customerId, "/free-delivery");
  Json body = Json::object();
  body["enabled"] = enabled;
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::adjustCustomerPoints(QString customerId, std::int64_t points, QString reason) {
  // Display ids such as "C-0042" reach the customer by their digits, the rule of store ids.
  const QString path = adminCustomerPath(storeDigits(customerId), "/points");
  Json body = Json::object();
  body["points"] = points;
  body["direction"] = "credit";
  seller_portal::putTrimmed(body, "reason", reason);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<PagedResponse<std::vector<AdminUserRow>>> AdminRepository::fetchUsers(int page, QString search,
                                                                                   AdminUserQuery query) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), query.perPage);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  seller_portal::addTrimmed(options.query, QStringLiteral("role"), query.role);
  if (query.unassignedDeliveryOffice) options.query.add(QStringLiteral("unassigned_delivery_office"), true);
  const QString path = QStringLiteral("/admin/users");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminUserRow>(response.data, "users");
}

QCoro::Task<AdminUserRow> AdminRepository::createUser(AdminUserCreateInput user) {
  const QString path = QStringLiteral("/admin/users");
  Json body = Json::object();
  body["name"] = seller_portal::utf8(user.name);
  body["email"] = seller_portal::utf8(user.email);
  body["password"] = seller_portal::utf8(user.password);  // exactly as typed
  putGiven(body, "phone", user.phone);
  body["email_verified"] = user.emailVerified;
  body["roles"] = seller_portal::textArray(user.roles);
  putGiven(body, "governorate_id", user.governorateId);
  putGiven(body, "governorate", user.governorate);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return userOf(response.data);
}

QCoro::Task<AdminUserRow> AdminRepository::updateUser(AdminUserUpdateInput user) {
  const QString path = adminUserPath(user.id);
  Json body = Json::object();
  body["name"] = seller_portal::utf8(user.name);
  body["email"] = seller_portal::utf8(user.email);
  // A blank password keeps the current one; any other goes exactly as typed, blanks and all, so
  // the password set here is the one that signs in.
  if (user.password && !user.password->trimmed().isEmpty()) body["password"] = seller_portal::utf8(*user.password);
  putGiven(body, "phone", user.phone);
  body["roles"] = seller_portal::textArray(user.roles);
  if (user.clearGovernorate) {
    body["governorate_id"] = nullptr;
    body["governorate"] = nullptr;
  } else {
    putGiven(body, "governorate_id", user.governorateId);
    putGiven(body, "governorate", user.governorate);
  }
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return userOf(response.data);
}

QCoro::Task<void> AdminRepository::deleteUser(std::int64_t userId) {
  const QString path = adminUserPath(userId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<AdminUserRow> AdminRepository::assignRoleToUser(std::int64_t userId, QString role) {
  const QString path = adminUserPath(userId, "/assign-role");
  Json body = Json::object();
  body["role"] = seller_portal::utf8(role);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return userOf(response.data);
}

QCoro::Task<void> AdminRepository::topupWallet(QString userId, double amount, std::optional<QString> description) {
  const QString path = adminUserWalletPath(userId, "topup");
  Json body = walletBody(amount, nullptr, description);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::adjustWallet(QString userId, double amount, std::optional<QString> description) {
  const QString path = adminUserWalletPath(userId, "adjust");
  Json body = walletBody(amount, "debit", description);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

}  // namespace kivo
