#include "features/dashboard/data/seller/seller_staff_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

namespace kivo {

namespace {

QString staffPath(const QString& id) { return QStringLiteral("/seller/staff/") + seller_portal::idSegment(id); }

SellerStaffMember staffMemberOf(const Json& data) {
  return SellerStaffMember::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "staff")));
}

// A blank text as null, else `text`.
Json textOrNull(const QString& blankTest, const QString& text) {
  return blankTest.trimmed().isEmpty() ? Json() : Json(text.toStdString());
}

}  // namespace

QCoro::Task<std::vector<SellerStaffMember>> SellerStaffRepository::fetchStaff() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/staff"));
  co_return seller_portal::listOf<SellerStaffMember>(response.data, "staff");
}

QCoro::Task<SellerStaffMember> SellerStaffRepository::saveStaff(QString fullName, QString email, QString phone,
                                                                QString password, SellerStaffPermissions permissions) {
  Json body = Json::object();
  body["full_name"] = fullName.toStdString();
  body["email"] = email.toStdString();
  body["phone"] = textOrNull(phone, phone.trimmed());
  // Sign-in sends the password exactly as typed, so the new member's password is set exactly as
  // typed; only the blank test trims.
  body["password"] = textOrNull(password, password);
  const Json grants = permissions.toJson();
  for (const auto& [key, value] : grants.items()) body[key] = value;
  const HttpResponse response = co_await m_http->post(QStringLiteral("/seller/staff"), std::move(body));
  co_return staffMemberOf(response.data);
}

QCoro::Task<SellerStaffMember> SellerStaffRepository::updatePermissions(QString id, SellerStaffPermissions permissions) {
  const HttpResponse response = co_await m_http->patch(staffPath(id), permissions.toJson());
  co_return staffMemberOf(response.data);
}

QCoro::Task<SellerStaffMember> SellerStaffRepository::suspendStaff(QString id) {
  const HttpResponse response = co_await m_http->post(staffPath(id) + QStringLiteral("/suspend"));
  co_return staffMemberOf(response.data);
}

QCoro::Task<SellerStaffMember> SellerStaffRepository::reactivateStaff(QString id) {
  const HttpResponse response = co_await m_http->post(staffPath(id) + QStringLiteral("/reactivate"));
  co_return staffMemberOf(response.data);
}

QCoro::Task<void> SellerStaffRepository::removeStaff(QString id) { co_await m_http->del(staffPath(id)); }

}  // namespace kivo
