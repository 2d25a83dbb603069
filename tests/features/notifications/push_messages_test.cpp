/*
 * Tests how push messages and the background poll become local notifications. Pure helpers come
 * first: they fill in the meta from text, URL or flat data, and derive from it a route, an
 * identity key and a stable id. The fixture tests then run the message handler and the poll
 * against a fake service and a notification service that only records. The two entry points share
 * stored preferences, where the last announced id and the last unread count decide whether
 * something new is shown.
 */
#include "features/notifications/data/push_messages.h"

#include "core/notifications/local_notification_service.h"
#include "core/settings/preferences.h"
#include "core/utils/stable_notification_id.h"
#include "features/notifications/domain/notification_payload.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
namespace pm = push_messages;

// Stands in for the platform's notifications: initialize() reports success so that callers go on,
// and show() keeps its arguments for the tests to compare.
class ShownNotifications final : public LocalNotificationService {
public:
  struct Shown {
    int id;
    QString title, body, payload;
  };
  QCoro::Task<bool> initialize(LocalNotificationSettings, TapHandler) override { co_return true; }
  QCoro::Task<std::optional<QString>> launchPayload() override { co_return std::nullopt; }
  QCoro::Task<void> show(int id, QString title, QString body, QString payload, LocalToastDetails) override {
    shown.push_back({id, title, body, payload});
    co_return;
  }
  QCoro::Task<void> cancel(int) override { co_return; }
  std::vector<Shown> shown;
};

TEST(PushMessageMeta, FromDataUrlAndText) {
  // The wording is matched without regard to case, and the number found fills the entity, order
  // and display ids alike.
  const Json placed = pm::augmentNotificationMetaFromContent(Json::object(), QStringLiteral("ORDER 55 PLACED"), {}, {});
  EXPECT_EQ(placed, Json::parse(R"({"entity":"order","type":"order","action":"placed","entity_id":"55","order_id":"55","display_id":"55"})"));
  // Near misses are left alone: the word "was" breaks the pattern and the meta stays empty.
  EXPECT_EQ(pm::augmentNotificationMetaFromContent(Json::object(), QStringLiteral("Order 55 was placed"), {}, {}), Json::object());
  const Json status = pm::augmentNotificationMetaFromContent(Json{{"status", "x"}}, QStringLiteral("Order 77 status updated to Out for delivery."), {}, {});
  // Values already in the meta win over those read from the text; only missing keys, such as
  // order_id, are added.
  EXPECT_EQ(status["status"], "x");
  EXPECT_EQ(status["order_id"], "77");
  EXPECT_EQ(pm::augmentNotificationMetaFromContent(Json::object(), QString(), {}, QStringLiteral("Order #A12 has been placed."))["display_id"], "A12");

  // The meta may arrive as JSON text inside the data and is then parsed.
  EXPECT_EQ(pm::metaFromPushData(Json::parse(R"({"meta":"{\"a\":1}"})")), Json::parse(R"({"a":1})"));
  // Text that is not JSON is passed over, and the meta is gathered from the flat keys instead,
  // with " 4 " trimmed to "4".
  EXPECT_EQ(pm::metaFromPushData(Json::parse(R"({"meta":"nope","type":"ticket","entity_id":" 4 "})")),
            Json::parse(R"({"type":"ticket","entity_id":"4"})"));
  EXPECT_EQ(pm::metaFromPushData(Json::parse(R"({"meta":"","notification_meta":{"a":1},"entity":"order"})")),
            Json::parse(R"({"entity":"order"})"));
  EXPECT_EQ(pm::augmentNotificationMetaFromUrl(Json::object(), QStringLiteral("/customer/tickets/31")),
            Json::parse(R"({"entity":"ticket","type":"ticket","entity_id":"31","ticket_id":"31"})"));
  // Without an area such as /customer in front, the path is not taken as a source.
  EXPECT_EQ(pm::augmentNotificationMetaFromUrl(Json::object(), QStringLiteral("/orders/57")), Json::object());
  // The meta already names another entity, so the 5 from an order URL is not attached to it.
  EXPECT_EQ(pm::augmentNotificationMetaFromUrl(Json{{"entity", "x"}, {"type", "y"}}, QStringLiteral("/seller/orders/5")),
            Json::parse(R"({"entity":"x","type":"y"})"));
}

TEST(PushMessageRoutes, UrlsGainTheEntityIdAndMetaGivesTheRest) {
  const Json order88 = Json{{"entity", "order"}, {"entity_id", 88}};
  // The id goes into the path before the query, so ?tab=new is kept.
  EXPECT_EQ(pm::resolvePushPayload(order88, QStringLiteral("/seller/orders?tab=new")), "/seller/orders/88?tab=new");
  // The admin list and detail routes differ: orders becomes order before the id is added.
  EXPECT_EQ(pm::resolvePushPayload(Json{{"entity", "order"}, {"entity_id", "12"}}, QStringLiteral("/admin/orders")), "/admin/order/12");
  // A URL that already ends in the id is not given it twice.
  EXPECT_EQ(pm::resolvePushPayload(Json{{"entity", "order"}, {"entity_id", "12"}}, QStringLiteral("/seller/orders/12")), "/seller/orders/12");
  // With no URL the audience picks the area, so store leads to the seller pages.
  EXPECT_EQ(pm::resolvePushPayload(Json{{"entity", "order"}, {"order_id", "5"}, {"audience", "store"}}, {}), "/seller/orders/5");
  // When both are present, entity_id 6 is preferred to order_id 5, and without an audience the
  // customer route is used.
  EXPECT_EQ(pm::resolvePushPayload(Json{{"entity", "order"}, {"order_id", "5"}, {"entity_id", "6"}}, {}), "/customer/order/6");
  EXPECT_EQ(pm::resolvePushPayload(Json{{"entity", "seller"}}, {}), "/notifications");
  EXPECT_EQ(pm::resolvePushPayload(Json::object(), {}), "/notifications");

  // The key prefers the thing, then the notification id, then the message id. Two messages about
  // order 7 thus share one key, although their message ids differ.
  EXPECT_EQ(pm::notificationIdentityKey(QStringLiteral("m-1"), Json{{"type", "order"}, {"entity_id", 7}}), "order:7");
  EXPECT_EQ(pm::notificationIdentityKey(QStringLiteral("m-1"), Json{{"notificationId", 42}}), "notification:42");
  // A blank message id counts as missing, so a fixed key is used.
  EXPECT_EQ(pm::notificationIdentityKey(QStringLiteral(" "), Json::object()), "kivo:notification");
  EXPECT_TRUE(pm::isSellerOrderNotification(Json{{"type", "seller_order"}, {"status", "pending"}}, QStringLiteral("/notifications")));
  EXPECT_FALSE(pm::isSellerOrderNotification(Json{{"entity", "order"}, {"action", "placed"}}, QStringLiteral("/customer/order/5")));
  // The exact number is pinned because the id must come out the same on every run; a changed hash
  // would give a known thing a new id.
  EXPECT_EQ(stableNotificationId(QStringLiteral("abc")), 440920331);
}

TEST(PollIntegers, AreReadLeniently) {
  // Real numbers round with halves away from zero, so 2.5 gives 3 and -2.5 gives -3, but the text
  // "3.7" is no integer and gives 0. Text may have spaces around it or be hexadecimal.
  const std::pair<Json, std::int64_t> cases[] = {
      {Json("42"), 42}, {Json(" 7 "), 7}, {Json(3.7), 4}, {Json(2.5), 3}, {Json(-2.5), -3}, {Json("3.7"), 0},
      {Json(true), 0},  {Json(nullptr), 0}, {Json("0x1F"), 31}, {Json("-12"), -12}, {Json("abc"), 0}, {Json(""), 0},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(pollAsInt(value), expected) << value.dump();
}

class PushHandlingTest : public ::testing::Test {
protected:
  // SetUp is used so that ASSERT_TRUE can end the test if the service does not start.
  void SetUp() override {
    ASSERT_TRUE(service.start());
    options.notifications = &notifications;
    options.preferences = &Preferences::instance();
    options.apiBase = service.apiBaseUrl();
    // The locale is fixed because the tests compare generated wording.
    Preferences::instance().setInt(QStringLiteral("kivo.locale"), 1);
  }
  // A body sent in chunks, so no length is declared.
  static FakeResponse chunked(const QByteArray& body) {
    // A chunk is its size in hexadecimal, the bytes, and then a chunk of size 0 as the end:
    // PNGDATA becomes 7, PNGDATA, 0, and six mebibytes are announced as 600000.
    QByteArray encoded = QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
    return FakeResponse::text(200, encoded, "image/png").withHeader("Transfer-Encoding", "chunked");
  }

  // Declared first, so the temporary home is set up before the other members and removed after
  // them.
  test::TempHome home;
  test::FakeService service;
  ShownNotifications notifications;
  PushHandlingOptions options;
};

TEST_F(PushHandlingTest, PicturesAboveFiveMebibytesAreSkippedWithOrWithoutADeclaredLength) {
  const QByteArray big(6 * 1024 * 1024, 'x');
  service.on("GET", "/big-declared.png", FakeResponse::text(200, big, "image/png"));
  service.on("GET", "/big-chunked.png", chunked(big));
  service.on("GET", "/small.png", chunked("PNGDATA"));
  const QString base = service.baseUrl();
  EXPECT_EQ(test::runTask(downloadNotificationImageBytes(base + "/big-declared.png", {})), std::nullopt);
  // With no length declared, the excess can only be noticed by counting the bytes as they arrive.
  EXPECT_EQ(test::runTask(downloadNotificationImageBytes(base + "/big-chunked.png", {})), std::nullopt);
  EXPECT_EQ(test::runTask(downloadNotificationImageBytes(base + "/small.png", {})), QByteArray("PNGDATA"));

  PushMessage message;
  message.messageId = QStringLiteral("m1");
  message.data = Json{{"title", "New order"}, {"message", "Order 9 placed"}, {"url", "/seller/orders"},
                      {"image", (base + "/big-chunked.png").toStdString()},
                      {"meta", {{"entity", "order"}, {"action", "placed"}, {"entity_id", 9}, {"audience", "seller"}, {"notification_id", 15}}}};
  test::runTask(pushMessageBackgroundHandler(message, options));
  // The picture is too large, yet the notification is still shown: a skipped picture must not cost
  // the message.
  ASSERT_EQ(notifications.shown.size(), 1u);
  const auto& shown = notifications.shown.front();
  // The sent title and text are replaced by wording built from the meta, here entity order, action
  // placed and id 9.
  EXPECT_EQ(shown.title, "Order update");
  EXPECT_EQ(shown.body, "Order #9 - Order placed.");
  // The id comes from the order, not from message m1 or notification 15, so a later message about
  // order 9 gets the same id.
  EXPECT_EQ(shown.id, stableNotificationId(QStringLiteral("order:9")));
  const NotificationPayloadData payload = parseNotificationPayload(shown.payload);
  EXPECT_EQ(payload.url, QString("/seller/orders/9"));
  // The local id travels in the payload as text, next to the completed URL.
  EXPECT_EQ(payload.meta["local_notification_id"], QString::number(shown.id).toStdString());
  EXPECT_EQ(Preferences::instance().getString(QStringLiteral("kivo.notifications.last_notified_id")), QString("15"));
}

TEST_F(PushHandlingTest, DisplayedMessagesAndGenericBodiesShowNothing) {
  PushMessage displayed;
  // An empty display part is enough to mark the message as one that is already displayed.
  displayed.display = PushMessage::Display{};
  displayed.data = Json{{"meta", {{"notification_id", 15}}}};
  test::runTask(pushMessageBackgroundHandler(displayed, options));
  // The notification id is stored even though nothing is shown, so a later poll can tell that 15
  // was already announced.
  EXPECT_EQ(Preferences::instance().getString(QStringLiteral("kivo.notifications.last_notified_id")), QString("15"));

  PushMessage generic;
  generic.data = Json{{"title", "Hello"}};
  test::runTask(pushMessageBackgroundHandler(generic, options));
  // The recorder has seen both messages, so this also proves that the displayed one was not shown
  // a second time.
  EXPECT_TRUE(notifications.shown.empty());
}

TEST_F(PushHandlingTest, ThePollAnnouncesOnlyWhenTheCountGrowsPastTheLastOne) {
  service.on("GET", "/api/notifications/unread-count", FakeResponse::json(200, {{"count", "4"}}));
  service.on("GET", "/api/notifications",
             FakeResponse::json(200, Json{{"data", Json::array({Json{{"id", 21}, {"title", ""}, {"message", "Order 12 placed"},
                                                                     {"url", "/customer/order"}, {"meta", {{"order_id", 12}}},
                                                                     {"read_at", nullptr}}})}}));
  // An unknown task name is reported as success, but no request is sent.
  EXPECT_TRUE(test::runTask(runBackgroundNotificationPoll(QStringLiteral("other"), options)));
  EXPECT_EQ(service.requestCount(), 0);

  // The stored count equals the service's 4, so there is no growth and nothing to announce.
  Preferences::instance().setInt(QStringLiteral("kivo.notifications.last_unread_count"), 4);
  EXPECT_TRUE(test::runTask(runBackgroundNotificationPoll(QStringLiteral("kivo_notifications_poll"), options)));
  EXPECT_TRUE(notifications.shown.empty());

  // Now 4 is more than the stored 3, so the poll goes on to the list and announces its row.
  Preferences::instance().setInt(QStringLiteral("kivo.notifications.last_unread_count"), 3);
  EXPECT_TRUE(test::runTask(runBackgroundNotificationPoll(QStringLiteral("kivo_notifications_poll"), options)));
  ASSERT_EQ(notifications.shown.size(), 1u);
  // The row has no entity, only order_id 12 in its meta, and that is enough to get the same key as
  // a push about that order.
  EXPECT_EQ(notifications.shown.front().id, stableNotificationId(QStringLiteral("order:12")));
  EXPECT_EQ(notifications.shown.front().title, "Order update");
  EXPECT_EQ(parseNotificationPayload(notifications.shown.front().payload).url, QString("/customer/order/12"));
  EXPECT_EQ(Preferences::instance().getInt(QStringLiteral("kivo.notifications.last_unread_count")), 4);
  EXPECT_EQ(Preferences::instance().getString(QStringLiteral("kivo.notifications.last_notified_id")), QString("21"));
  // The request carried the two headers and no bearer token.
  const auto sent = service.requestsTo("GET", "/api/notifications/unread-count");
  EXPECT_EQ(sent.last().header("X-Requested-With"), "XMLHttpRequest");
  EXPECT_FALSE(sent.last().hasHeader("Authorization"));

  // Already announced: the count is stored, nothing is shown.
  service.on("GET", "/api/notifications/unread-count", FakeResponse::json(200, {{"count", 5}}));
  // The count grows from 4 to 5, but the list still returns row 21, which matches the stored
  // last_notified_id.
  EXPECT_TRUE(test::runTask(runBackgroundNotificationPoll(QStringLiteral("kivo_notifications_poll"), options)));
  EXPECT_EQ(notifications.shown.size(), 1u);
  EXPECT_EQ(Preferences::instance().getInt(QStringLiteral("kivo.notifications.last_unread_count")), 5);
}

}  // namespace
}  // namespace kivo
