// The operations of AdminRepository on the revenue report and the customers' home page content.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

namespace kivo {

namespace {

QString homeSectionPath(const QString& id) {
  return QStringLiteral("/admin/home-content/sections/") + seller_portal::idSegment(id);
}

QString homeBannerPath(const QString& id) {
  return QStringLiteral("/admin/home-content/banners/") + seller_portal::idSegment(id);
}

Json homeSectionBody(const AdminHomeSectionInput& section) {
  Json storeIds = Json::array();
  for (const std::int64_t id : section.storeIds) storeIds.push_back(id);
  Json body = Json::object();
  body["name"] = section.name.toStdString();
  body["image_url"] = section.imageUrl.toStdString();
  body["store_ids"] = std::move(storeIds);
  body["sort_order"] = section.sortOrder;
  body["is_active"] = section.isActive;
  return body;
}

Json homeBannerBody(const AdminHomeBannerInput& banner) {
  Json body = Json::object();
  body["title"] = banner.title.toStdString();
  seller_portal::putTrimmed(body, "city", banner.city);
  seller_portal::putTrimmed(body, "governorate", banner.governorate);
  body["image_url"] = banner.imageUrl.toStdString();
  body["link_url"] = banner.linkUrl.toStdString();
  body["sort_order"] = banner.sortOrder;
  body["is_active"] = banner.isActive;
  return body;
}

AdminHomeSection homeSectionOf(const Json& data) {
  return AdminHomeSection::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(data), "section")));
}

AdminHomeBanner homeBannerOf(const Json& data) {
  return AdminHomeBanner::fromJson(admin_json::asMap(admin_json::at(admin_json::asMap(data), "banner")));
}

}  // namespace

QCoro::Task<AdminRevenueDetails> AdminRepository::fetchRevenueDetails(QString period) {
  RequestOptions options;
  seller_portal::addTrimmed(options.query, QStringLiteral("period"), period);
  const QString path = QStringLiteral("/admin/revenue");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminRevenueDetails::fromJson(response.data);
}

QCoro::Task<AdminHomeContent> AdminRepository::fetchHomeContent() {
  const QString path = QStringLiteral("/admin/home-content");
  auto reply = m_http->get(path);
  const HttpResponse response = co_await std::move(reply);
  co_return AdminHomeContent::fromJson(response.data);
}

QCoro::Task<AdminHomeSection> AdminRepository::createHomeSection(AdminHomeSectionInput section) {
  const QString path = QStringLiteral("/admin/home-content/sections");
  Json body = homeSectionBody(section);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return homeSectionOf(response.data);
}

QCoro::Task<AdminHomeSection> AdminRepository::updateHomeSection(QString sectionId, AdminHomeSectionInput section) {
  const QString path = homeSectionPath(sectionId);
  Json body = homeSectionBody(section);
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return homeSectionOf(response.data);
}

QCoro::Task<void> AdminRepository::deleteHomeSection(QString sectionId) {
  const QString path = homeSectionPath(sectionId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<AdminHomeBanner> AdminRepository::createHomeBanner(AdminHomeBannerInput banner) {
  const QString path = QStringLiteral("/admin/home-content/banners");
  Json body = homeBannerBody(banner);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return homeBannerOf(response.data);
}

QCoro::Task<AdminHomeBanner> AdminRepository::updateHomeBanner(QString bannerId, AdminHomeBannerInput banner) {
  const QString path = homeBannerPath(bannerId);
  Json body = homeBannerBody(banner);
  auto reply = m_http->put(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return homeBannerOf(response.data);
}

QCoro::Task<void> AdminRepository::deleteHomeBanner(QString bannerId) {
  const QString path = homeBannerPath(bannerId);
  auto reply = m_http->del(path);
  co_await std::move(reply);
}

QCoro::Task<QString> AdminRepository::uploadHomeContentImage(QByteArray image, QString fileName) {
  const QString path = QStringLiteral("/admin/home-content/images");
  MultipartForm form;
  form.addFileWithoutType(QStringLiteral("image"), fileName, image);
  auto reply = m_http->post(path, std::move(form));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::plainText(admin_json::asMap(response.data), "url").trimmed();
}

}  // namespace kivo
