// The review of broadcast requests under the composer, over the fake service: a failed list is
// shown as a failure, the decisions and bulk actions send what they should and reload, the tabs
// filter, and governorate administrators see their own scope only.

#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_review.h"
#include "features/dashboard/presentation/screens/admin/money/admin_broadcast_screen.h"

#include "core/errors/state_error.h"
#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/test_http_client.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using admin::AdminBroadcastReview;
using admin::BroadcastTab;
using test::FakeResponse;

// Drives the real broadcast screen and its review section over an HTTP client pointed at a
// scripted service, then checks both what the widgets show and which requests were recorded. The
// rule functions come first and need no window. The other tests share a fixture that registers
// default replies, builds the screen in open(), and finds dialogs, buttons, badges and snack bars
// by object name. A reply has to be registered before the action that fetches it. Snack bars run
// on the fixture's manual clock, so a test advances it before it waits for the next message.
TEST(AdminBroadcastReviewRules, StatusLooksDueCountsAndTheApprovalQuestion) {
  EXPECT_EQ(admin::broadcastStatusLook(QStringLiteral("pending_approval")).label, QStringLiteral("بانتظار الموافقة"));
  EXPECT_EQ(admin::broadcastStatusLook(QStringLiteral("canceled")).label, QStringLiteral("ملغي"));
  // The label falls back to the raw status text while icon and ink take a fixed error look, so a
  // status the client does not know stays readable instead of blank.
  const admin::BroadcastStatusLook unknown = admin::broadcastStatusLook(QStringLiteral("queued_twice"));
  EXPECT_EQ(unknown.label, QStringLiteral("queued_twice")) << "an unknown status shows as sent";
  EXPECT_EQ(unknown.icon, QStringLiteral("error"));
  EXPECT_EQ(unknown.ink, QColor(0xB9, 0x1C, 0x1C));

  // A fractional count is cut, so 2.9 gives 2, and a count sent as text gives 0 instead of being
  // parsed. Missing stats, a missing sent, or a reply that is a list also count as 0.
  const struct {
    const char* reply;
    std::int64_t sent;
  } counts[] = {{R"({"stats": {"sent": 3}})", 3}, {R"({"stats": {"sent": 2.9}})", 2}, {R"({"stats": {"sent": "5"}})", 0},
                {R"({"stats": {}})", 0},         {R"({})", 0},                        {R"([])", 0}};
  for (const auto& c : counts) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(admin::dueBroadcastsSent(Json::parse(c.reply)), c.sent);
  }
  // Stats that are absent count as 0, but stats of the wrong shape throw. The bulk action test
  // meets the same rule from outside: "stats": "done" ends in the technical failure text even
  // though the status is 200.
  EXPECT_THROW(admin::dueBroadcastsSent(Json::parse(R"({"stats": [4]})")), StateError) << "a stats list is no count";

  AdminBroadcastItem item;
  item.title = QStringLiteral("عرض الجمعة");
  // With no governorate set, the question names "الكل" in its place; once one is set, its name
  // stands there instead.
  EXPECT_EQ(admin::broadcastApprovalQuestion(item),
            QStringLiteral("هل أنت متأكد من الموافقة على إرسال إشعار \"عرض الجمعة\" لمحافظة الكل؟\nسيتم إرسال الإشعار للمستهدفين فوراً."));
  item.governorate = QStringLiteral("الجيزة");
  EXPECT_TRUE(admin::broadcastApprovalQuestion(item).contains(QStringLiteral("لمحافظة الجيزة؟")));
}

// Only the id, status and title vary. The approval test depends on the fixed governorate and the
// default title, since both appear in the question it checks.
Json reviewTestRow(int id, const char* status, const char* title = "Weekend offer") {
  return Json{{"id", id},
              {"title", title},
              {"message", "20% off everything"},
              {"audience", "customers"},
              {"status", status},
              {"recipient_count", 0},
              {"creator_name", "أدمن القاهرة"},
              {"creator_role", "governorate_admin"},
              {"governorate", "القاهرة"},
              {"created_at", "2026-12-15 10:00"}};
}

Json reviewTestPage(Json rows) {
  // The total is taken before rows is moved into the reply, because the size of a moved-from value
  // can no longer be relied on.
  const int total = int(rows.size());
  return Json{{"broadcasts", std::move(rows)},
              {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 20}, {"total", total}}}};
}

class AdminBroadcastReviewTest : public ::testing::Test {
protected:
  AdminBroadcastReviewTest() {
    EXPECT_TRUE(m_service.start());
    // The service and the screen share one clock, so advancing it moves both together.
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/admin/governorates"), FakeResponse::json(200, Json{{"governorates", Json::array()}}));
    // The default rows cover three cases: 41 awaits a decision, 40 is already sent, and 39 has a
    // status the client does not know. Tests look the buttons up by these ids.
    serveList(FakeResponse::json(200, reviewTestPage(Json::array({reviewTestRow(41, "pending_approval"), reviewTestRow(40, "sent"),
                                                                  reviewTestRow(39, "queued_twice")}))));
  }
  // The window goes first because its screen holds plain pointers to the client and the clock and
  // a callback into this fixture. Events left by the teardown are then delivered while the service
  // still exists.
  ~AdminBroadcastReviewTest() override {
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // A second call replaces the earlier reply for later requests, which is how a test turns a
  // working list into a failing one and back.
  void serveList(FakeResponse response) {
    m_service.on("GET", QStringLiteral("/api/admin/notifications/broadcast"), std::move(response));
  }
  // Builds a fresh window for the given role and returns its review, which lives only as long as
  // that window. The list request is still on its way at return, so callers wait for shown() or
  // for a page area before they look at rows.
  AdminBroadcastReview* open(bool superAdmin) {
    m_user = AppUser();
    m_user->id = QStringLiteral("7");
    if (superAdmin) {
      m_user->roles = QStringList{QStringLiteral("super_admin")};
    } else {
      // The governorate case sets the roles, the flag and the governorate's name together, so the
      // user is consistent whichever of them the screen reads.
      m_user->roles = QStringList{QStringLiteral("admin"), QStringLiteral("governorate_admin")};
      m_user->governorateName = QStringLiteral("الجيزة");
      m_user->isGovernorateAdmin = true;
    }
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    // The user is read at each call, not fixed when the screen is built, so a change to m_user
    // reaches a window that is already open.
    deps.currentUser = [this] { return m_user; };
    m_screen = new AdminBroadcastScreen(deps, m_window.get());
    layout->addWidget(m_screen);
    m_window->resize(1400, 900);
    m_window->show();
    QCoreApplication::processEvents();
    return m_screen->review();
  }
  // Counts the GET requests only; the composer sends its own request to the same path by POST.
  QList<test::RecordedRequest> lists() const {
    return m_service.requestsTo("GET", QStringLiteral("/api/admin/notifications/broadcast"));
  }
  // Takes the part of the address after "broadcast/", such as "41/approve" or "process-due".
  QList<test::RecordedRequest> posts(const char* path) const {
    return m_service.requestsTo("POST", QStringLiteral("/api/admin/notifications/broadcast/") + QString::fromLatin1(path));
  }
  // True once rows are on display and no load is running. The loading check matters because rows
  // can stay on display while the list is fetched again; a null section counts as not shown.
  static bool shown(AdminBroadcastReview* review) {
    return review->section() && review->section()->pageArea() == admin::PageAreaKind::items &&
           !review->section()->state().loading();
  }
  // Skips hidden dialogs, since a closed one may still be a child of the window. The null result
  // lets QTRY_VERIFY wait for both the opening and the closing.
  QDialog* dialog(const char* name) const {
    for (QDialog* found : m_window->findChildren<QDialog*>(QString::fromLatin1(name))) {
      if (found->isVisible()) return found;
    }
    return nullptr;
  }
  // Rows share one object name per kind of button, so the broadcastId property tells them apart.
  // Null means the row offers no such button, which several tests check for. Look the button up
  // again after a reload instead of keeping the pointer, as the row may have been replaced.
  QPushButton* button(const char* name, std::int64_t id) const {
    for (QPushButton* found : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (found->property("broadcastId").toLongLong() == id) return found;
    }
    return nullptr;
  }
  // Gives an empty string when no bar is up, so a test can wait for a message to leave as well as
  // to arrive.
  QString snack() const {
    KivoSnackBar* bar = KivoSnackBar::current(m_window.get());
    return bar ? bar->findChild<QLabel*>()->text() : QString();
  }
  QStringList badges() const {
    QStringList texts;
    for (auto* badge : m_window->findChildren<admin::AdminBadge*>(QStringLiteral("adminBroadcastStatus"))) texts << badge->text();
    return texts;
  }
  // Answers the open dialog `name` with its confirm button (or its cancel button).
  void answer(const char* name, bool confirm) {
    // Waits for the dialog before the click and for its disappearance after it, so the lines that
    // follow never act on a dialog that is still closing.
    QTRY_VERIFY(dialog(name));
    dialog(name)->findChild<QPushButton*>(confirm ? "adminBroadcastAskConfirm" : "adminBroadcastAskCancel")->click();
    QTRY_VERIFY(!dialog(name));
  }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::optional<AppUser> m_user;
  std::unique_ptr<QWidget> m_window;
  // Owned by m_window, so it dangles after m_window.reset() until the next open().
  AdminBroadcastScreen* m_screen = nullptr;
};

TEST_F(AdminBroadcastReviewTest, AFailedListIsAFailureAndAFailedRefreshKeepsTheRowsShown) {
  serveList(FakeResponse::json(500, Json{{"message", "Server Error"}}));
  AdminBroadcastReview* review = open(true);
  // With no rows loaded yet, a failure takes over the whole page area; the later 503 arrives with
  // rows present and only adds a banner.
  QTRY_COMPARE(review->section()->pageArea(), admin::PageAreaKind::maintenance);
  EXPECT_FALSE(m_window->findChild<QWidget*>("adminEmptyState")) << "a failure never reads as \"No results.\"";

  serveList(FakeResponse::json(200, reviewTestPage(Json::array({reviewTestRow(41, "pending_approval"), reviewTestRow(40, "sent"),
                                                                reviewTestRow(39, "queued_twice")}))));
  // The good reply is already registered, so this reload is what brings the section out of its
  // failed state.
  review->raiseReload();
  QTRY_VERIFY(shown(review));
  EXPECT_EQ(badges(), (QStringList{"بانتظار الموافقة", "تم الإرسال", "queued_twice"}));

  serveList(FakeResponse::json(503, Json{{"message", "Down"}}));
  m_window->findChild<QToolButton*>("adminSectionRefresh")->click();
  QTRY_VERIFY(m_window->findChild<QWidget*>("adminSectionSyncBanner"));
  EXPECT_EQ(badges().size(), 3) << "the rows stay under the banner";
}

TEST_F(AdminBroadcastReviewTest, ApprovalAsksThenSendsOnceAndReloadsFromPageOne) {
  AdminBroadcastReview* review = open(true);
  QTRY_VERIFY(shown(review));
  EXPECT_TRUE(button("adminBroadcastApprove", 41));
  EXPECT_FALSE(button("adminBroadcastApprove", 40)) << "only requests awaiting approval are decided";
  m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/41/approve"), FakeResponse::json(200, Json{{"ok", true}}));

  button("adminBroadcastApprove", 41)->click();
  QTRY_VERIFY(dialog("adminBroadcastApproveDialog"));
  EXPECT_TRUE(dialog("adminBroadcastApproveDialog")->findChild<QLabel*>("adminBroadcastAskMessage")->text().contains(
      QStringLiteral("\"Weekend offer\" لمحافظة القاهرة؟")));
  // The button stays disabled for as long as the question is open and comes back when it is
  // cancelled, with nothing posted.
  EXPECT_FALSE(button("adminBroadcastApprove", 41)->isEnabled()) << "one press, one request";
  answer("adminBroadcastApproveDialog", false);
  QTRY_VERIFY(button("adminBroadcastApprove", 41)->isEnabled());
  EXPECT_TRUE(posts("41/approve").isEmpty());

  // Earlier loads are counted first, so the check below proves exactly one more list request after
  // the approval.
  const qsizetype before = lists().size();
  button("adminBroadcastApprove", 41)->click();
  answer("adminBroadcastApproveDialog", true);
  QTRY_COMPARE(snack(), QStringLiteral("تمت الموافقة على الإشعار وإرساله بنجاح"));
  EXPECT_EQ(posts("41/approve").size(), 1);
  EXPECT_EQ(review->reloadCounter(), 1);
  // The section key joins the tab's name and the reload counter: the first reload on the "all" tab
  // turns it into "all_1".
  EXPECT_EQ(review->sectionKey(), QStringLiteral("all_1"));
  QTRY_COMPARE(lists().size(), before + 1);
  EXPECT_EQ(lists().last().queryValue("page"), std::optional<QString>("1"));
  EXPECT_FALSE(lists().last().queryValue("status")) << "the all tab sends no status";
}

TEST_F(AdminBroadcastReviewTest, RejectionSendsTheTrimmedReasonOrNoneAndAFailureSaysSo) {
  AdminBroadcastReview* review = open(true);
  QTRY_VERIFY(shown(review));
  // The replies are handed out in order, one per rejection: two are accepted and the third is
  // refused with 422.
  m_service.onSequence("POST", QStringLiteral("/api/admin/notifications/broadcast/41/reject"),
                       {FakeResponse::json(200, Json::object()), FakeResponse::json(200, Json::object()),
                        FakeResponse::json(422, Json{{"message", "Already decided."}})});
  // Blanks alone trim to nothing and send an empty object, with no reason key at all. The second
  // text loses its outer spaces and line break, and the third meets the refusal.
  const char* reasons[] = {"   ", "  Too late for the weekend \n", "x"};
  for (const char* reason : reasons) {
    // The previous round may still be reloading the rows, so the button has to exist again and be
    // enabled before it is pressed.
    QTRY_VERIFY(button("adminBroadcastReject", 41) && button("adminBroadcastReject", 41)->isEnabled());
    button("adminBroadcastReject", 41)->click();
    QTRY_VERIFY(dialog("adminBroadcastRejectDialog"));
    dialog("adminBroadcastRejectDialog")->findChild<QPlainTextEdit*>("adminBroadcastRejectReason")->setPlainText(QString::fromUtf8(reason));
    answer("adminBroadcastRejectDialog", true);
    QTRY_VERIFY(!snack().isEmpty());
    // The bar has to be gone before the next round, or that round's wait would be met by the old
    // message.
    m_clock.advance(AdminBroadcastReview::kSnack);
    QTRY_VERIFY(snack().isEmpty());
  }
  const QList<test::RecordedRequest> sent = posts("41/reject");
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(*sent[0].json(), Json::object());
  EXPECT_EQ(*sent[1].json(), (Json{{"reason", "Too late for the weekend"}}));
  EXPECT_EQ(review->reloadCounter(), 2) << "a refused rejection reloads nothing";
}

TEST_F(AdminBroadcastReviewTest, BulkActionsReportTheirCountsAndReloadWhenSomethingMayHaveChanged) {
  AdminBroadcastReview* review = open(true);
  QTRY_VERIFY(shown(review));
  // Both pointers are kept across the reloads below, so these buttons have to outlive a reload of
  // the rows.
  auto* cancelButton = m_window->findChild<QPushButton*>("adminBroadcastCancelPending");
  auto* processButton = m_window->findChild<QPushButton*>("adminBroadcastProcessDue");
  ASSERT_TRUE(cancelButton && processButton);

  m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/cancel-pending"),
               FakeResponse::json(200, Json{{"canceled", 0}}));
  cancelButton->click();
  answer("adminBroadcastCancelDialog", true);
  QTRY_COMPARE(snack(), QStringLiteral("لا توجد إشعارات مجدولة معلقة لإلغائها."));
  EXPECT_EQ(review->reloadCounter(), 1) << "an empty cancel still reloads";
  m_clock.advance(AdminBroadcastReview::kSnack);

  // The counter is a running total, not a count per case. The cancel above left it at 1, the case
  // that sent 2 raises it to 2, and the last three leave it there: nothing due, an unreadable
  // count and a refusal do not reload.
  const struct {
    Json reply;
    int status;
    QString snack;
    int counter;
  } dues[] = {
      {Json{{"stats", {{"sent", 2}}}}, 200, QStringLiteral("تم إرسال 2 إشعار مجدول مستحق بنجاح"), 2},
      {Json{{"stats", {{"sent", 0}}}}, 200, QStringLiteral("لا توجد إشعارات مجدولة مستحقة للإرسال حالياً"), 2},
      {Json{{"stats", "done"}}, 200, admin::technicalFailureText(), 2},
      {Json{{"message", "Queue offline."}}, 422, QStringLiteral("Queue offline."), 2},
  };
  for (const auto& due : dues) {
    SCOPED_TRACE(due.snack.toStdString());
    QTRY_VERIFY(snack().isEmpty());
    m_service.on("POST", QStringLiteral("/api/admin/notifications/broadcast/process-due"), FakeResponse::json(due.status, due.reply));
    processButton->click();
    // Checked with no event loop in between, so the button has to be disabled within the click
    // itself. The second click() then does nothing, as Qt ignores it on a disabled button.
    EXPECT_FALSE(processButton->isEnabled());
    EXPECT_EQ(processButton->text(), QStringLiteral("جارِ المعالجة..."));
    processButton->click();
    QTRY_COMPARE(snack(), due.snack);
    EXPECT_TRUE(processButton->isEnabled());
    EXPECT_EQ(review->reloadCounter(), due.counter);
    m_clock.advance(AdminBroadcastReview::kSnack);
  }
  EXPECT_EQ(posts("process-due").size(), 4) << "a second press while busy sends nothing";
}

TEST_F(AdminBroadcastReviewTest, TabsFilterByStatusAndTheLogIsForSuperAdministratorsOnly) {
  AdminBroadcastReview* review = open(true);
  QTRY_VERIFY(shown(review));
  m_window->findChild<QPushButton*>("adminBroadcastTab_pendingApproval")->click();
  // Changing tabs changes the key but not the counter, which is why the key ends in 0.
  EXPECT_EQ(review->sectionKey(), QStringLiteral("pendingApproval_0"));
  QTRY_COMPARE(lists().last().queryValue("status"), std::optional<QString>("pending_approval"));

  m_service.on("GET", QStringLiteral("/api/admin/audit-logs"),
               FakeResponse::json(200, Json{{"logs", Json::array({Json{{"id", 3},
                                                                      {"action", "notification.broadcast.approved"},
                                                                      {"entity_type", "notification_broadcast"},
                                                                      {"entity_id", "41"},
                                                                      {"summary", "<b>Approved</b>"},
                                                                      {"details", {{"title", "Sale"}}}}})},
                                            {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 10}, {"total", 1}}}}));
  m_window->findChild<QPushButton*>("adminBroadcastTab_auditLogs")->click();
  QTRY_VERIFY(shown(review));
  const auto logs = m_service.requestsTo("GET", QStringLiteral("/api/admin/audit-logs"));
  ASSERT_EQ(logs.size(), 1);
  EXPECT_EQ(logs[0].queryValue("entity_type"), std::optional<QString>("notification_broadcast"));
  // The tags have to survive in the label's text, neither stripped nor escaped.
  EXPECT_EQ(m_window->findChild<QLabel*>("adminBroadcastLogSummary")->text(), QStringLiteral("<b>Approved</b>"));
  m_window->findChild<QPushButton*>("adminBroadcastLogView")->click();
  QTRY_VERIFY(dialog("adminBroadcastLogDetails"));
  // The details are printed as JSON with two spaces of indentation.
  EXPECT_EQ(dialog("adminBroadcastLogDetails")->findChild<QLabel*>("adminBroadcastLogJson")->text(),
            QStringLiteral("{\n  \"title\": \"Sale\"\n}"));
  dialog("adminBroadcastLogDetails")->findChild<QPushButton*>("adminBroadcastLogClose")->click();
  QTRY_VERIFY(!dialog("adminBroadcastLogDetails"));

  // The same page for a governorate administrator: no log, no bulk actions, no decisions, and
  // the scope notice above the composer.
  m_window.reset();
  review = open(false);
  QTRY_VERIFY(shown(review));
  EXPECT_FALSE(m_window->findChild<QPushButton*>("adminBroadcastTab_auditLogs"));
  EXPECT_FALSE(m_window->findChild<QPushButton*>("adminBroadcastProcessDue"));
  // The service still lists 41 as pending, so the missing button comes from the role and not from
  // the row's status.
  EXPECT_FALSE(button("adminBroadcastApprove", 41));
  // Asking for the log directly is refused too and the selection stays on "all", so the rule does
  // not rest on the tab button being absent.
  review->selectTab(BroadcastTab::auditLogs);
  EXPECT_EQ(review->selectedTab(), BroadcastTab::all);
  ASSERT_TRUE(m_screen->scopeNotice());
  EXPECT_TRUE(m_screen->scopeNotice()->isVisibleTo(m_window.get()));
}

TEST_F(AdminBroadcastReviewTest, TheDemoAdministratorApprovesTheGovernorateRequestAndItStaysSent) {
  // The demo routes share this state, so an approval through one route shows in the next list.
  // They take over from the fixed list registered by the fixture.
  auto state = std::make_shared<test::DemoState>();
  test::addDemoStaffAccounts(*state);
  test::installDemoSessionRoutes(m_service, state);
  test::installDemoAuthRoutes(m_service, state);
  test::installDemoAdminApprovalRoutes(m_service, state);
  // The client is replaced before open(), because the screen is given a plain pointer to whichever
  // client is current then.
  m_http = test::makeDemoSignedInClient(m_service, test::kDemoAdminEmail);
  AdminBroadcastReview* review = open(true);
  QTRY_VERIFY(shown(review));
  ASSERT_TRUE(button("adminBroadcastApprove", 41));
  EXPECT_TRUE(m_window->findChild<QWidget*>("adminBroadcastThumb")) << "the request carries its picture";
  button("adminBroadcastApprove", 41)->click();
  answer("adminBroadcastApproveDialog", true);
  QTRY_COMPARE(snack(), QStringLiteral("تمت الموافقة على الإشعار وإرساله بنجاح"));
  // Rows alone would not do, as the old list already satisfies shown(). The raised counter and the
  // missing button prove that the new list has arrived.
  QTRY_VERIFY(shown(review) && review->reloadCounter() == 1 && !button("adminBroadcastApprove", 41));
  // value(0) gives an empty string when there are no badges, so an empty list fails the comparison
  // instead of reading out of range.
  EXPECT_EQ(badges().value(0), QStringLiteral("تم الإرسال"));
}

}  // namespace
}  // namespace kivo
