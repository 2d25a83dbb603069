/*
 * Checks the notifications repository over real HTTP requests to a local fake service. The fixture
 * starts the service, builds a client for it and hands that client to the repository. A test first
 * scripts the replies, then runs a repository task to its end, and last looks at the parsed result
 * or at the requests the service recorded. Scripting must come before the call, and scripting a
 * route again replaces its earlier reply.
 */
#include "features/notifications/data/notifications_repository.h"

#include "core/network/api_exceptions.h"
#include "core/network/kivo_http_client.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/run_task.h"

#include <QNetworkCookieJar>

#include "core/errors/format_error.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace kivo {
namespace {

using test::FakeResponse;
using test::FakeService;
using test::runTask;
using Query = QList<QPair<QString, QString>>;

class NotificationsRepositoryTest : public ::testing::Test {
protected:
  // EXPECT_TRUE is used because the ASSERT macros return from the function, which a constructor
  // does not allow.
  NotificationsRepositoryTest() {
    EXPECT_TRUE(m_service.start());
    m_service.on("GET", "/sanctum/csrf-cookie", FakeResponse(204).withCookie("XSRF-TOKEN", "t1"));
    m_http = test::makeTestHttpClient(m_service);
    m_repository = std::make_unique<NotificationsRepository>(*m_http);
  }

  // Members are destroyed in reverse order, so the repository goes before the client it was built
  // on, and the client before the service.
  FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<NotificationsRepository> m_repository;
};

TEST_F(NotificationsRepositoryTest, FetchesOnePageWithItsPaging) {
  m_service.on("GET", "/api/notifications", FakeResponse::json(200, Json::parse(R"({
    "data": [{"id": 42, "title": "New order", "message": "Order #42", "url": "/seller/orders/42",
              "read_at": null, "created_at": "2024-05-01T10:00:00Z",
              "data": {"meta": {"entity": "order", "entity_id": 42}}}],
    "meta": {"current_page": 2, "last_page": 5, "per_page": 1, "total": 5}})")));

  const NotificationsPage page = runTask(m_repository->fetchNotifications(2, 1));

  const auto requests = m_service.requestsTo("GET", "/api/notifications");
  ASSERT_EQ(requests.size(), 1);
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments.
  EXPECT_EQ(requests[0].query, (Query{{"page", "2"}, {"per_page", "1"}}));
  ASSERT_EQ(page.data.size(), 1);
  EXPECT_EQ(page.data[0].id, "42");
  EXPECT_EQ(page.data[0].url, QString("/seller/orders/42"));
  EXPECT_FALSE(page.data[0].isRead());
  // The "order" part comes from the row's nested meta, so the key names the thing the row is
  // about, not the row itself.
  EXPECT_EQ(notificationIdentityKey(page.data[0]), "order:42");
  EXPECT_EQ((std::array{page.currentPage, page.lastPage, page.perPage, page.total}), (std::array{2, 5, 1, 5}));

  // Without arguments the call asks for page 1 with 20 rows.
  runTask(m_repository->fetchNotifications());
  EXPECT_EQ(m_service.requestsTo("GET", "/api/notifications").last().query,
            (Query{{"page", "1"}, {"per_page", "20"}}));
}

TEST_F(NotificationsRepositoryTest, OddBodiesReadAsEmpty) {
  // One body is valid JSON of the wrong shape, the other has no content at all.
  const FakeResponse bodies[] = {
      FakeResponse::json(200, Json::array({1, 2})),
      FakeResponse(200),
  };
  for (const FakeResponse& body : bodies) {
    m_service.on("GET", "/api/notifications", body);
    m_service.on("GET", "/api/notifications/unread-count", body);
    m_service.on("POST", "/api/notifications/7/read", body);
    const NotificationsPage page = runTask(m_repository->fetchNotifications(3, 20));
    EXPECT_TRUE(page.data.isEmpty());
    // With no paging in the reply, the requested page 3 stands in for both the current and the
    // last page, while the page size and total become 0, even though 20 rows were asked for.
    EXPECT_EQ((std::array{page.currentPage, page.lastPage, page.perPage, page.total}), (std::array{3, 3, 0, 0}));
    EXPECT_EQ(runTask(m_repository->fetchUnreadCount()), 0);
    EXPECT_EQ(runTask(m_repository->markAsRead("7")), AppNotification{});
  }
  // A page where the reply should be (a proxy's, a portal's) is no JSON at all: a failure, not
  // an empty list.
  m_service.on("GET", "/api/notifications", FakeResponse::text(200, "<html>oops</html>", "text/html"));
  EXPECT_THROW(runTask(m_repository->fetchNotifications(3, 20)), FormatError);
}

TEST_F(NotificationsRepositoryTest, ReadsTheUnreadCountLeniently) {
  // Numbers sent as text are parsed, 2.5 rounds up to 3, and a missing count reads as 0.
  const std::pair<Json, int> cases[] = {{Json{{"count", 4}}, 4}, {Json{{"count", "12"}}, 12},
                                        {Json{{"count", 2.5}}, 3}, {Json::object(), 0}};
  for (const auto& [body, expected] : cases) {
    m_service.on("GET", "/api/notifications/unread-count", FakeResponse::json(200, body));
    EXPECT_EQ(runTask(m_repository->fetchUnreadCount()), expected) << body.dump();
  }
}

TEST_F(NotificationsRepositoryTest, MarksReadAndDeletesByIdAsOnePathSegment) {
  // The star also matches across a slash, so this one reply serves both ab-1/read and read-all.
  m_service.on("POST", "/api/notifications/*", FakeResponse::json(200, Json::parse(R"({
    "data": {"id": "ab-1", "read_at": "2024-05-01T11:00:00Z"}})")));
  m_service.on("DELETE", "/api/notifications/*", FakeResponse(204));

  const AppNotification updated = runTask(m_repository->markAsRead("ab-1"));
  EXPECT_EQ(updated.id, "ab-1");
  EXPECT_TRUE(updated.isRead());
  runTask(m_repository->markAllRead());
  // The slash in the id must be sent as %2F; left as it is, it would split the id into two path
  // segments.
  runTask(m_repository->deleteNotification("x/y"));

  QList<QByteArray> sent;
  for (const auto& request : m_service.requests()) {
    // The filter drops the CSRF cookie request. The target is compared because it shows the
    // escaping as sent, and the space at the end of the expected lines is followed by an empty
    // body.
    if (request.path.startsWith("/api/")) sent << request.method + " " + request.target + " " + request.body;
  }
  EXPECT_EQ(sent, (QList<QByteArray>{"POST /api/notifications/ab-1/read ", "POST /api/notifications/read-all ",
                                     "DELETE /api/notifications/x%2Fy "}));
}

// A 404 on delete means the wanted state is already reached, so the task ends normally; a 500 says
// nothing about the row and must reach the caller.
TEST_F(NotificationsRepositoryTest, DeletingWhatIsAlreadyGoneSucceeds) {
  m_service.on("DELETE", "/api/notifications/5", FakeResponse::json(404, Json{{"message", "Not Found"}}));
  EXPECT_NO_THROW(runTask(m_repository->deleteNotification("5")));

  m_service.on("DELETE", "/api/notifications/6", FakeResponse::json(500, Json{{"message", "boom"}}));
  // A try block is used so that the status code can be checked too; the ADD_FAILURE line is
  // reached only if nothing was thrown.
  try {
    runTask(m_repository->deleteNotification("6"));
    ADD_FAILURE() << "a server error must fail";
  } catch (const ApiException& error) {
    EXPECT_EQ(error.statusCode(), 500);
  }
}

// Unlike a delete, marking a missing notification as read fails on 404, since there is no updated
// row to return.
TEST_F(NotificationsRepositoryTest, ErrorStatusesPassOn) {
  m_service.on("GET", "/api/notifications", FakeResponse::json(401, Json{{"message", "Unauthenticated."}}));
  m_service.on("POST", "/api/notifications/9/read", FakeResponse::json(404, Json{{"message", "Not Found"}}));
  EXPECT_THROW(runTask(m_repository->fetchNotifications()), ApiException);
  EXPECT_THROW(runTask(m_repository->markAsRead("9")), ApiException);
}

}  // namespace
}  // namespace kivo
