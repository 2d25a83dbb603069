// The operations of AdminRepository on delivery offices: the list and detail, the office
// editor, members and their wallets, linked stores, and the settlements with their close-out.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

// "/admin/delivery-offices/" and the id as one segment, then `suffix`.
QString adminOfficePath(const QString& officeId, const char* suffix = "") {
  return QStringLiteral("/admin/delivery-offices/") + seller_portal::idSegment(officeId) + QLatin1String(suffix);
}

// Nests the member under its office, so both ids are needed even for a single member: segments 7
// and 12 with "/approve" give "/admin/delivery-offices/7/members/12/approve".
QString adminOfficeMemberPath(const QString& officeId, const QString& memberId, const char* suffix = "") {
  return adminOfficePath(officeId, "/members/") + seller_portal::idSegment(memberId) + QLatin1String(suffix);
}

// The text as given, or null when it is blank.
Json textOrNullWhenBlank(const QString& text) {
  // Trimming serves only the test. A text of three spaces becomes null, while " 08:00" keeps its
  // leading space; callers that want the spaces gone use trimmedOrNullWhenBlank.
  return text.trimmed().isEmpty() ? Json(nullptr) : Json(seller_portal::utf8(text));
}

// The text trimmed, or null when nothing is left.
Json trimmedOrNullWhenBlank(const QString& text) { return textOrNullWhenBlank(text.trimmed()); }

// Create and update share this body, so an update sends the full set of fields and not just the
// changed ones. The input must therefore carry the office's current values for whatever the user
// left alone.
Json deliveryOfficeBody(const AdminDeliveryOfficeInput& office) {
  Json body = Json::object();
  body["name"] = seller_portal::utf8(office.name);
  // A blank code becomes null, whereas the name above goes out exactly as given, spaces included.
  body["code"] = trimmedOrNullWhenBlank(office.code);
  body["default_commission_rate"] = office.defaultCommissionRate;
  body["admin_store_request_cut_percent"] = office.adminStoreRequestCutPercent;
  body["admin_app_order_share_percent"] = office.adminAppOrderSharePercent;
  body["late_deduction_per_minute"] = office.lateDeductionPerMinute;
  // The key is written even when no limit is set.
  body["default_max_active_orders"] = valueOrNull(office.defaultMaxActiveOrders);
  body["is_active"] = office.isActive;
  return body;
}

}  // namespace

// Read with listOf and not pageOf: no page is requested and the caller gets a plain vector without
// pagination.
QCoro::Task<std::vector<AdminDeliveryOfficeRow>> AdminRepository::fetchDeliveryOffices(QString search) {
  RequestOptions options;
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  const QString path = QStringLiteral("/admin/delivery-offices");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::listOf<AdminDeliveryOfficeRow>(response.data, "offices");
}

QCoro::Task<AdminDeliveryOfficeDetails> AdminRepository::fetchDeliveryOfficeDetails(QString officeId) {
  const QString path = adminOfficePath(officeId);
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminDeliveryOfficeDetails::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::createDeliveryOffice(AdminDeliveryOfficeInput office) {
  const QString path = QStringLiteral("/admin/delivery-offices");
  Json body = deliveryOfficeBody(office);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// Differs from createDeliveryOffice only in the verb and in the office id on the path. The input
// is held by value in the coroutine frame.
QCoro::Task<void> AdminRepository::updateDeliveryOffice(QString officeId, AdminDeliveryOfficeInput office) {
  const QString path = adminOfficePath(officeId);
  Json body = deliveryOfficeBody(office);
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::addDeliveryOfficeMember(QString officeId, AdminDeliveryOfficeMemberInput member) {
  const QString path = adminOfficePath(officeId, "/members");
  Json body = Json::object();
  // The user's id travels in the body and so goes through bodyId, while ids in a path go through
  // idSegment. The two helpers are not interchangeable.
  body["user_id"] = seller_json::bodyId(member.userId);
  body["role"] = seller_portal::utf8(member.role);
  body["status"] = seller_portal::utf8(member.status);
  body["commission_rate"] = valueOrNull(member.commissionRate);
  body["max_active_orders"] = valueOrNull(member.maxActiveOrders);
  // The shift times are sent untrimmed when they are not blank; only the notes below are also
  // trimmed.
  body["shift_start"] = textOrNullWhenBlank(member.shiftStart);
  body["shift_end"] = textOrNullWhenBlank(member.shiftEnd);
  body["notes"] = trimmedOrNullWhenBlank(member.notes);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// The member comes first here but second in adminOfficeMemberPath and in
// topupDeliveryOfficeMemberWallet. Both ids are QString, so swapping them still compiles and would
// address a different resource.
QCoro::Task<void> AdminRepository::approveDeliveryOfficeMember(QString memberId, QString officeId) {
  const QString path = adminOfficeMemberPath(officeId, memberId, "/approve");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::removeDeliveryOfficeMember(QString memberId, QString officeId) {
  const QString path = adminOfficeMemberPath(officeId, memberId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

// The amount and the action go out as the caller gave them. The path alone names the member, so
// neither id is repeated in the body.
QCoro::Task<void> AdminRepository::topupDeliveryOfficeMemberWallet(QString officeId, QString memberId, QString action,
                                                                   double amount, QString reason, QString notes) {
  const QString path = adminOfficeMemberPath(officeId, memberId, "/topup-wallet");
  Json body = Json::object();
  body["amount"] = amount;
  body["action"] = seller_portal::utf8(action);
  seller_portal::putTrimmed(body, "reason", reason);
  seller_portal::putTrimmed(body, "notes", notes);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// Attaching posts the seller's id in the body to the office's store collection;
// detachStoreFromDeliveryOffice puts the same id at the end of the path.
QCoro::Task<void> AdminRepository::attachStoreToDeliveryOffice(QString officeId, QString sellerId) {
  const QString path = adminOfficePath(officeId, "/stores");
  Json body = Json::object();
  body["seller_id"] = seller_json::bodyId(sellerId);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::detachStoreFromDeliveryOffice(QString officeId, QString sellerId) {
  // This suffix ends in a slash, unlike the "/stores" used for attaching, because the seller's
  // segment follows directly.
  const QString path = adminOfficePath(officeId, "/stores/") + seller_portal::idSegment(sellerId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<AdminDeliveryOfficeSettlementsPayload> AdminRepository::fetchDeliveryOfficeSettlements(QString officeId,
                                                                                                   QString search,
                                                                                                   QString status) {
  RequestOptions options;
  // The office is a query filter here and not part of the path, because settlements have an
  // endpoint of their own.
  seller_portal::addTrimmed(options.query, QStringLiteral("office_id"), officeId);
  seller_portal::addTrimmed(options.query, QStringLiteral("status"), status);
  // This endpoint takes the search text as "q", where the office list above uses "search".
  seller_portal::addTrimmed(options.query, QStringLiteral("q"), search);
  const QString path = QStringLiteral("/admin/delivery-office-settlements");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminDeliveryOfficeSettlementsPayload::fromJson(response.data);
}

QCoro::Task<void> AdminRepository::closeDeliveryOfficeSettlement(QString officeId, QStringList settlementIds,
                                                                 QString notes) {
  const QString path = QStringLiteral("/admin/delivery-office-settlements/close");
  Json body = Json::object();
  body["office_id"] = seller_json::bodyId(officeId);
  // An empty list leaves settlement_ids out altogether, so the service never receives an empty
  // array from here. The request then names only the office, plus any notes.
  if (!settlementIds.isEmpty()) {
    Json ids = Json::array();
    // Order and duplicates are kept: the ids 3, 5, 3 give three entries.
    for (const QString& id : settlementIds) ids.push_back(seller_json::bodyId(id));
    body["settlement_ids"] = std::move(ids);
  }
  seller_portal::putTrimmed(body, "notes", notes);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

}  // namespace kivo
