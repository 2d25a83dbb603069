/*
 * Checks the text form in which a notification's url and meta travel: encoding to JSON, parsing of
 * JSON or a bare route, and the way there and back. Parsing has to accept any text, so broken JSON
 * is kept as the url and not refused.
 */
#include "features/notifications/domain/notification_payload.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

// Compared as text, so member order counts too: url comes before meta, and meta keeps its input
// order. 15 and true become "15" and "true"; null and blank members are dropped.
TEST(NotificationPayload, EncodingKeepsNonBlankMetaAsTrimmedText) {
  const Json meta = Json::parse(R"({"order_id":15,"title":" Hi ","blank":"  ","gone":null,"flag":true})");
  EXPECT_EQ(encodeNotificationPayload(meta, " /customer/order/15 ").toStdString(),
            R"({"url":"/customer/order/15","meta":{"order_id":"15","title":"Hi","flag":"true"}})");
  // With no member left, meta is omitted, while url is written even when empty.
  EXPECT_EQ(encodeNotificationPayload(Json::parse(R"({"blank":" "})"), "").toStdString(), R"({"url":""})");
}

TEST(NotificationPayload, ParsingReadsObjectsAndBareTexts) {
  struct Case {
    const char* label;
    QString text;
    QString raw;
    std::optional<QString> url;
    const char* meta;
  };
  // A present but empty url still decides: {"url":"","path":"/x"} gives no url, and path is not
  // tried.
  const Case cases[] = {
      {"empty", QString(), QString(), std::nullopt, "{}"},
      {"blank", "  ", QString(), std::nullopt, "{}"},
      {"bare route", " /customer/order/5 ", "/customer/order/5", "/customer/order/5", "{}"},
      {"url and meta", R"({"url":" /a ","meta":{"k":"v"}})", R"({"url":" /a ","meta":{"k":"v"}})", "/a",
       R"({"k":"v"})"},
      {"path when no url", R"({"path":"/x"})", R"({"path":"/x"})", "/x", "{}"},
      {"payload as a number", R"({"payload":15})", R"({"payload":15})", "15", "{}"},
      {"first present member decides", R"({"url":"","path":"/x"})", R"({"url":"","path":"/x"})", std::nullopt,
       "{}"},
      {"meta that is not a map", R"({"meta":"x"})", R"({"meta":"x"})", std::nullopt, "{}"},
      {"JSON that is not an object", "[1,2]", "[1,2]", "[1,2]", "{}"},
      {"broken JSON", R"({"url":)", R"({"url":)", R"({"url":)", "{}"},
  };
  for (const Case& c : cases) {
    const NotificationPayloadData parsed = parseNotificationPayload(c.text);
    EXPECT_EQ(parsed.raw.toStdString(), c.raw.toStdString()) << c.label;
    EXPECT_EQ(parsed.url, c.url) << c.label;
    EXPECT_EQ(parsed.meta, Json::parse(c.meta)) << c.label;
  }
}

TEST(NotificationPayload, WhatIsEncodedParsesBack) {
  // Not an exact round trip: the number 42 comes back as the text "42".
  const Json meta = Json::parse(R"({"notification_id":42,"title":"طلب جديد"})");
  const NotificationPayloadData parsed = parseNotificationPayload(encodeNotificationPayload(meta, "/seller/orders/9"));
  EXPECT_EQ(parsed.url, QString("/seller/orders/9"));
  EXPECT_EQ(parsed.meta, Json::parse(R"({"notification_id":"42","title":"طلب جديد"})"));
}

}  // namespace
}  // namespace kivo
