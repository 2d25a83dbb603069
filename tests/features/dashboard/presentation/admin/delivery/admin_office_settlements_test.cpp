// The administrators' settlements of every delivery office over the fake service: each change of
// the filters loads at once while the filter card keeps its text and focus, the newest answer is
// the one shown, Reset loads once, and the close-out sends the open account's ids, reloads and
// says so.

#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_settlements_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Canned reply with one confirmed row, 9003, and one open account for the same office. The
// account's ids mix a number, a numeric string and a null, so a close-out body of 9003 and 9004
// proves that text is converted and null dropped. Id 9004 appears only in the account, not among
// the rows, which lets a test tell which of the two lists the ids came from. Office 8 has a null
// code to cover the label without parentheses.
Json officeSettlementsPayload(const char* driver = "Islam Fawzy") {
  return Json{{"settlements", Json::array({Json{{"id", 9003}, {"office_id", 7}, {"office_name", "Nile Express"}, {"office_code", "NLX"},
                                                {"delivery_id", 4111}, {"driver_name", driver}, {"settlement_date", "2026-12-15"},
                                                {"status", "confirmed"}, {"gross_collected", 1710}}})},
              {"admin_settlements", Json::array()},
              {"office_accounts", Json::array({Json{{"office_id", 7},
                                                    {"office_name", "Nile Express"},
                                                    {"office_code", "NLX"},
                                                    {"settlements_count", 2},
                                                    {"office_net_amount", 2400},
                                                    {"settlement_ids", Json::array({9003, "9004", nullptr})}}})},
              {"summary", {{"outstanding_settlements_count", 2}, {"outstanding_office_net_amount", 2400}}},
              {"offices", Json::array({Json{{"id", 7}, {"name", "Nile Express"}, {"code", "NLX"}},
                                       Json{{"id", 8}, {"name", "Dokki"}, {"code", nullptr}}})}};
}

// Searches the top-level widgets, since a dialog is a window of its own. Hidden ones are skipped,
// so a dialog that was closed but not yet deleted counts as gone. Returns null when none matches,
// which lets the tests poll it for both opening and closing.
QWidget* officeSettlementsDialog(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->objectName() == QLatin1String(name)) return widget;
  }
  return nullptr;
}

class AdminOfficeSettlementsTest : public ::testing::Test {
protected:
  // Service and screen share one manual clock, so a delayed answer is released by advancing
  // m_clock and not by waiting in real time.
  AdminOfficeSettlementsTest() : m_navigator(QStringLiteral("/admin/delivery-office-settlements")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
  }
  // Open dialogs are rejected first so that whatever awaits their answer can finish. The window
  // goes next, and the events left over run while the client, service and clock still exist.
  ~AdminOfficeSettlementsTest() override {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Builds the screen in a fresh window, which owns it through the parent link. The screen gets a
  // raw pointer to the client, so a test that swaps m_http must do so before this call.
  AdminDeliveryOfficeSettlementsScreen* showSettlements() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    m_window = std::make_unique<QWidget>();
    // Attached before the screen is constructed, so the navigator is already in place when the
    // screen's constructor runs.
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new AdminDeliveryOfficeSettlementsScreen(deps, m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    // Keyboard focus belongs to the active window; without this QApplication::focusWidget() could
    // stay null and the focus check would fail.
    QApplication::setActiveWindow(m_window.get());
    return screen;
  }
  // Recursive lookup by object name and type, giving null if nothing matches. Tests use the null
  // to assert that a card is absent.
  template <typename Widget = QWidget>
  Widget* child(const QString& name) const {
    return m_window->findChild<Widget*>(name);
  }
  // Every recorded GET since the service started, oldest first. Index 0 is the screen's own first
  // load, so the first filter change is found at index 1.
  QList<test::RecordedRequest> loads() const {
    return m_service.requestsTo("GET", QStringLiteral("/api/admin/delivery-office-settlements"));
  }
  // An empty string while no snack bar is up, so QTRY_COMPARE can poll before the message appears.
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }

  // Members are destroyed in reverse order, so the window goes before the navigator and client it
  // points to, and the service before the clock it reads.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminOfficeSettlementsTest, EveryKeystrokeLoadsAtOnceWhileTheFilterCardKeepsItsTextAndFocus) {
  // The driver name echoes the search text, which makes it visible whose answer is on screen. Only
  // the answer to "a" is held back by two seconds of the manual clock, so it arrives after the one
  // to "ab".
  m_service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), [](const test::RecordedRequest& request) {
    const QString query = request.queryValue(QStringLiteral("q")).value_or(QString());
    FakeResponse answer = FakeResponse::json(200, officeSettlementsPayload(query.isEmpty() ? "Everyone" : qPrintable(query)));
    return query == QLatin1String("a") ? answer.withDelay(2s) : answer;
  });
  auto* screen = showSettlements();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  auto* search = child<QLineEdit>(QStringLiteral("adminSettlementsSearch"));
  search->setFocus();
  QTest::keyClicks(search, QStringLiteral("ab"));
  // Three loads: the opening one, then one for "a" and one for "ab". Nothing waits for typing to
  // pause.
  QTRY_COMPARE(loads().size(), 3);
  EXPECT_EQ(loads()[1].queryValue(QStringLiteral("q")), QStringLiteral("a"));
  EXPECT_EQ(loads()[2].queryValue(QStringLiteral("q")), QStringLiteral("ab"));
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  EXPECT_EQ(screen->payload()->settlements.at(0).driverName, QStringLiteral("ab"));
  // Comparing pointers catches a rebuilt field even if the new one had the same text.
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminSettlementsSearch")), search) << "the filter card was not built again";
  EXPECT_EQ(search->text(), QStringLiteral("ab"));
  EXPECT_EQ(QApplication::focusWidget(), search);
  // Releases the held answer to "a". The short real wait lets it travel through the event loop;
  // without it the next check would pass before the late answer could do harm.
  m_clock.advance(2s);
  QTest::qWait(60);
  EXPECT_EQ(screen->payload()->settlements.at(0).driverName, QStringLiteral("ab")) << "the answer to \"a\" came late";

  // The office dropdown lists the reply's offices, a code in parentheses.
  auto* office = child<QComboBox>(QStringLiteral("adminSettlementsOffice"));
  // One entry precedes the two offices, so index 1 is office 7 and index 2 is office 8.
  ASSERT_EQ(office->count(), 3);
  EXPECT_EQ(office->itemText(1), QStringLiteral("Nile Express (NLX)"));
  EXPECT_EQ(office->itemText(2), QStringLiteral("Dokki"));
  office->setCurrentIndex(2);
  // Qt emits activated only when a user picks an entry, not from setCurrentIndex, so the signal is
  // sent by hand.
  emit office->activated(2);
  QTRY_COMPARE(loads().size(), 4);
  EXPECT_EQ(loads()[3].queryValue(QStringLiteral("office_id")), QStringLiteral("8"));
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  EXPECT_EQ(child<QComboBox>(QStringLiteral("adminSettlementsOffice"))->currentText(), QStringLiteral("Dokki"));

  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminSettlementsReset")), Qt::LeftButton);
  QTRY_COMPARE(loads().size(), 5);
  // Both the search text and the office are set here, so clearing them one by one could start two
  // loads. The wait gives a surplus one time to show up.
  QTest::qWait(60);
  EXPECT_EQ(loads().size(), 5) << "a reset loads once";
  // The bare path, without a query string, proves that both filters were dropped.
  EXPECT_EQ(loads()[4].target, QByteArray("/api/admin/delivery-office-settlements"));
  EXPECT_EQ(search->text(), QString());
}

TEST_F(AdminOfficeSettlementsTest, ClosingAnOpenAccountSendsItsIdsThenReloadsAndSaysSo) {
  m_service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), FakeResponse::json(200, officeSettlementsPayload()));
  m_service.on("POST", QStringLiteral("/api/admin/delivery-office-settlements/close"), FakeResponse::json(200, Json{{"message", "OK"}}));
  auto* screen = showSettlements();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  EXPECT_TRUE(child<QPushButton>(QStringLiteral("adminSettlementsCloseOffice"))->isEnabled());
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAccountMark")), Qt::LeftButton);
  QTRY_VERIFY(officeSettlementsDialog("adminOfficeCloseOutDialog"));
  QWidget* dialog = officeSettlementsDialog("adminOfficeCloseOutDialog");
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminOfficeCloseOutTitle"))->text(), QStringLiteral("Nile Express (NLX)"));
  // A second press while the dialog is open asks nothing more.
  runDetached(screen->closeOfficeSettlement(screen->payload()->officeAccounts.front()));
  // The blanks around the note are there to be trimmed: the body below carries "week three".
  dialog->findChild<QPlainTextEdit*>(QStringLiteral("adminOfficeCloseOutNotes"))->setPlainText(QStringLiteral("  week three "));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminOfficeCloseOutConfirm")), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/delivery-office-settlements/close")).size(), 1);
  EXPECT_EQ(*m_service.requestsTo("POST", QStringLiteral("/api/admin/delivery-office-settlements/close")).first().json(),
            (Json{{"office_id", 7}, {"settlement_ids", {9003, 9004}}, {"notes", "week three"}}));
  QTRY_COMPARE(snack(), QStringLiteral("Office account marked delivered."));
  // Checked without polling: the reload must already be recorded when the message shows. The two
  // loads are the opening one and this one.
  EXPECT_EQ(loads().size(), 2) << "the list reloaded before the message";
  QTest::qWait(60);
  EXPECT_FALSE(officeSettlementsDialog("adminOfficeCloseOutDialog"));

  // Replaces the earlier answer for this route, so the next close-out is refused.
  m_service.on("POST", QStringLiteral("/api/admin/delivery-office-settlements/close"),
               FakeResponse::json(422, Json{{"message", "There are no confirmed settlements to close for this office."}}));
  // This button names no account, so the dialog offers a choice of office and the ids must come
  // from the listed rows.
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminSettlementsCloseOffice")), Qt::LeftButton);
  QTRY_VERIFY(officeSettlementsDialog("adminOfficeCloseOutDialog"));
  dialog = officeSettlementsDialog("adminOfficeCloseOutDialog");
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("adminOfficeCloseOutOffice"))->currentData().toString(), QStringLiteral("7"))
      << "without a filter the first office listed";
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminOfficeCloseOutConfirm")), Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("There are no confirmed settlements to close for this office."));
  // Only 9003 is sent, because 9004 is known from the account alone. With the notes left blank,
  // the body has no notes key at all.
  EXPECT_EQ(*m_service.requestsTo("POST", QStringLiteral("/api/admin/delivery-office-settlements/close")).last().json(),
            (Json{{"office_id", 7}, {"settlement_ids", {9003}}})) << "without an account, the office's open confirmed rows";
}

TEST_F(AdminOfficeSettlementsTest, ADialogClosedOtherThanByMarkDeliveredSendsNothingAndOnlyRealDeductionsAreListed) {
  m_service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), FakeResponse::json(200, officeSettlementsPayload()));
  auto* screen = showSettlements();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  EXPECT_FALSE(child(QStringLiteral("adminSettlementsDeductions"))) << "no settlement carries a deduction";
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAccountMark")), Qt::LeftButton);
  QTRY_VERIFY(officeSettlementsDialog("adminOfficeCloseOutDialog"));
  QTest::mouseClick(officeSettlementsDialog("adminOfficeCloseOutDialog")->findChild<QPushButton*>(QStringLiteral("adminOfficeCloseOutCancel")),
                    Qt::LeftButton);
  QTRY_VERIFY(!officeSettlementsDialog("adminOfficeCloseOutDialog"));
  QTest::qWait(60);  // the close-out hears of the answer on the next turn of the event loop
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminSettlementsCloseOffice")), Qt::LeftButton);
  QTRY_VERIFY(officeSettlementsDialog("adminOfficeCloseOutDialog"));
  // Escape rejects a QDialog, so it must count as a cancel, just like the button.
  QTest::keyClick(officeSettlementsDialog("adminOfficeCloseOutDialog"), Qt::Key_Escape);
  QTRY_VERIFY(!officeSettlementsDialog("adminOfficeCloseOutDialog"));
  QTest::qWait(60);
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/delivery-office-settlements/close")).isEmpty());
  EXPECT_EQ(loads().size(), 1) << "nothing closed, nothing reloaded";

  Json payload = officeSettlementsPayload();
  // Copied before the first row gets its deduction of 0, so the two rows share date and office but
  // differ in id, driver and amount.
  Json withDeduction = payload["settlements"][0];
  withDeduction["id"] = 9002;
  withDeduction["driver_name"] = nullptr;
  withDeduction["manual_deduction_amount"] = 30;
  withDeduction["manual_deduction_reason"] = "Cash shortage";
  payload["settlements"][0]["manual_deduction_amount"] = 0;
  payload["settlements"].push_back(withDeduction);
  // The account stays in the reply while the count drops to 0, setting the two against each other
  // for the button check at the end.
  payload["summary"]["outstanding_settlements_count"] = 0;
  m_service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), FakeResponse::json(200, payload));
  // Changing the canned answer reloads nothing by itself; picking a status triggers the load that
  // fetches it.
  child<QComboBox>(QStringLiteral("adminSettlementsStatus"))->setCurrentIndex(1);
  emit child<QComboBox>(QStringLiteral("adminSettlementsStatus"))->activated(1);
  QTRY_COMPARE(loads().size(), 2);
  // The load is counted when the request arrives, before its answer is drawn, so the card needs
  // its own wait.
  QTRY_VERIFY(child(QStringLiteral("adminSettlementsDeductions")));
  const QList<QLabel*> lines = child(QStringLiteral("adminSettlementsDeductions"))->findChildren<QLabel*>(QStringLiteral("adminSettlementsDeductionLine"));
  ASSERT_EQ(lines.size(), 1) << "a deduction of 0 gets no line";
  // U+2066 and U+2069 are invisible direction isolates around parts of the text, removed to
  // compare what is read. The null driver shows as "-" and 30 as "30.00".
  EXPECT_EQ(lines[0]->text().remove(QChar(0x2066)).remove(QChar(0x2069)),
            QStringLiteral("2026-12-15 • Nile Express • - • 30.00 • Cash shortage"));
  EXPECT_FALSE(child<QPushButton>(QStringLiteral("adminSettlementsCloseOffice"))->isEnabled())
      << "the outstanding count alone decides, whatever the accounts show";
}

TEST_F(AdminOfficeSettlementsTest, WithoutAnyOfficeNothingIsSentAndAFailedLoadShowsUnderTheFilters) {
  // An empty object still counts as a successful load: the missing lists are treated as empty.
  m_service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), FakeResponse::json(200, Json::object()));
  auto* screen = showSettlements();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  EXPECT_FALSE(child<QPushButton>(QStringLiteral("adminSettlementsCloseOffice"))->isEnabled());
  EXPECT_TRUE(child(QStringLiteral("adminSettlementsAccountsEmpty")));
  // Called directly because the button is disabled, to reach the guard inside the method itself.
  runDetached(screen->closeOfficeSettlement());
  QTRY_COMPARE(snack(), QStringLiteral("No offices available."));
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/delivery-office-settlements/close")).isEmpty());

  m_service.on("GET", QStringLiteral("/api/admin/delivery-office-settlements"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  // The second load starts from this text change and meets the 500 answer.
  child<QLineEdit>(QStringLiteral("adminSettlementsSearch"))->setText(QStringLiteral("x"));
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::failed);
  // The earlier payload is dropped on failure, so no stale rows remain behind the error.
  EXPECT_FALSE(screen->payload().has_value());
  EXPECT_TRUE(child(QStringLiteral("adminSettlementsFailed"))->isVisible());
  EXPECT_TRUE(child(QStringLiteral("adminSettlementsFilters"))->isVisible());
}

TEST_F(AdminOfficeSettlementsTest, TheDemoOfficesCloseOutStaysForTheRun) {
  test::installDemoData(m_service);
  // Replaces the fixture's client with a signed-in one before the screen takes its pointer.
  m_http = test::makeDemoSignedInClient(m_service, test::kDemoAdminEmail);
  auto* screen = showSettlements();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeSettlementsScreen::Body::shown);
  ASSERT_EQ(screen->payload()->officeAccounts.size(), 2u);
  EXPECT_EQ(screen->payload()->adminSettlements.size(), 2u);
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAccountMark")), Qt::LeftButton);
  QTRY_VERIFY(officeSettlementsDialog("adminOfficeCloseOutDialog"));
  QTest::mouseClick(officeSettlementsDialog("adminOfficeCloseOutDialog")->findChild<QPushButton*>(QStringLiteral("adminOfficeCloseOutConfirm")),
                    Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("Office account marked delivered."));
  // The reload precedes the message, so the payload is already new: accounts go from 2 to 1 and
  // administrators' settlements from 2 to 3, the new one in front.
  EXPECT_EQ(screen->payload()->officeAccounts.size(), 1u);
  ASSERT_EQ(screen->payload()->adminSettlements.size(), 3u);
  EXPECT_EQ(screen->payload()->adminSettlements.front().officeName, QStringLiteral("Cairo Express"));
  EXPECT_EQ(screen->payload()->adminSettlements.front().settlementCount, 2);
}

}  // namespace
}  // namespace kivo
