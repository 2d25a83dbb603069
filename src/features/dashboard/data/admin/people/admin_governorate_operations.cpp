// The operations of AdminRepository on governorates, their cities and their administrators,
// with the fallbacks of the governorate and administrator lists.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/errors/state_error.h"
#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <exception>

namespace kivo {

namespace {

QString adminGovernoratePath(std::int64_t governorateId, const char* suffix = "") {
  return QStringLiteral("/admin/governorates/") + QString::number(governorateId) + QLatin1String(suffix);
}

QString governorateAdminPath(std::int64_t adminId, const char* suffix) {
  return QStringLiteral("/admin/governorate-admins/") + QString::number(adminId) + QLatin1String(suffix);
}

// The governorates of a list value; none for any other value. A malformed governorate throws.
std::vector<GovernorateItem> governoratesOf(const Json* list) {
  return admin_json::objectRecords<GovernorateItem>(list);
}

// The administrators' own list, or none when the body does not hold one.
std::optional<std::vector<GovernorateAdminSummaryItem>> governorateAdminsOf(const Json& data) {
  const Json* admins = json::find(data, "admins");
  if (!data.is_object() || !admins || !admins->is_array()) return std::nullopt;
  return admin_json::objectRecords<GovernorateAdminSummaryItem>(admins);
}

// The governorates of the administration's list, else of the public catalogue; throws when the
// catalogue fails too or answers without a list.
QCoro::Task<std::vector<GovernorateItem>> readGovernorates(KivoHttpClient& http) {
  try {
    auto reply = http.get(QStringLiteral("/admin/governorates"));
    const HttpResponse response = co_await std::move(reply);
    std::vector<GovernorateItem> governorates = governoratesOf(json::find(response.data, "governorates"));
    if (!governorates.empty()) co_return governorates;
  } catch (const std::exception&) {
    // Not allowed or not answering: the public catalogue lists the same governorates.
  }
  auto reply = http.get(QStringLiteral("/catalog/all-governorates"));
  const HttpResponse response = co_await std::move(reply);
  const Json& data = response.data;
  const Json* list = data.is_array() ? &data : json::find(data, "governorates");
  if (!list || !list->is_array()) throw StateError(QStringLiteral("Unexpected governorates response"));
  co_return governoratesOf(list);
}

}  // namespace

QCoro::Task<std::vector<GovernorateItem>> AdminRepository::fetchGovernorates() {
  try {
    auto reading = readGovernorates(*m_http);
    co_return co_await std::move(reading);
  } catch (const std::exception&) {
    co_return std::vector<GovernorateItem>();
  }
}

QCoro::Task<void> AdminRepository::toggleGovernorate(std::int64_t governorateId) {
  const QString path = adminGovernoratePath(governorateId, "/toggle");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::toggleCity(std::int64_t cityId) {
  const QString path = QStringLiteral("/admin/cities/") + QString::number(cityId) + QStringLiteral("/toggle");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::addCityToGovernorate(std::int64_t governorateId, QString nameAr,
                                                        std::optional<QString> nameEn,
                                                        std::optional<double> centerLatitude,
                                                        std::optional<double> centerLongitude, double radiusKm) {
  const QString path = adminGovernoratePath(governorateId, "/cities");
  Json body = Json::object();
  body["name_ar"] = seller_portal::utf8(nameAr);
  if (nameEn && !nameEn->isEmpty()) body["name_en"] = seller_portal::utf8(*nameEn);
  if (centerLatitude && centerLongitude) {
    body["center_latitude"] = *centerLatitude;
    body["center_longitude"] = *centerLongitude;
  }
  body["radius_km"] = radiusKm;
  body["is_active"] = true;
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<Json> AdminRepository::assignGovernorateAdmin(std::int64_t governorateId, AdminGovernorateAdminInput admin) {
  const QString path = adminGovernoratePath(governorateId, "/assign-admin");
  Json body = Json::object();
  putGiven(body, "user_id", admin.userId);
  putGiven(body, "name", admin.name);
  putGiven(body, "email", admin.email);
  putGiven(body, "password", admin.password);  // exactly as typed
  putGiven(body, "phone", admin.phone);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asMap(response.data);
}

QCoro::Task<void> AdminRepository::removeGovernorateAdmin(std::int64_t governorateId, std::int64_t userId) {
  const QString path = adminGovernoratePath(governorateId, "/admins/") + QString::number(userId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<std::vector<GovernorateAdminSummaryItem>> AdminRepository::fetchGovernorateAdmins() {
  std::exception_ptr listFailure;
  try {
    auto reply = m_http->get(QStringLiteral("/admin/governorate-admins"));
    const HttpResponse response = co_await std::move(reply);
    if (auto admins = governorateAdminsOf(response.data)) co_return std::move(*admins);
  } catch (const std::exception&) {
    // The governorates still name their administrators, without the figures.
    listFailure = std::current_exception();
  }
  std::vector<GovernorateItem> governorates;
  try {
    auto reading = readGovernorates(*m_http);
    governorates = co_await std::move(reading);
  } catch (const std::exception&) {
    // Nothing answered: a failed load, not a platform without administrators.
    if (listFailure) std::rethrow_exception(listFailure);
    throw;
  }
  std::vector<GovernorateAdminSummaryItem> rows;
  for (const GovernorateItem& governorate : governorates) {
    for (const GovernorateAdminSummary& admin : governorate.admins) {
      rows.push_back(GovernorateAdminSummaryItem::fromGovernorate(governorate, admin));
    }
  }
  co_return rows;
}

QCoro::Task<GovernorateAdminOversightData> AdminRepository::fetchGovernorateAdminOversight(std::int64_t adminId) {
  const QString path = governorateAdminPath(adminId, "/oversight");
  bool notFound = false;
  try {
    auto reply = m_http->get(path);
    const HttpResponse response = co_await std::move(reply);
    co_return GovernorateAdminOversightData::fromJson(admin_json::asMap(response.data));
  } catch (const HttpClientException& failure) {
    notFound = failure.statusCode() == 404;
  } catch (const std::exception&) {
    // A malformed reply: the same message as a failed request.
  }
  if (notFound) co_return GovernorateAdminOversightData::notFound(adminId);
  throw StateError(QString::fromUtf16(governorateOversightFailureMessage));
}

QCoro::Task<bool> AdminRepository::toggleGovernorateAdminBlock(std::int64_t adminId) {
  const QString path = governorateAdminPath(adminId, "/toggle-block");
  auto reply = m_http->post(path);
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::exactTrue(response.data, "is_blocked");
}

}  // namespace kivo
