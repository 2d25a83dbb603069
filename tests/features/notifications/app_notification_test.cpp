/*
 * Pins how loosely shaped JSON becomes notification and page values. Reading an item also
 * normalises its data, folding in a decoded meta object, and the identity key is then derived from
 * the finished notification. A page reads its list entry by entry and fills missing paging numbers
 * from the requested page and the item count. The tests share no state, so each table row stands
 * alone.
 */
#include "features/notifications/domain/app_notification.h"
#include "features/notifications/domain/notifications_page.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

AppNotification readNotification(const char* json) { return AppNotification::fromJson(Json::parse(json)); }

TEST(AppNotificationModel, FieldsAreReadLeniently) {
  // Numbers become text for the id and the message. An empty read_at is kept as an empty string
  // yet counts as unread, so the presence of a value alone does not mean read.
  const AppNotification full = readNotification(R"({"id":17,"title":"T","message":7,"url":"  ","type":"order",
      "read_at":"","created_at":"2024-05-01T10:00:00Z","data":{"a":1}})");
  EXPECT_EQ(full.id, "17");
  EXPECT_EQ(full.message, "7");
  EXPECT_EQ(full.url, QString("  "));  // not trimmed
  EXPECT_EQ(full.readAt, QString(""));
  EXPECT_FALSE(full.isRead());
  EXPECT_EQ(full.createdAt, QString("2024-05-01T10:00:00Z"));
  EXPECT_EQ(full.data, Json::parse(R"({"a":1})"));
  // The argument is the read time, and a non-empty one makes the copy count as read.
  EXPECT_TRUE(full.copyWith(QString("2024-05-02")).isRead());

  // An empty url becomes no value, while the blank one above was kept. Data that is not an object
  // is replaced by an empty object.
  const AppNotification empty = readNotification(R"({"url":"","data":[1]})");
  EXPECT_EQ(empty.id, "");
  EXPECT_EQ(empty.url, std::nullopt);
  EXPECT_EQ(empty.readAt, std::nullopt);
  EXPECT_EQ(empty.data, Json::object());
  EXPECT_EQ(AppNotification::fromJson(Json::parse("[1]")), AppNotification{});
}

TEST(AppNotificationModel, MetaIsDecodedFromDataFirstThenTheItem) {
  struct Case {
    const char* label;
    const char* json;
    const char* data;
  };
  // Text counts as meta only when it decodes to an object. That is why the text "[1]" gives way to
  // the item's own meta, while an undecodable text stays in place when the item has none to offer.
  const Case cases[] = {
      {"text of an object", R"({"data":{"x":1,"meta":" {\"order_id\":5} "}})", R"({"x":1,"meta":{"order_id":5}})"},
      {"data meta wins", R"({"data":{"meta":{"a":1}},"meta":{"b":2}})", R"({"meta":{"a":1}})"},
      {"item meta when data has none", R"({"data":{"x":1},"meta":"{\"b\":2}"})", R"({"x":1,"meta":{"b":2}})"},
      {"undecodable text left as it is", R"({"data":{"meta":"{oops"}})", R"({"meta":"{oops"})"},
      {"text of a list is no meta", R"({"data":{"meta":"[1]"},"meta":{"b":2}})", R"({"meta":{"b":2}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(readNotification(c.json).data, Json::parse(c.data)) << c.label;
  // meta() hides such leftover text and returns an empty object, so callers can look up keys
  // without checking the type.
  EXPECT_EQ(readNotification(R"({"data":{"meta":"{oops"}})").meta(), Json::object());
}

TEST(AppNotificationModel, FirstPresentImageCandidateDecides) {
  // A null candidate is passed over, but a blank string is present and settles the matter as no
  // image, so b.png is not used in the first row. The chosen value is trimmed, and data.image
  // comes before the image_url in its meta.
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {R"({"image_url":" ","image":"b.png"})", std::nullopt},
      {R"({"image_url":null,"image":" b.png "})", QString("b.png")},
      {R"({"data":{"image":"d.png","meta":{"image_url":"m.png"}}})", QString("d.png")},
      {R"({"data":{"meta":"{\"image\":\"m.png\"}"}})", QString("m.png")},
      {R"({"title":"none"})", std::nullopt},
  };
  for (const auto& [json, expected] : cases) EXPECT_EQ(readNotification(json).imageUrl, expected) << json;
}

TEST(AppNotificationModel, IdentityKeyNamesTheEvent) {
  // Delivery counts as order and promotion as offer, and the type in meta beats the type of the
  // item. A display_id makes the key an order even where the entity says ticket. Without any of
  // these ids the key joins the trimmed title, the message and the store with underscores, so a
  // missing store leaves the trailing one in Hi_There_. An empty title rules that form out too,
  // and the untrimmed id remains.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id":1,"data":{"meta":{"entity":"order","entity_id":5}}})", "order:5"},
      {R"({"id":1,"type":"delivery","data":{"meta":{"entity_id":6}}})", "order:6"},
      {R"({"id":1,"data":{"meta":{"entity":"ticket","display_id":" SO-3 "}}})", "order:SO-3"},
      {R"({"id":1,"data":{"meta":{"entity":"ticket","entity_id":4}}})", "ticket:4"},
      {R"({"id":1,"data":{"meta":{"entity":"Product","entity_id":8}}})", "product:8"},
      {R"({"id":1,"data":{"meta":{"seller_id":2}}})", "store:2"},
      {R"({"id":1,"data":{"meta":{"type":"promotion","entity_id":9}}})", "offer:9"},
      {R"({"id":1,"type":"order","data":{"meta":{"type":"promotion","entity_id":9}}})", "offer:9"},
      {R"({"id":1,"data":{"meta":{"_group_uid":"g1"}}})", "group:g1"},
      {R"({"id":1,"title":" Hi ","message":"There"})", "content:Hi_There_"},
      {R"({"id":1,"title":"Hi","message":"There","data":{"meta":{"store":"Shop"}}})", "content:Hi_There_Shop"},
      {R"({"id":" 1 ","title":"","message":"There"})", "notification: 1 "},
  };
  for (const auto& [json, key] : cases) EXPECT_EQ(notificationIdentityKey(readNotification(json)).toStdString(), key) << json;
}

TEST(NotificationsPageModel, PagingFallsBackToTheRequestAndTheItems) {
  struct Case {
    const char* label;
    const char* json;
    int requested;
    int current, last, perPage, total;
  };
  // With no meta, the three items give both the page size and the total. A last_page of 0 is
  // raised to the current page, 3, and 20.6 rounds to 21. Text such as "3" is read as a number,
  // but "x" falls back to the requested page and true to the item count, which is 0 when data is
  // not a list.
  const Case cases[] = {
      {"no meta, three items", R"({"data":[{},{},{}]})", 2, 2, 2, 3, 3},
      {"current page as text", R"({"data":[],"meta":{"current_page":"3","last_page":0}})", 1, 3, 3, 0, 0},
      {"per page rounded", R"({"data":[{}],"meta":{"current_page":1,"last_page":4,"per_page":20.6,"total":70}})",
       1, 1, 4, 21, 70},
      {"unreadable numbers", R"({"data":{},"meta":{"current_page":"x","per_page":true}})", 5, 5, 5, 0, 0},
  };
  for (const Case& c : cases) {
    const NotificationsPage page = NotificationsPage::fromJson(Json::parse(c.json), c.requested);
    EXPECT_EQ(page.currentPage, c.current) << c.label;
    EXPECT_EQ(page.lastPage, c.last) << c.label;
    EXPECT_EQ(page.perPage, c.perPage) << c.label;
    EXPECT_EQ(page.total, c.total) << c.label;
  }
  const NotificationsPage mixed = NotificationsPage::fromJson(Json::parse(R"({"data":[{"id":"a"},5,{"id":"b"}]})"), 1);
  ASSERT_EQ(mixed.data.size(), 3);
  EXPECT_EQ(mixed.data[0].id, "a");
  // An entry that is not an object keeps its place as a default notification, so the positions of
  // the others do not shift.
  EXPECT_EQ(mixed.data[1], AppNotification{});
  EXPECT_EQ(mixed.data[2].id, "b");
}

}  // namespace
}  // namespace kivo
