/*
 * Checks the AdminRepository calls for broadcasts, lucky hours, wallet top-ups, contact messages
 * and audit logs against a fake HTTP service. A table of calls first pins down the method, path,
 * query and body of the JSON requests, and a separate test covers the multipart form used when a
 * broadcast carries image bytes. The remaining tests feed canned replies and check the parsed
 * values, the defaults for odd shapes and which failures reach the caller. Replies are registered
 * before the call that needs them, and a later registration for the same route takes over.
 */
#include "features/dashboard/data/admin/admin_repository.h"

#include "core/network/api_exceptions.h"
#include "features/dashboard/data/admin/admin_request_cases.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo {
namespace {

using test::AdminRequestCase;
using test::FakeResponse;
using test::runTask;

using AdminMessageOperationsTest = test::RepositoryTest<AdminRepository>;

QDateTime cairoSixPm() { return QDateTime(QDate(2025, 1, 31), QTime(18, 0), QTimeZone("Africa/Cairo")); }

// The title and message have outer spaces, which lets the tests show that both are sent untrimmed.
// Links, image and time stay unset for each test to fill in.
AdminBroadcastInput offerBroadcast() {
  AdminBroadcastInput broadcast;
  broadcast.title = QStringLiteral(" Offer ");
  broadcast.message = QStringLiteral("Free delivery today ");
  broadcast.audience = QStringLiteral("customer");
  return broadcast;
}

TEST_F(AdminMessageOperationsTest, JsonRequestsSendTheirPathsQueriesAndBodies) {
  // The wildcard answers every admin route with an empty object, so each call in the table gets a
  // reply it can read and only the request matters.
  m_service.on("*", "/api/admin/*", FakeResponse::json(200, Json::object()));
  // Links are trimmed before sending, unlike the title and message. With no image bytes the image
  // address goes into the JSON body as image_url.
  AdminBroadcastInput linked = offerBroadcast();
  linked.url = QStringLiteral(" https://kivo.test/offer ");
  linked.imageUrl = QStringLiteral(" https://cdn.kivo.test/o.png ");
  linked.scheduledAt = cairoSixPm();
  linked.image = QByteArray();  // empty bytes: no form
  // Links of spaces only are treated as not given, so their keys are left out and the body equals
  // that of the plain broadcast.
  AdminBroadcastInput blankLinks = offerBroadcast();
  blankLinks.url = QStringLiteral("   ");
  blankLinks.imageUrl = QStringLiteral("  ");
  blankLinks.scheduledAt = QDateTime();  // an invalid time sends now
  // Lucky hour times are written as local wall-clock time with milliseconds and no zone suffix.
  // The table passes the same moments once as local and once as UTC and expects identical texts,
  // so the repository has to convert to local time first; a broadcast's scheduled_at goes out in
  // UTC with a Z instead.
  const QDateTime localStart(QDate(2025, 1, 31), QTime(18, 0), Qt::LocalTime);
  const QDateTime localEnd(QDate(2025, 1, 31), QTime(19, 30, 15, 250), Qt::LocalTime);
  // Some lambdas capture by reference, so the inputs above must stay alive until the table has
  // been run. Optional values are dropped when absent or blank: a reject reason of spaces gives an
  // empty object, and an empty status adds no query key. Search texts, reasons, notes and
  // references are trimmed. The id "T/5" is escaped to T%2F5, since a raw slash would split the
  // path segment. In markWalletTopupPaid the note comes before the reference in the arguments: "
  // cash " goes out as note and " R-1 " as reference.
  const AdminRequestCase cases[] = {
      {"a broadcast now, texts as given", [](AdminRepository& r) { runTask(r.broadcastNotification(offerBroadcast())); }, "POST",
       "/api/admin/notifications/broadcast", R"({"title":" Offer ","message":"Free delivery today ","audience":"customer"})"},
      {"a scheduled broadcast with links and empty image bytes", [&](AdminRepository& r) { runTask(r.broadcastNotification(linked)); },
       "POST", "/api/admin/notifications/broadcast",
       R"({"title":" Offer ","message":"Free delivery today ","audience":"customer","url":"https://kivo.test/offer",)"
       R"("image_url":"https://cdn.kivo.test/o.png","scheduled_at":"2025-01-31T16:00:00.000Z"})"},
      {"blank links and an invalid time", [&](AdminRepository& r) { runTask(r.broadcastNotification(blankLinks)); }, "POST",
       "/api/admin/notifications/broadcast", R"({"title":" Offer ","message":"Free delivery today ","audience":"customer"})"},
      {"the history", [](AdminRepository& r) { runTask(r.fetchBroadcastNotifications(2)); }, "GET",
       "/api/admin/notifications/broadcast?page=2", ""},
      {"the history of one status", [](AdminRepository& r) { runTask(r.fetchBroadcastNotifications(1, QString("pending_approval"))); },
       "GET", "/api/admin/notifications/broadcast?page=1&status=pending_approval", ""},
      {"the history with an empty status", [](AdminRepository& r) { runTask(r.fetchBroadcastNotificationsOrFail(1, QString())); },
       "GET", "/api/admin/notifications/broadcast?page=1", ""},
      {"approve", [](AdminRepository& r) { runTask(r.approveBroadcastNotification(7)); }, "POST",
       "/api/admin/notifications/broadcast/7/approve", ""},
      {"reject with a reason", [](AdminRepository& r) { runTask(r.rejectBroadcastNotification(7, " spam ")); }, "POST",
       "/api/admin/notifications/broadcast/7/reject", R"({"reason":"spam"})"},
      {"reject with a blank reason", [](AdminRepository& r) { runTask(r.rejectBroadcastNotification(7, "   ")); }, "POST",
       "/api/admin/notifications/broadcast/7/reject", "{}"},
      {"cancel the pending ones", [](AdminRepository& r) { runTask(r.cancelPendingBroadcastNotifications()); }, "POST",
       "/api/admin/notifications/broadcast/cancel-pending", ""},
      {"send the due ones", [](AdminRepository& r) { runTask(r.processDueBroadcastNotifications()); }, "POST",
       "/api/admin/notifications/broadcast/process-due", ""},
      {"the lucky hour", [](AdminRepository& r) { runTask(r.fetchLuckyHourStatus()); }, "GET", "/api/admin/lucky-hour", ""},
      {"a lucky hour at local times",
       [&](AdminRepository& r) { runTask(r.scheduleLuckyHour(localStart, localEnd, std::nullopt, true)); }, "POST",
       "/api/admin/lucky-hour/schedule",
       R"({"starts_at":"2025-01-31T18:00:00.000","ends_at":"2025-01-31T19:30:15.250","min_order_subtotal":0.0,"send_notification":true})"},
      {"a lucky hour of one governorate given in UTC",
       [&](AdminRepository& r) { runTask(r.scheduleLuckyHour(localStart.toUTC(), localEnd.toUTC(), 3, false)); }, "POST",
       "/api/admin/lucky-hour/schedule",
       R"({"starts_at":"2025-01-31T18:00:00.000","ends_at":"2025-01-31T19:30:15.250","governorate_id":3,"min_order_subtotal":0.0,)"
       R"("send_notification":false})"},
      {"a quick start", [](AdminRepository& r) { runTask(r.quickStartLuckyHour(60, true)); }, "POST", "/api/admin/lucky-hour/quick-start",
       R"({"duration_minutes":60,"min_order_subtotal":0.0,"send_notification":true})"},
      {"stop", [](AdminRepository& r) { runTask(r.stopLuckyHour(4)); }, "POST", "/api/admin/lucky-hour/4/cancel", ""},
      {"push", [](AdminRepository& r) { runTask(r.sendLuckyHourPush(4)); }, "POST", "/api/admin/lucky-hour/4/notify", ""},
      {"top-ups", [](AdminRepository& r) { runTask(r.fetchWalletTopups(1)); }, "GET", "/api/admin/wallet-topups?page=1&per_page=5", ""},
      {"top-ups with filters", [](AdminRepository& r) { runTask(r.fetchWalletTopups(2, " mona ", " pending ")); }, "GET",
       "/api/admin/wallet-topups?page=2&per_page=5&search=mona&status=pending", ""},
      {"mark paid with nothing given", [](AdminRepository& r) { runTask(r.markWalletTopupPaid("5", std::nullopt, " ", "")); }, "POST",
       "/api/admin/wallet-topups/5/mark-paid", "{}"},
      {"mark paid with everything", [](AdminRepository& r) { runTask(r.markWalletTopupPaid("T/5", 150, " cash ", " R-1 ")); }, "POST",
       "/api/admin/wallet-topups/T%2F5/mark-paid", R"({"amount":150.0,"reference":"R-1","note":"cash"})"},
      {"the inbox", [](AdminRepository& r) { runTask(r.fetchContactMessages(3, "  ")); }, "GET", "/api/admin/contact?page=3&per_page=5",
       ""},
      {"the inbox searched", [](AdminRepository& r) { runTask(r.fetchContactMessages(1, " refund ")); }, "GET",
       "/api/admin/contact?page=1&per_page=5&search=refund", ""},
      {"a message status as given", [](AdminRepository& r) { runTask(r.updateContactStatus(8, "closed")); }, "PUT",
       "/api/admin/contact/8/status", R"({"status":"closed"})"},
      {"the audit log", [](AdminRepository& r) { runTask(r.fetchAuditLogs(" ", 1)); }, "GET", "/api/admin/audit-logs?page=1&per_page=10",
       ""},
      {"the audit log of broadcasts searched",
       [](AdminRepository& r) { runTask(r.fetchAuditLogs("notification_broadcast", 2, " sara ")); }, "GET",
       "/api/admin/audit-logs?page=2&per_page=10&search=sara&entity_type=notification_broadcast", ""},
  };
  test::expectAdminRequests(m_service, *m_repository, cases);
  // The id fills a path segment, so an empty one is refused with an exception instead of producing
  // a path with a hole in it.
  EXPECT_THROW(runTask(m_repository->markWalletTopupPaid("", 5.0, "", "")), std::invalid_argument);
}

// Image bytes switch the broadcast from JSON to a multipart form. The text fields come first in a
// fixed order, with absent ones skipped, and the file is the last part. The reply is read the same
// way for every case.
TEST_F(AdminMessageOperationsTest, ABroadcastWithImageBytesGoesAsAFormWithoutTheImageUrl) {
  m_service.on("POST", "/api/admin/notifications/broadcast", FakeResponse::json(200, Json::parse(R"({
    "recipients": "40", "scheduled": true, "message": "Scheduled"})")));
  // The length counts four escaped bytes and the five characters of "-jpeg". Bytes above 0x7f
  // would be damaged by a detour through text, so comparing them later proves the content is sent
  // raw.
  const QByteArray image("\xff\xd8\xff\xe0-jpeg", 9);
  struct Case {
    const char* name;
    std::optional<QString> fileName;
    QByteArray sentName;
    std::optional<QDateTime> scheduledAt;
    QString url;
    QList<QByteArray> fields;
  };
  // A missing and an empty file name both fall back to notification.jpg. The fields column lists
  // the expected text parts in order; image_url appears in none of them.
  const Case cases[] = {
      {"named, scheduled and linked", QStringLiteral("offer one.png"), "offer one.png", cairoSixPm(), " https://kivo.test ",
       {"title", "message", "audience", "url", "scheduled_at"}},
      {"unnamed, now, without a link", std::nullopt, "notification.jpg", std::nullopt, "  ", {"title", "message", "audience"}},
      {"an empty name", QString(), "notification.jpg", std::nullopt, "", {"title", "message", "audience"}},
  };
  for (const Case& c : cases) {
    // Without this, requests of earlier cases would still be recorded and the count of one below
    // would fail from the second case on.
    m_service.clearRequests();
    AdminBroadcastInput broadcast = offerBroadcast();
    // Set in every case although no form may contain it: once bytes are given, the address is
    // ignored.
    broadcast.imageUrl = QStringLiteral("https://cdn.kivo.test/o.png");
    broadcast.image = image;
    broadcast.imageFileName = c.fileName;
    broadcast.scheduledAt = c.scheduledAt;
    broadcast.url = c.url;
    const AdminBroadcastResult result = runTask(m_repository->broadcastNotification(broadcast));
    // The text "40" is read as the number 40. The third value stays false because the reply has no
    // key for it.
    EXPECT_EQ(result, (AdminBroadcastResult{40, true, false, QStringLiteral("Scheduled")})) << c.name;
    const auto requests = m_service.requestsTo("POST", "/api/admin/notifications/broadcast");
    ASSERT_EQ(requests.size(), 1) << c.name;
    const QList<test::MultipartPart>& parts = requests[0].parts;
    // One part more than the text fields, for the file: six parts in the linked case and four in
    // the others. The assertion also guards the indexing below.
    ASSERT_EQ(parts.size(), c.fields.size() + 1) << c.name;
    for (qsizetype i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(parts[i].name, c.fields[i]) << c.name;
      // A file name on a text field would make a server take it for an upload.
      EXPECT_TRUE(parts[i].filename.isEmpty()) << c.name;
    }
    EXPECT_EQ(parts[0].body, " Offer ") << c.name;
    EXPECT_EQ(parts[2].body, "customer") << c.name;
    // Only the first case has five fields, so indexes 3 and 4 are a link and a time there alone;
    // in the others index 3 is the file.
    if (c.fields.size() > 3) {
      EXPECT_EQ(parts[3].body, "https://kivo.test") << c.name;
      EXPECT_EQ(parts[4].body, "2025-01-31T16:00:00.000Z") << c.name;
    }
    const test::MultipartPart& file = parts.last();
    EXPECT_EQ(file.name, "image") << c.name;
    EXPECT_EQ(file.filename, c.sentName) << c.name;
    EXPECT_EQ(file.body, image) << c.name;
    // The part carries no content type, so the receiver has to judge the kind of image by name or
    // content.
    EXPECT_TRUE(file.header("content-type").isEmpty()) << c.name;
  }
}

// Both methods read a good reply alike. They differ on failure: fetchBroadcastNotifications hides
// it behind an empty page, fetchBroadcastNotificationsOrFail lets the exception through, so a
// caller that must tell "none" from "failed" needs the second.
TEST_F(AdminMessageOperationsTest, TheHistoryNeverFailsWhileItsSecondFormPassesTheFailureOn) {
  const char* const path = "/api/admin/notifications/broadcast";
  m_service.on("GET", path, FakeResponse::json(200, Json::parse(R"({
    "broadcasts": [{"id": 7.0, "title": "Offer"}, {"id": "8", "recipient_count": 120}, "x"],
    "pagination": {"current_page": 1, "last_page": 3, "per_page": 15, "total": 40}})")));
  for (const auto& page : {runTask(m_repository->fetchBroadcastNotifications(1)),
                           runTask(m_repository->fetchBroadcastNotificationsOrFail(1))}) {
    ASSERT_EQ(page.data.size(), 3u);
    // Ids are stricter than counts elsewhere: 7.0 is refused and gives 0, yet the rest of the item
    // is still read, and the text "8" is accepted.
    EXPECT_EQ(page.data[0].id, 0) << "a real id is no whole integer";
    EXPECT_EQ(page.data[0].title, "Offer");
    EXPECT_EQ(page.data[1].id, 8);
    EXPECT_EQ(page.data[1].recipientCount, 120);
    // An entry that is no object becomes a default item instead of being skipped, so positions and
    // the page size match the reply.
    EXPECT_EQ(page.data[2], AdminBroadcastItem{});
    EXPECT_EQ(page.pagination, (ApiPagination{1, 3, 15, 40}));
  }

  const PagedResponse<std::vector<AdminBroadcastItem>> empty = emptyBroadcastPage();
  EXPECT_TRUE(empty.data.empty());
  EXPECT_EQ(empty.pagination, (ApiPagination{1, 1, 20, 0}));
  m_service.on("GET", path, FakeResponse::json(500, Json{{"message", "Server Error"}}));
  EXPECT_EQ(runTask(m_repository->fetchBroadcastNotifications(3, QString("sent"))), empty);
  try {
    runTask(m_repository->fetchBroadcastNotificationsOrFail(3, QString("sent")));
    ADD_FAILURE() << "the second form must fail";
  } catch (const ApiException& failure) {
    EXPECT_EQ(failure.statusCode(), 500);
  }
  // Stopping the service tests the case of no HTTP answer at all, which surfaces as
  // NetworkException rather than ApiException. It has to come last, as no later call would get a
  // reply.
  m_service.stop();
  EXPECT_EQ(runTask(m_repository->fetchBroadcastNotifications(1)), empty);
  EXPECT_THROW(runTask(m_repository->fetchBroadcastNotificationsOrFail(1)), NetworkException);
}

TEST_F(AdminMessageOperationsTest, RepliesOfTheOtherToolsAreRead) {
  struct CountCase {
    const char* reply;
    std::int64_t canceled;
  };
  // The count is lenient: the text "4" gives 4 and 2.5 rounds up to 3. A missing key or a list as
  // the whole reply gives 0 instead of an error.
  const CountCase counts[] = {{R"({"canceled": "4"})", 4}, {R"({"canceled": 2.5})", 3}, {"{}", 0}, {"[]", 0}};
  for (const CountCase& c : counts) {
    m_service.on("POST", "/api/admin/notifications/broadcast/cancel-pending", FakeResponse::json(200, Json::parse(c.reply)));
    EXPECT_EQ(runTask(m_repository->cancelPendingBroadcastNotifications()), c.canceled) << c.reply;
  }
  const Json due = Json::parse(R"({"stats": {"sent": 3, "failed": 0}})");
  m_service.on("POST", "/api/admin/notifications/broadcast/process-due", FakeResponse::json(200, due));
  // These replies are handed on as raw JSON, so the whole document must come back unchanged,
  // including keys the repository knows nothing about.
  EXPECT_EQ(runTask(m_repository->processDueBroadcastNotifications()), due);
  const Json lucky = Json::parse(R"({"data": {"id": 4, "is_active": true}, "governorates": [{"id": 1}]})");
  m_service.on("GET", "/api/admin/lucky-hour", FakeResponse::json(200, lucky));
  EXPECT_EQ(runTask(m_repository->fetchLuckyHourStatus()), lucky);
  // A successful answer that is plain text gives an empty object, so callers can look up keys
  // without checking the kind first.
  m_service.on("GET", "/api/admin/lucky-hour", FakeResponse::text(200, "maintenance"));
  EXPECT_EQ(runTask(m_repository->fetchLuckyHourStatus()), Json::object());

  m_service.on("POST", "/api/admin/wallet-topups/5/mark-paid", FakeResponse::json(200, Json::parse(R"({
    "topup": {"id": 5, "amount": "150", "status": "paid", "provider": "cash"}})")));
  const CustomerServiceWalletTopup paid = runTask(m_repository->markWalletTopupPaid("5", 150.0, "", ""));
  // The numeric id 5 is exposed as text, and the amount "150" is turned into a number.
  EXPECT_EQ(paid.id, "5");
  EXPECT_EQ(paid.amount, 150.0);
  EXPECT_EQ(paid.status, "paid");
  // A topup that is no object gives a default item. The call still succeeds, so an empty id in the
  // result doesn't mean that the payment was refused.
  m_service.on("POST", "/api/admin/wallet-topups/5/mark-paid", FakeResponse::json(200, Json{{"topup", "paid"}}));
  EXPECT_EQ(runTask(m_repository->markWalletTopupPaid("5", std::nullopt, "", "")), CustomerServiceWalletTopup{});

  m_service.on("GET", "/api/admin/wallet-topups", FakeResponse::json(200, Json::parse(R"({
    "topups": [{"id": 5, "status": " PENDING ", "amount": 150}], "pagination": {"total": 1}})")));
  const auto topups = runTask(m_repository->fetchWalletTopups(1));
  ASSERT_EQ(topups.data.size(), 1u);
  // The status " PENDING " still counts as pending, so neither outer spaces nor letter case decide
  // it.
  EXPECT_TRUE(topups.data[0].isPending());
  // This reply and the next have no pagination block; the rows are read all the same.
  m_service.on("GET", "/api/admin/contact", FakeResponse::json(200, Json::parse(R"({"messages": [{"id": 8, "status": "new"}]})")));
  const auto inbox = runTask(m_repository->fetchContactMessages(1));
  ASSERT_EQ(inbox.data.size(), 1u);
  EXPECT_EQ(inbox.data[0].status, "new");
  m_service.on("GET", "/api/admin/audit-logs", FakeResponse::json(200, Json::parse(R"({"logs": [{"id": 2, "details": "x"}]})")));
  const auto logs = runTask(m_repository->fetchAuditLogs("", 1));
  ASSERT_EQ(logs.data.size(), 1u);
  // Details of another kind than an object are replaced by an empty object.
  EXPECT_EQ(logs.data[0].details, Json::object());

  // Sending actions don't hide failures the way the broadcast history does: a 422 or 403 reaches
  // the caller as ApiException.
  m_service.on("POST", "/api/admin/lucky-hour/schedule", FakeResponse::json(422, Json{{"message", "Overlaps"}}));
  EXPECT_THROW(runTask(m_repository->scheduleLuckyHour(cairoSixPm(), cairoSixPm().addSecs(3600), std::nullopt, false)),
               ApiException);
  m_service.on("POST", "/api/admin/notifications/broadcast", FakeResponse::json(403, Json::object()));
  EXPECT_THROW(runTask(m_repository->broadcastNotification(offerBroadcast())), ApiException);
}

}  // namespace
}  // namespace kivo
