// The activity log over the fake service on the manual clock: search, filters, details and the
// approval of a requested broadcast.

#include "features/dashboard/presentation/screens/admin/approvals/admin_audit_logs_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The row's own id and its details keep their defaults. The texts go through fromUtf8 so that
// literals outside ASCII survive.
AdminAuditLogRow auditRow(const char* action, const char* type, const char* entityId) {
  AdminAuditLogRow row;
  row.action = QString::fromUtf8(action);
  row.entityType = QString::fromUtf8(type);
  row.entityId = QString::fromUtf8(entityId);
  return row;
}

TEST(AdminAuditLabels, TypesApprovalsAndDetailsReadAsTheLogShowsThem) {
  // Each row gives the type label in both languages and the broadcast that may be approved.
  // Underscores become spaces, and a blank type reads "All" or its Arabic form. Only a requested
  // broadcast with a whole-number id yields a value: "41" gives 41, while "x9" and the already
  // approved action give none.
  const struct {
    const char* action;
    const char* type;
    const char* id;
    const char* english;
    const char* arabic;
    std::optional<std::int64_t> approvable;
  } cases[] = {
      {"notification.broadcast.requested", "notification_broadcast", "41", "notification broadcast 41",
       "notification broadcast 41", 41},
      {"notification.broadcast.requested", "notification_broadcast", "x9", "notification broadcast x9",
       "notification broadcast x9", std::nullopt},
      {"notification.broadcast.approved", "notification_broadcast", "41", "notification broadcast 41",
       "notification broadcast 41", std::nullopt},
      {"order.cancelled", "", "15", "All 15", "الكل 15", std::nullopt},
      {"user.login", " ", "", "All", "الكل", std::nullopt},
      {"wallet.topup", "wallet_topup", "3", "wallet topup 3", "wallet topup 3", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + c.id);
    const AdminAuditLogRow row = auditRow(c.action, c.type, c.id);
    EXPECT_EQ(admin::auditTypeText(false, row), QString::fromUtf8(c.english));
    EXPECT_EQ(admin::auditTypeText(true, row), QString::fromUtf8(c.arabic));
    EXPECT_EQ(admin::auditApprovableBroadcast(row), c.approvable);
  }
  AdminAuditLogRow row;
  EXPECT_EQ(admin::auditDetailsText(row), QStringLiteral("{}"));
  // The expected text pins three things: an indent of two, Arabic letters left unescaped, and
  // "title" still ahead of "target", which alphabetical sorting would reverse.
  row.details = Json::parse(R"({"title": "عرض", "target": {"roles": ["customer"]}})");
  EXPECT_EQ(admin::auditDetailsText(row),
            QStringLiteral("{\n  \"title\": \"عرض\",\n  \"target\": {\n    \"roles\": [\n      \"customer\"\n    ]\n  }\n}"));
}

// The body claims page 1 of 3 with 25 entries whatever page is asked for, which is enough for the
// pager to offer a second page.
Json logPage(const Json& logs) {
  return Json{{"logs", logs}, {"pagination", {{"current_page", 1}, {"last_page", 3}, {"per_page", 10}, {"total", 25}}}};
}

// Holds what the screen borrows: clock, service, client and navigator. The window is declared
// last, so even without the destructor it would go before the objects it points to.
class AdminAuditLogsScreenTest : public ::testing::Test {
protected:
  AdminAuditLogsScreenTest() : m_navigator(QStringLiteral("/admin/audit-logs")) {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    // The three entries cover the cases the tests pick by index: 0 can be approved, 1 is a
    // broadcast request whose id is no number, and 2 has no entity type.
    serve(FakeResponse::json(
        200, logPage(Json::array(
                 {Json{{"id", 7}, {"actor_name", "Sara"}, {"action", "notification.broadcast.requested"},
                       {"entity_type", "notification_broadcast"}, {"entity_id", "41"}, {"summary", "Broadcast asked"},
                       {"details", {{"title", "Sale"}}}},
                  Json{{"id", 8}, {"actor_name", "Ali"}, {"action", "notification.broadcast.requested"},
                       {"entity_type", "notification_broadcast"}, {"entity_id", "x9"}, {"summary", "Draft"}},
                  Json{{"id", 9}, {"actor_name", "Ali"}, {"action", "order.cancelled"}, {"entity_id", "15"}}}))));
  }
  // The window goes first, and the events its end leaves behind run while the clock, service and
  // navigator still exist.
  ~AdminAuditLogsScreenTest() override {
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // A test may call this again to change the answer midway, as the refresh test does to make the
  // service fail.
  void serve(FakeResponse response) { m_service.on("GET", QStringLiteral("/api/admin/audit-logs"), std::move(response)); }
  // The navigator is attached before the screen is built inside the window. The window owns the
  // screen, so the returned pointer is valid until m_window is reset; deps only carries pointers
  // to fixture members.
  AdminAuditLogsScreen* open() {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    auto* screen = new AdminAuditLogsScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    return screen;
  }
  QList<test::RecordedRequest> logRequests() const { return m_service.requestsTo("GET", QStringLiteral("/api/admin/audit-logs")); }
  // Rows on show are not enough, since the state must also have stopped loading. The section is
  // checked for null first because this is polled from the moment the screen opens.
  static bool loaded(AdminAuditLogsScreen* screen) {
    return screen->section() && screen->section()->pageArea() == admin::PageAreaKind::items &&
           !screen->section()->state().loading();
  }
  // A closed dialog can remain a child of the window until it is deleted, so being found by name
  // is not enough and visibility decides.
  QDialog* dialog(const char* name) const {
    for (QDialog* found : m_window->findChildren<QDialog*>(QString::fromLatin1(name))) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
  // The details dialog of the row at `index`, through its "View" button.
  QDialog* openDetails(AdminAuditLogsScreen* screen, int index) {
    // The buttons are taken in the order findChildren gives them, and an index past the last row
    // trips Qt's assertion in at().
    screen->section()->findChildren<QPushButton*>("auditView").at(index)->click();
    (void)kivo::test::waitFor([this] { return dialog("auditDetailsDialog") != nullptr; }, 5000);
    // Null when the dialog did not appear within five seconds, which is why callers assert the
    // result before using it.
    return dialog("auditDetailsDialog");
  }
  // Keeps only names starting with "audit", so unnamed buttons or those of the dialog frame do not
  // disturb the comparison. The order is that of the child widgets.
  QStringList buttonsOf(QDialog* shown) const {
    QStringList names;
    for (QPushButton* button : shown->findChildren<QPushButton*>()) {
      if (button->objectName().startsWith(QLatin1String("audit"))) names << button->objectName();
    }
    return names;
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminAuditLogsScreenTest, ASearchAppliesTrimmedAfterTheQuietTimeAndOnlyWhenItChanged) {
  AdminAuditLogsScreen* screen = open();
  QTRY_VERIFY(loaded(screen));
  // The first load is request number one, and the counts below build on it.
  ASSERT_EQ(logRequests().size(), 1);
  QLineEdit* field = screen->searchField();
  QTest::keyClicks(field, "sa");
  // 200 ms is short of the 250 ms quiet time, so "sa" is still pending when the field is cleared.
  // Once the time runs out the term is empty, as it was at the start, and nothing is sent.
  m_clock.advance(200ms);
  field->clear();  // typed and cleared within 250 ms
  m_clock.advance(250ms);
  // Spaces trim to the empty term already in force, so they cause no request either.
  QTest::keyClicks(field, "   ");
  m_clock.advance(250ms);
  // The manual clock does not move the network. This short real wait gives an unwanted request
  // time to arrive, without which the count would prove nothing.
  QTest::qWait(30);
  EXPECT_EQ(logRequests().size(), 1);

  field->setText(QStringLiteral("  sara "));
  // Stops one millisecond before the limit; the next step of 1 ms completes exactly 250.
  m_clock.advance(249ms);
  EXPECT_FALSE(screen->clearAction()->isVisible());  // not applied yet
  m_clock.advance(1ms);
  QTRY_COMPARE(logRequests().size(), 2);
  EXPECT_EQ(logRequests().last().queryValue("search"), QStringLiteral("sara"));
  EXPECT_EQ(logRequests().last().queryValue("page"), QStringLiteral("1"));
  EXPECT_TRUE(screen->clearAction()->isVisible());
  // The key carries the applied term, trimmed. Its last number is still 0 here and is 1 after a
  // pull to refresh.
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("audit_table_sara__0"));
  // The field changes from "  sara " to "sara", but the trimmed term is the one already applied,
  // so no request follows.
  field->setText(QStringLiteral("sara"));
  m_clock.advance(250ms);
  QTest::qWait(30);
  EXPECT_EQ(logRequests().size(), 2);

  // A chip narrows the log; the selected chip does nothing.
  QTRY_VERIFY(loaded(screen));
  screen->findChild<QPushButton*>("auditChip_wallet_topup")->click();
  QTRY_COMPARE(logRequests().size(), 3);
  EXPECT_EQ(logRequests().last().queryValue("entity_type"), QStringLiteral("wallet_topup"));
  // The label shows a space, while the object name and the query keep the underscore.
  EXPECT_EQ(screen->findChild<QPushButton*>("auditChip_wallet_topup")->text(), QStringLiteral("wallet topup"));
  screen->findChild<QPushButton*>("auditChip_wallet_topup")->click();
  QTest::qWait(30);
  EXPECT_EQ(logRequests().size(), 3);

  // Clearing takes effect at once: the request arrives without the clock being advanced.
  screen->clearAction()->trigger();
  QTRY_COMPARE(logRequests().size(), 4);
  // The parameter is left out altogether, not sent empty.
  EXPECT_FALSE(logRequests().last().queryValue("search").has_value());
  EXPECT_FALSE(screen->clearAction()->isVisible());
  // Emptying the field could also start the quiet time. Moving past 250 ms shows that no second
  // request comes from it.
  m_clock.advance(300ms);
  QTest::qWait(30);
  EXPECT_EQ(logRequests().size(), 4);
}

TEST_F(AdminAuditLogsScreenTest, ApprovingFromTheDetailsClosesThemAsksAndBringsTheLogBackToPageOne) {
  // The approval's answer is in place before the screen opens, so the POST cannot arrive ahead of
  // it.
  m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/41/approve"), FakeResponse::json(200, Json::object()));
  AdminAuditLogsScreen* screen = open();
  QTRY_VERIFY(loaded(screen));
  // Only the entry with a whole-number id offers approval.
  EXPECT_EQ(screen->section()->findChildren<QToolButton*>("auditApproveIcon").size(), 1);
  // The third entry has no entity type, so its badge falls back to "All" followed by the id 15.
  QStringList types;
  for (auto* badge : screen->section()->findChildren<admin::AdminBadge*>()) types << badge->text();
  EXPECT_TRUE(types.contains(QStringLiteral("All 15")));

  // Leaves page one on purpose; otherwise the return to it after the approval would hold without
  // anything happening.
  screen->section()->goTo(2);
  // The page number is checked as well, because the rows of page one would satisfy loaded() on
  // their own before the change takes hold.
  QTRY_VERIFY(loaded(screen) && screen->section()->state().currentPage() == 2);
  QDialog* details = openDetails(screen, 0);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->findChild<QLabel*>("kivoDialogTitle")->text(), QStringLiteral("#7 notification.broadcast.requested"));
  EXPECT_TRUE(details->findChild<QFrame*>("auditBroadcastNotice"));
  EXPECT_EQ(details->findChild<QLabel*>("auditDetailsJson")->text(), QStringLiteral("{\n  \"title\": \"Sale\"\n}"));
  EXPECT_EQ(buttonsOf(details), (QStringList{"auditOpenBroadcasts", "auditDetailsApprove", "auditDetailsClose"}));
  details->findChild<QPushButton*>("auditDetailsApprove")->click();
  QTRY_VERIFY(dialog("auditApproveConfirm"));
  // The details must be gone by the time the question is up, so the two dialogs are not stacked.
  EXPECT_FALSE(dialog("auditDetailsDialog"));
  // U+2066 and U+2069 are invisible marks that isolate left-to-right text within Arabic. They are
  // removed so the sentence can be compared as plain text.
  EXPECT_EQ(dialog("auditApproveConfirm")->findChild<QLabel*>("auditApproveConfirmMessage")->text().remove(QChar(0x2066)).remove(QChar(0x2069)),
            QStringLiteral("هل تريد بالتأكيد الموافقة على إرسال الإشعار الجماعي رقم #41؟\nسيتم إرسال الإشعار فوراً إلى الفئة المستهدفة."));
  // Counted just before confirming, so the difference below holds only the reload that the
  // approval causes.
  const int before = int(logRequests().size());
  dialog("auditApproveConfirm")->findChild<QPushButton*>("auditApproveConfirmOk")->click();
  QTRY_VERIFY(KivoSnackBar::current(screen));
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), QStringLiteral("تمت الموافقة على الإشعار وإرساله بنجاح"));
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/notifications/broadcast/41/approve")).size(), 1);
  // Exactly one reload: going back to page one and refreshing must not each send a request.
  QTRY_COMPARE(int(logRequests().size()), before + 1);
  EXPECT_EQ(logRequests().last().queryValue("page"), QStringLiteral("1"));
  EXPECT_EQ(screen->generation(), 1);
}

TEST_F(AdminAuditLogsScreenTest, AnEntryWithoutAWholeNumberShowsTheNoticeButNoApprovalAndAFailureIsSaid) {
  AdminAuditLogsScreen* screen = open();
  QTRY_VERIFY(loaded(screen));
  // Index 1 is entry 8, whose entity id "x9" is not a number and which was served without details.
  QDialog* details = openDetails(screen, 1);
  ASSERT_TRUE(details);
  EXPECT_TRUE(details->findChild<QFrame*>("auditBroadcastNotice"));
  EXPECT_EQ(details->findChild<QLabel*>("auditDetailsJson")->text(), QStringLiteral("{}"));
  EXPECT_EQ(buttonsOf(details), (QStringList{"auditOpenBroadcasts", "auditDetailsClose"}));
  details->findChild<QPushButton*>("auditOpenBroadcasts")->click();
  // The route is entered with go, not push, so the list of pushed routes stays empty.
  QTRY_COMPARE(m_navigator.gone, QStringList{"/admin/broadcast"});
  EXPECT_TRUE(m_navigator.pushed.isEmpty());

  // The cards form offers the same approval; its failure is said and nothing reloads.
  m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/41/approve"),
               FakeResponse::json(422, Json{{"message", "Already sent"}}));
  screen->setViewMode(admin::AdminCollectionViewMode::cards);
  // Changing the view replaces the section's content, so the button is waited for along with the
  // load.
  QTRY_VERIFY(loaded(screen) && screen->section()->findChild<QPushButton*>("auditApproveButton"));
  EXPECT_EQ(screen->section()->findChildren<QPushButton*>("auditApproveButton").size(), 1);
  const int before = int(logRequests().size());
  // The pointer is kept to follow the same button through the attempt. That works because a failed
  // approval does not reload the section and rebuild its cards.
  QPushButton* approve = screen->section()->findChild<QPushButton*>("auditApproveButton");
  approve->click();
  QTRY_VERIFY(dialog("auditApproveConfirm"));
  // Disabled from the moment the question is open, so a second click cannot start another
  // approval.
  EXPECT_FALSE(approve->isEnabled());
  dialog("auditApproveConfirm")->findChild<QPushButton*>("auditApproveConfirmOk")->click();
  QTRY_VERIFY(KivoSnackBar::current(screen));
  // The service's own message is appended to the fixed Arabic text.
  EXPECT_EQ(KivoSnackBar::current(screen)->message(), QStringLiteral("فشل في الموافقة على الإشعار: Already sent"));
  EXPECT_EQ(int(logRequests().size()), before);
  // Enabled again after the failure, so the approval can be retried.
  QTRY_VERIFY(approve->isEnabled());
}

TEST_F(AdminAuditLogsScreenTest, APullEndsWithTheFirstGoodPageOrAfterTwoSeconds) {
  AdminAuditLogsScreen* screen = open();
  QTRY_VERIFY(loaded(screen));
  // The task is started without blocking, and wait() then lets it run until the good page has
  // arrived.
  auto pulled = test::startTask(screen->handleRefresh());
  ASSERT_TRUE(pulled->wait());
  // The number at the end has gone from 0 to 1, while the term is still empty.
  EXPECT_EQ(screen->sectionKey(), QStringLiteral("audit_table___1"));

  serve(FakeResponse::json(500, Json{{"message", "down"}}));
  auto capped = test::startTask(screen->handleRefresh());
  // Three requests: the first load, the pull that succeeded and this one.
  QTRY_COMPARE(logRequests().size(), 3);
  QTest::qWait(50);
  // The failed page has had time to arrive and has not ended the pull, so only the time limit is
  // left to do so.
  EXPECT_FALSE(capped->done);
  // The limit runs on the manual clock, so the two seconds pass at once and the earlier real wait
  // does not count towards them.
  m_clock.advance(2000ms);
  EXPECT_TRUE(capped->wait());
}

}  // namespace
}  // namespace kivo
