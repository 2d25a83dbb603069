/*
 * Checks how JSON replies become the records of the administrator's money and message pages:
 * broadcasts, wallet top-ups, audit log rows and contact messages. Each test hands small JSON
 * values to a static fromJson and compares the resulting fields, mostly through tables whose row
 * name or input is printed on failure. The tests share no state, so they can run in any order.
 * Number rules differ between records, so a change to one reader must not be copied blindly to
 * another.
 */
#include "features/dashboard/domain/admin/money/admin_message_records.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// Reals are not rounded here: 7.0 and 7.6 both give 0, while the text " 7 " gives 7 and "0x10"
// gives 16. A value beyond 64 signed bits also gives 0 instead of wrapping.
TEST(AdminBroadcastReading, HistoryIdsAndCountsAreWholeIntegersOnly) {
  struct Case {
    const char* name;
    Json value;
    std::int64_t read;
  };
  const Case cases[] = {
      {"an integer", Json(7), 7},
      {"a negative integer", Json(-3), -3},
      {"a whole real is no integer", Json(7.0), 0},
      {"a real with a fraction", Json(7.6), 0},
      {"integer text", Json("7"), 7},
      {"integer text with blanks", Json(" 7 "), 7},
      {"real text", Json("7.0"), 0},
      {"letters", Json("abc"), 0},
      {"hexadecimal text", Json("0x10"), 16},
      {"null", Json(), 0},
      {"true", Json(true), 0},
      {"a list", Json::array({7}), 0},
      {"beyond 64 bits", Json(std::numeric_limits<std::uint64_t>::max()), 0},
  };
  // The same value goes under both keys, so the id and the recipient count are held to one rule.
  for (const Case& c : cases) {
    const AdminBroadcastItem item = AdminBroadcastItem::fromJson(Json{{"id", c.value}, {"recipient_count", c.value}});
    EXPECT_EQ(item.id, c.read) << c.name;
    EXPECT_EQ(item.recipientCount, c.read) << c.name;
  }
}

// A default replaces a missing key, not an empty text: a missing creator name gives "N/A", but ""
// stays "". The url keeps its blanks, and the number 5 becomes the text "5".
TEST(AdminBroadcastReading, DefaultsOfAHistoryItemAndTheResult) {
  const AdminBroadcastItem bare = AdminBroadcastItem::fromJson(Json::object());
  EXPECT_EQ(bare.audience, "all");
  EXPECT_EQ(bare.status, "pending");
  EXPECT_EQ(bare.creatorName, "N/A");
  EXPECT_FALSE(bare.url);
  EXPECT_FALSE(bare.scheduledAt);
  const AdminBroadcastItem given = AdminBroadcastItem::fromJson(Json::parse(R"({
    "audience": "seller", "status": "sent", "creator_name": "", "url": " https://kivo.test ", "sent_at": "2025-01-31",
    "failure_reason": null, "governorate": 5})"));
  EXPECT_EQ(given.audience, "seller");
  EXPECT_EQ(given.status, "sent");
  EXPECT_EQ(given.creatorName, "");
  EXPECT_EQ(given.url, QStringLiteral(" https://kivo.test "));
  EXPECT_EQ(given.sentAt, QStringLiteral("2025-01-31"));
  EXPECT_FALSE(given.failureReason);
  EXPECT_EQ(given.governorate, "5");

  struct ResultCase {
    const char* name;
    const char* reply;
    AdminBroadcastResult result;
  };
  // Unlike the history counts, recipients are rounded, so 12.6 gives 13. A flag is set by the JSON
  // value true alone; "true" and 1 leave it false.
  const ResultCase results[] = {
      {"nothing", "{}", {0, false, false, std::nullopt}},
      {"a real rounded", R"({"recipients": 12.6, "scheduled": true})", {13, true, false, std::nullopt}},
      {"digits as text", R"({"recipients": "40", "pending_approval": true, "message": "Queued"})",
       {40, false, true, QStringLiteral("Queued")}},
      {"flags only for true", R"({"recipients": "x", "scheduled": "true", "pending_approval": 1})", {0, false, false, std::nullopt}},
  };
  for (const ResultCase& c : results) EXPECT_EQ(AdminBroadcastResult::fromJson(Json::parse(c.reply)), c.result) << c.name;
}

// The whole trimmed text must match, so "pending_review" is not pending.
TEST(AdminWalletTopupReading, PendingIsTheStatusTrimmedInAnyCase) {
  struct Case {
    const char* status;
    bool pending;
  };
  const Case cases[] = {{"pending", true}, {" PENDING ", true}, {"Pending\t", true}, {"paid", false},
                        {"pending_review", false}, {"", false}};
  for (const Case& c : cases) {
    const AdminWalletTopupRow row = AdminWalletTopupRow::fromJson(Json{{"status", c.status}});
    EXPECT_EQ(row.isPending(), c.pending) << c.status;
    // The cleaning belongs to the comparison in isPending; the stored status keeps its blanks and
    // letter case.
    EXPECT_EQ(row.status, c.status);
  }
  const AdminWalletTopupRow row = AdminWalletTopupRow::fromJson(Json::parse(R"({
    "id": "3", "amount": "150.5", "provider_reference": 77, "receipt_url": "r.png", "receipt_proxy_url": null})"));
  EXPECT_EQ(row.id, 3);
  EXPECT_EQ(row.amount, 150.5);
  EXPECT_EQ(row.providerReference, "77");
  EXPECT_EQ(row.receiptUrl, QStringLiteral("r.png"));
  EXPECT_FALSE(row.receiptProxyUrl);
}

// A list, a text or null is replaced by an empty object, so readers of details can look up keys
// without checking the kind first.
TEST(AdminAuditLogReading, DetailsAreAnObjectOrEmpty) {
  struct Case {
    const char* name;
    Json details;
    Json read;
  };
  const Case cases[] = {
      {"an object", Json{{"broadcast_id", 4}}, Json{{"broadcast_id", 4}}},
      {"a list", Json::array({1}), Json::object()},
      {"a text", Json("changed"), Json::object()},
      {"null", Json(), Json::object()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdminAuditLogRow::fromJson(Json{{"details", c.details}}).details, c.read) << c.name;
  }
  const AdminAuditLogRow row = AdminAuditLogRow::fromJson(Json::parse(R"({
    "id": "9", "actor_name": "Sara", "entity_type": "notification_broadcast", "entity_id": 14, "created_at": "now"})"));
  EXPECT_EQ(row.id, 9);
  EXPECT_EQ(row.actorName, "Sara");
  EXPECT_EQ(row.entityId, "14");
  EXPECT_EQ(row.entityType, "notification_broadcast");

  const AdminContactMessage message = AdminContactMessage::fromJson(Json::parse(R"({
    "id": 2.5, "name": "Ali", "body": "Hello", "receivedAt": "2025-02-01", "status": "new"})"));
  // The id 2.5 rounds up to 3, and the two keys that were not sent give empty texts.
  EXPECT_EQ(message, (AdminContactMessage{3, "Ali", "", "", "Hello", "2025-02-01", "new"}));
}

}  // namespace
}  // namespace kivo
