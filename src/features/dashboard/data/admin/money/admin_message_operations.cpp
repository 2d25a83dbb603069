// The operations of AdminRepository on broadcasts, the lucky hour, wallet top-ups, the contact
// inbox and the audit log.

#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/kivo_http_client.h"
#include "core/network/multipart_form.h"
#include "core/utils/iso_date_time.h"
#include "features/dashboard/data/admin/admin_catalog_requests.h"
#include "features/dashboard/data/common/seller_portal_requests.h"
#include "features/dashboard/domain/common/admin_json_read.h"

#include <exception>

namespace kivo {

namespace {

// The action must start with a slash: id 15 with "/approve" gives
// "/admin/notifications/broadcast/15/approve".
QString broadcastPath(std::int64_t broadcastId, const char* action) {
  return QStringLiteral("/admin/notifications/broadcast/") + QString::number(broadcastId) + QLatin1String(action);
}

// Same shape as broadcastPath, used for the calls that act on one existing lucky hour.
QString luckyHourPath(std::int64_t luckyHourId, const char* action) {
  return QStringLiteral("/admin/lucky-hour/") + QString::number(luckyHourId) + QLatin1String(action);
}

// The schedule in UTC, when there is a valid one.
std::optional<QString> broadcastSchedule(const AdminBroadcastInput& broadcast) {
  // An invalid QDateTime counts as no schedule, so the request leaves scheduled_at out instead of
  // carrying an unusable date.
  if (!broadcast.scheduledAt || !broadcast.scheduledAt->isValid()) return std::nullopt;
  return isoUtcDateTime(*broadcast.scheduledAt);
}

// Chooses between two body formats. With image bytes it builds a multipart form, because the file
// must travel in the request; otherwise it builds a JSON object. Both branches use the same keys
// for the shared fields, so a new field has to be added to each.
RequestBody broadcastBody(const AdminBroadcastInput& broadcast) {
  const QString url = broadcast.url.trimmed();
  const std::optional<QString> schedule = broadcastSchedule(broadcast);
  // An image that is present but has no bytes counts as none and falls through to the JSON branch.
  if (broadcast.image && !broadcast.image->isEmpty()) {
    // This branch never reads imageUrl, so an uploaded image takes precedence when the caller
    // supplies both.
    MultipartForm form;
    form.addField(QStringLiteral("title"), broadcast.title);
    form.addField(QStringLiteral("message"), broadcast.message);
    form.addField(QStringLiteral("audience"), broadcast.audience);
    if (!url.isEmpty()) form.addField(QStringLiteral("url"), url);
    if (schedule) form.addField(QStringLiteral("scheduled_at"), *schedule);
    // A missing and an empty file name are treated alike, so the file part is never sent with an
    // empty name.
    const bool named = broadcast.imageFileName && !broadcast.imageFileName->isEmpty();
    const QString fileName = named ? *broadcast.imageFileName : QStringLiteral("notification.jpg");
    form.addFileWithoutType(QStringLiteral("image"), fileName, *broadcast.image);
    return form;
  }
  Json body = Json::object();
  body["title"] = seller_portal::utf8(broadcast.title);
  body["message"] = seller_portal::utf8(broadcast.message);
  body["audience"] = seller_portal::utf8(broadcast.audience);
  if (!url.isEmpty()) body["url"] = seller_portal::utf8(url);
  // Only the JSON branch can refer to a picture by its address.
  seller_portal::putTrimmed(body, "image_url", broadcast.imageUrl);
  if (schedule) body["scheduled_at"] = seller_portal::utf8(*schedule);
  return body;
}

}  // namespace

// Stands outside the unnamed namespace, so it has external linkage and other source files can use
// it too. The page's rows keep their default, and only the pagination is set.
PagedResponse<std::vector<AdminBroadcastItem>> emptyBroadcastPage() {
  PagedResponse<std::vector<AdminBroadcastItem>> page;
  page.pagination = ApiPagination{1, 1, 20, 0};
  return page;
}

// One call covers immediate and scheduled broadcasts; the difference is only whether the body
// carries scheduled_at.
QCoro::Task<AdminBroadcastResult> AdminRepository::broadcastNotification(AdminBroadcastInput broadcast) {
  const QString path = QStringLiteral("/admin/notifications/broadcast");
  RequestBody body = broadcastBody(broadcast);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  co_return AdminBroadcastResult::fromJson(admin_json::asMap(response.data));
}

// The forgiving variant of fetchBroadcastNotificationsOrFail: a failed request or parse comes back
// as an empty page. A caller that must tell a failure from an empty history has to use the other
// one.
QCoro::Task<PagedResponse<std::vector<AdminBroadcastItem>>> AdminRepository::fetchBroadcastNotifications(
    int page, std::optional<QString> status) {
  try {
    auto history = fetchBroadcastNotificationsOrFail(page, std::move(status));
    // The await has to stay inside the try. A task's exception is rethrown where it is awaited, so
    // handing the task on unawaited would bypass the handler below.
    co_return co_await std::move(history);
  } catch (const std::exception&) {
    co_return emptyBroadcastPage();
  }
}

QCoro::Task<PagedResponse<std::vector<AdminBroadcastItem>>> AdminRepository::fetchBroadcastNotificationsOrFail(
    int page, std::optional<QString> status) {
  RequestOptions options;
  // Only the page number is sent, so the page size is left to the service.
  options.query.add(QStringLiteral("page"), page);
  // An empty status means no filter. Unlike fetchDelivery, there is no special case for "all",
  // which would be sent as it is.
  if (status && !status->isEmpty()) options.query.add(QStringLiteral("status"), *status);
  const QString path = QStringLiteral("/admin/notifications/broadcast");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminBroadcastItem>(response.data, "broadcasts");
}

QCoro::Task<void> AdminRepository::approveBroadcastNotification(std::int64_t broadcastId) {
  const QString path = broadcastPath(broadcastId, "/approve");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

// Unlike the approval, the rejection carries a JSON body, which is an object even when no reason
// goes into it.
QCoro::Task<void> AdminRepository::rejectBroadcastNotification(std::int64_t broadcastId, QString reason) {
  const QString path = broadcastPath(broadcastId, "/reject");
  Json body = Json::object();
  seller_portal::putTrimmed(body, "reason", reason);
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<std::int64_t> AdminRepository::cancelPendingBroadcastNotifications() {
  auto reply = m_http->post(QStringLiteral("/admin/notifications/broadcast/cancel-pending"));
  const HttpResponse response = co_await std::move(reply);
  // Returns the figure the service reports under "canceled"; nothing is counted on this side.
  co_return admin_json::asInt(admin_json::at(response.data, "canceled"));
}

// Asks the service to process what is due and returns its reply as raw JSON, leaving the keys to
// the caller.
QCoro::Task<Json> AdminRepository::processDueBroadcastNotifications() {
  auto reply = m_http->post(QStringLiteral("/admin/notifications/broadcast/process-due"));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asMap(response.data);
}

QCoro::Task<Json> AdminRepository::fetchLuckyHourStatus() {
  auto reply = m_http->get(QStringLiteral("/admin/lucky-hour"));
  const HttpResponse response = co_await std::move(reply);
  co_return admin_json::asMap(response.data);
}

// Start and end are sent in the order given and are not compared here, so the caller must pass a
// sensible range.
QCoro::Task<void> AdminRepository::scheduleLuckyHour(QDateTime start, QDateTime end,
                                                     std::optional<std::int64_t> governorateId, bool sendNotification) {
  const QString path = QStringLiteral("/admin/lucky-hour/schedule");
  Json body = Json::object();
  // The service reads these as the shop's local wall-clock times, so no offset goes with them.
  body["starts_at"] = seller_portal::utf8(isoLocalDateTime(start));
  body["ends_at"] = seller_portal::utf8(isoLocalDateTime(end));
  putGiven(body, "governorate_id", governorateId);
  // Fixed at zero in both ways of starting a lucky hour; no caller can set a minimum.
  body["min_order_subtotal"] = 0.0;
  body["send_notification"] = sendNotification;
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

// Sends a length instead of two times: 90 goes out as "duration_minutes": 90 and no start or end
// is sent. It also takes no governorate, unlike scheduleLuckyHour.
QCoro::Task<void> AdminRepository::quickStartLuckyHour(std::int64_t durationMinutes, bool sendNotification) {
  const QString path = QStringLiteral("/admin/lucky-hour/quick-start");
  Json body = Json::object();
  body["duration_minutes"] = durationMinutes;
  body["min_order_subtotal"] = 0.0;
  body["send_notification"] = sendNotification;
  auto reply = m_http->post(path, std::move(body));
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::stopLuckyHour(std::int64_t luckyHourId) {
  // Stopping is called "cancel" by the service, just as the push below is called "notify".
  const QString path = luckyHourPath(luckyHourId, "/cancel");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<void> AdminRepository::sendLuckyHourPush(std::int64_t luckyHourId) {
  const QString path = luckyHourPath(luckyHourId, "/notify");
  auto reply = m_http->post(path);
  co_await std::move(reply);
}

QCoro::Task<PagedResponse<std::vector<AdminWalletTopupRow>>> AdminRepository::fetchWalletTopups(int page, QString search,
                                                                                                 QString status) {
  RequestOptions options;
  // The page size is fixed at 5, so callers choose only the page.
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 5);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  seller_portal::addTrimmed(options.query, QStringLiteral("status"), status);
  const QString path = QStringLiteral("/admin/wallet-topups");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminWalletTopupRow>(response.data, "topups");
}

// The note comes before the reference in the parameters, but both are QString, so a swap compiles
// and would store each text under the other's key.
QCoro::Task<CustomerServiceWalletTopup> AdminRepository::markWalletTopupPaid(QString topupId, std::optional<double> amount,
                                                                             QString note, QString reference) {
  const QString path = QStringLiteral("/admin/wallet-topups/") + seller_portal::idSegment(topupId) +
                       QStringLiteral("/mark-paid");
  Json body = Json::object();
  // The amount is optional and goes through putGiven, so zero and no amount remain different
  // inputs.
  putGiven(body, "amount", amount);
  seller_portal::putTrimmed(body, "reference", reference);
  seller_portal::putTrimmed(body, "note", note);
  auto reply = m_http->post(path, std::move(body));
  const HttpResponse response = co_await std::move(reply);
  // The updated top-up is read from under "topup" in the reply, so the caller can refresh its row
  // without another fetch.
  co_return CustomerServiceWalletTopup::fromJson(admin_json::at(admin_json::asMap(response.data), "topup"));
}

QCoro::Task<PagedResponse<std::vector<AdminContactMessage>>> AdminRepository::fetchContactMessages(int page,
                                                                                                   QString search) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 5);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  const QString path = QStringLiteral("/admin/contact");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminContactMessage>(response.data, "messages");
}

// The message's id goes into the path and the new status into the body, exactly as the caller
// spelled it.
QCoro::Task<void> AdminRepository::updateContactStatus(std::int64_t messageId, QString status) {
  const QString path = QStringLiteral("/admin/contact/") + QString::number(messageId) + QStringLiteral("/status");
  Json body = Json::object();
  body["status"] = seller_portal::utf8(status);
  auto reply = m_http->put(path, std::move(body));
  co_await std::move(reply);
}

// The entity type comes first and the search last, both as QString with the page between them.
// Take care with the order when adding a caller.
QCoro::Task<PagedResponse<std::vector<AdminAuditLogRow>>> AdminRepository::fetchAuditLogs(QString entityType, int page,
                                                                                           QString search) {
  RequestOptions options;
  // Asks for 10 rows a page, where the top-ups and contact messages above ask for 5.
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), 10);
  seller_portal::addTrimmed(options.query, QStringLiteral("search"), search);
  seller_portal::addTrimmed(options.query, QStringLiteral("entity_type"), entityType);
  const QString path = QStringLiteral("/admin/audit-logs");
  auto reply = m_http->get(path, std::move(options));
  const HttpResponse response = co_await std::move(reply);
  co_return seller_portal::pageOf<AdminAuditLogRow>(response.data, "logs");
}

}  // namespace kivo
