// The feedback and insight operations of SellerPortalRepository: ratings and review replies, the
// activity logs, customer insights and saved replies.

#include "features/dashboard/data/seller/seller_portal_repository.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/common/seller_portal_requests.h"

namespace kivo {

using namespace seller_portal;

namespace {

// Carries the seller's feedback and insight calls, each as one request through m_http whose reply,
// where one is wanted, is parsed into a domain type. The paged reads take only a page number and
// filters from the caller, while the page sizes are fixed by these constants. Saved replies share
// one path builder, one body builder and one reply reader, so creating and updating send and read
// the same shape. No results are kept between calls.
constexpr int ratingsPageSize = 6;
constexpr int activityLogPageSize = 8;
constexpr int staffActivityPageSize = 12;

QString savedReplyPath(const QString& id) { return QStringLiteral("/seller/saved-replies/") + idSegment(id); }

// Saved replies are kept for answering reviews only.
Json savedReplyBody(const QString& title, const QString& body) {
  Json json = Json::object();
  json["title"] = utf8(title);
  json["body"] = utf8(body);
  json["usage_context"] = "ratings";
  return json;
}

// Reads the single saved reply under "item"; the list call reads the plural "items" instead. A
// missing item is parsed from an empty object.
SellerSavedReplyItem savedReplyOf(const Json& data) {
  return SellerSavedReplyItem::fromJson(seller_json::asMap(seller_json::at(seller_json::asMap(data), "item")));
}

}  // namespace

// The page number is passed on without a range check, so keeping it within the available pages is
// up to the caller.
QCoro::Task<SellerRatingsPayload> SellerPortalRepository::fetchRatings(int page) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), ratingsPageSize);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/ratings"), std::move(options));
  co_return SellerRatingsPayload::fromJson(seller_json::asMap(response.data));
}

// The reply text is sent as given, with no trimming or check for empty text. Nothing comes back
// from the service's answer, so a caller that wants the updated review has to load the ratings
// again.
QCoro::Task<void> SellerPortalRepository::replyToSellerReview(QString reviewId, QString reply) {
  Json body = Json::object();
  body["reply"] = utf8(reply);
  co_await m_http->post(QStringLiteral("/seller/reviews/") + idSegment(reviewId) + QStringLiteral("/reply"),
                        std::move(body));
}

// The parameters run search, action, actor, while fetchStaffActivity takes actor before action.
// All are QString, so the compiler would not notice a swap.
QCoro::Task<SellerActivityLogPayload> SellerPortalRepository::fetchActivityLog(int page, QString search, QString action,
                                                                               QString actor) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), activityLogPageSize);
  addTrimmed(options.query, QStringLiteral("search"), search);
  addTrimmed(options.query, QStringLiteral("action"), action);
  addTrimmed(options.query, QStringLiteral("actor"), actor);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/activity-log"), std::move(options));
  co_return SellerActivityLogPayload::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<std::vector<SellerCustomerInsightItem>> SellerPortalRepository::fetchCustomerInsights() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/customer-insights"));
  co_return listOf<SellerCustomerInsightItem>(response.data, "customers");
}

// The whole reply object is the customer's details here, with no wrapping key to unpack first,
// unlike the list read from "customers" above.
QCoro::Task<SellerCustomerInsightDetails> SellerPortalRepository::fetchCustomerInsightDetails(QString customerId) {
  const HttpResponse response =
      co_await m_http->get(QStringLiteral("/seller/customer-insights/") + idSegment(customerId));
  co_return SellerCustomerInsightDetails::fromJson(seller_json::asMap(response.data));
}

QCoro::Task<std::vector<SellerSavedReplyItem>> SellerPortalRepository::fetchSavedReplies() {
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/saved-replies"));
  co_return listOf<SellerSavedReplyItem>(response.data, "items");
}

QCoro::Task<SellerSavedReplyItem> SellerPortalRepository::createSavedReply(QString title, QString body) {
  const HttpResponse response =
      co_await m_http->post(QStringLiteral("/seller/saved-replies"), savedReplyBody(title, body));
  co_return savedReplyOf(response.data);
}

// Replaces title and body together through PUT, so the caller must pass both even when only one of
// them has changed.
QCoro::Task<SellerSavedReplyItem> SellerPortalRepository::updateSavedReply(QString id, QString title, QString body) {
  const HttpResponse response = co_await m_http->put(savedReplyPath(id), savedReplyBody(title, body));
  co_return savedReplyOf(response.data);
}

QCoro::Task<void> SellerPortalRepository::deleteSavedReply(QString id) { co_await m_http->del(savedReplyPath(id)); }

// Takes actor before action, the reverse of fetchActivityLog, and has no search text. Its page
// size is also its own: page 2 at 12 entries does not cover the same range as page 2 at 8.
QCoro::Task<SellerStaffActivityPayload> SellerPortalRepository::fetchStaffActivity(int page, QString actor,
                                                                                   QString action) {
  RequestOptions options;
  options.query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), staffActivityPageSize);
  addTrimmed(options.query, QStringLiteral("actor"), actor);
  addTrimmed(options.query, QStringLiteral("action"), action);
  const HttpResponse response = co_await m_http->get(QStringLiteral("/seller/staff-activity"), std::move(options));
  co_return SellerStaffActivityPayload::fromJson(seller_json::asMap(response.data));
}

}  // namespace kivo
