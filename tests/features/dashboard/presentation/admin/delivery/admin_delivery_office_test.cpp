// The administrators' page of one delivery office over the fake service: the load and its
// newest answer, the tabs with their header action and filters, the members' and stores' busy
// sets, the add member and attach store dialogs with their pickers, and the wallet dialog; all
// three stay open while their request runs, and the wallet reports the mode it sent.

#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_info_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_office_parts.h"

#include "core/network/kivo_http_client.h"
#include "features/dashboard/data/admin/admin_repository.h"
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
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// The three nulls stand for values the office never set, so the page has to cope with a member
// lacking them. The phone is built from the id, 711 giving "0100711", which keeps it different for
// each member.
Json officePageMember(int id, const char* role, const char* status, const char* name, double wallet = 0) {
  return Json{{"id", id},
              {"role", role},
              {"status", status},
              {"user", {{"name", name}, {"phone", "0100" + std::to_string(id)}}},
              {"wallet_balance", wallet},
              {"shift_start", "09:00"},
              {"shift_end", nullptr},
              {"commission_rate", nullptr},
              {"max_active_orders", nullptr}};
}

// Tests count on these numbers: two drivers of which one is pending, one staff member, two stores
// and two orders. The summary is written out by hand, so a test that changes the lists must adjust
// it too if it reads those figures. The name parameter lets a test tell one answer from another.
Json officePageDetails(const char* name = "Nile Express") {
  return Json{{"office", {{"id", "7"}, {"name", name}, {"code", "NLX"}, {"is_active", true}, {"late_deduction_per_minute", 1.5}}},
              {"members", Json::array({officePageMember(711, "driver", "active", "Islam Fawzy", 350.5),
                                       officePageMember(713, "driver", "pending", "Hany Mourad"),
                                       officePageMember(701, "manager", "active", "Mostafa Ali")})},
              {"stores", Json::array({Json{{"seller_id", 101}, {"store_name", "Nile Fresh Market"}, {"is_active", true}},
                                      Json{{"seller_id", 102}, {"store_name", "Sadat Bakery"}, {"is_active", false}}})},
              {"orders", Json::array({Json{{"order_id", 1}, {"display_id", "KV-1"}, {"status", "pending"}, {"driver", "Islam Fawzy"}},
                                      Json{{"order_id", 2}, {"display_id", "KV-2"}, {"status", "delivered"}, {"driver", "Tamer"}}})},
              {"settlements", Json::array()},
              {"charging_operations", Json::array()},
              {"summary", {{"pending_members", 1}, {"submitted_settlements", 0}, {"active_orders", 1}}}};
}

// Invisible windows are skipped, so a dialog that has closed but is not yet deleted does not count
// as open. A null result means no such dialog is showing, which the waiting checks use for both
// opening and closing.
QWidget* officePageDialog(const char* name) {
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    if ((*it)->isVisible() && (*it)->objectName() == QLatin1String(name)) return *it;
  }
  return nullptr;
}

// Looks inside whichever visible window holds the confirm button, so the caller need not know the
// dialog. Null until the question has appeared, hence the wait before each click.
QPushButton* officePageConfirmOk() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* ok = widget->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk"))) return ok;
  }
  return nullptr;
}

// A reload of the page whose failure the page shows itself.
QCoro::Task<void> officePageReloading(QPointer<AdminDeliveryOfficeInfoScreen> page) {
  // The guarded pointer is passed by value, so the coroutine owns its copy across suspension, and
  // a page already deleted ends it here.
  if (!page) co_return;
  // Whatever the reload throws stops here, so it does not escape into the detached task; tests
  // judge a failed load by the page's body instead.
  try {
    auto reloading = page->reload();
    co_await std::move(reloading);
  } catch (...) {
  }
}

// Does not wait for the reload, so a test can change the served answer or advance the clock while
// the request is still open.
void officePageReload(AdminDeliveryOfficeInfoScreen* screen) { runDetached(officePageReloading(screen)); }

// Asks for visibility because findChildren also returns hidden cards, such as those of a tab that
// is not showing.
int officePageVisibleCards(QWidget* screen) {
  int shown = 0;
  for (QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("adminOfficeMemberCard"))) shown += card->isVisible() ? 1 : 0;
  return shown;
}

// The text as read, without the marks that keep figures in order inside Arabic.
QString officePagePlain(QString text) { return text.remove(QChar(0x2066)).remove(QChar(0x2068)).remove(QChar(0x2069)); }

// Gives an empty text for a missing window or when no snack bar is showing, so it can be polled.
// The window matters: the wallet's refusal is read from its dialog, the outcome of a save from the
// page's window.
QString officePageSnack(QWidget* window) {
  KivoSnackBar* shown = window ? KivoSnackBar::current(window) : nullptr;
  return shown ? shown->findChild<QLabel*>()->text() : QString();
}

// Runs the real page and HTTP client against a fake service in the same process. The service takes
// its time from the manual clock, so an answer with a delay is held until the test advances that
// clock, and a test can inspect the page while a request is in flight.
class AdminDeliveryOfficePageTest : public ::testing::Test {
protected:
  AdminDeliveryOfficePageTest() : m_navigator(QStringLiteral("/admin/delivery-offices/7")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
  }
  // Open dialogs are rejected before the page goes, in several rounds because one may stand over
  // another, as a picker does over its dialog. Events are processed after each round and once more
  // after the window is gone, so that work queued by the closing runs while the client, service
  // and navigator still exist.
  ~AdminDeliveryOfficePageTest() override {
    for (int round = 0; round < 3; ++round) {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) dialog->reject();
      }
      QCoreApplication::processEvents();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Hands out plain pointers to the fixture's client and clock, so the screen must be gone before
  // they are. The client is read at this moment; a test wanting another one has to replace it
  // before showOffice.
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    return deps;
  }
  // The navigator is attached before the screen is created under the window. The window owns the
  // screen, so the returned pointer dies with it: a second call replaces the window and destroys
  // the earlier page. The id must stay 7 for the served addresses to match.
  AdminDeliveryOfficeInfoScreen* showOffice(const char* id = "7") {
    m_window = std::make_unique<QWidget>();
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new AdminDeliveryOfficeInfoScreen(QString::fromLatin1(id), deps(), m_window.get());
    layout->addWidget(screen);
    m_window->resize(1280, 900);
    m_window->show();
    return screen;
  }
  // Prefers a visible match but falls back to the first hidden one, so a result that is not null
  // does not prove that the widget shows. Null if no widget has the name.
  template <typename Widget = QWidget>
  Widget* child(const QString& name) const {
    const QList<Widget*> found = m_window->findChildren<Widget*>(name);
    for (Widget* widget : found) {
      if (widget->isVisible()) return widget;
    }
    return found.isEmpty() ? nullptr : found.first();
  }
  // Keeps the order of findChildren, which lets tests pick by position: the first remove button
  // belongs to Islam (711), the first driver served.
  QList<QPushButton*> visibleButtons(const QString& name) const {
    QList<QPushButton*> shown;
    for (QPushButton* button : m_window->findChildren<QPushButton*>(name)) {
      if (button->isVisible()) shown << button;
    }
    return shown;
  }
  // Takes every request other than a GET, whatever its address, in the order received. A check
  // that nothing was sent therefore also catches a write to an unexpected address.
  QList<test::RecordedRequest> writes() const {
    QList<test::RecordedRequest> sent;
    for (const test::RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << request;
    }
    return sent;
  }
  // Counts loads of the office itself: 1 after opening, 2 after one reload. Tests use it to tell
  // whether an action reloaded the page.
  int detailGets() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/delivery-offices/7")).size()); }
  // Can be called again during a test; requests that arrive afterwards get the new details.
  // Several tests swap the answer while a save is pending so that the reload brings something
  // different.
  void serveDetails(const Json& details = officePageDetails()) {
    m_service.on("GET", QStringLiteral("/api/admin/delivery-offices/7"), FakeResponse::json(200, details));
  }

  // The order of these members matters, as they are destroyed from last to first: the window goes
  // before the navigator and the client, the client before the service it talks to, and the
  // service before the clock it reads.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminDeliveryOfficePageTest, TheTabsCountTheirRowsAndTheHeaderActionFollowsTheTab) {
  serveDetails();
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  // The doubled ampersand is how Qt writes a literal one in a button's text; a single one would
  // mark a shortcut key. The figures are row counts: two stores here, two drivers and one staff
  // member below.
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminOfficeTab0"))->text(), QStringLiteral("Overview && Stores  2"));
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminOfficeTab1"))->text(), QStringLiteral("Drivers  2"));
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminOfficeTab2"))->text(), QStringLiteral("Office Staff  1"));
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminOfficeAddMember"))->text(), QStringLiteral("Add member"));
  // The figure is compared after removing the marks that isolate text direction, which are
  // invisible but would make the strings differ.
  EXPECT_EQ(officePagePlain(child(QStringLiteral("adminOfficeKpiMembers"))->findChild<QLabel*>(QStringLiteral("adminKpiValue"))->text()),
            QStringLiteral("1"));

  // The pending members' figure opens the drivers, whose add action the header then offers.
  QTest::mouseClick(child(QStringLiteral("adminOfficeKpiMembers")), Qt::LeftButton);
  QTRY_COMPARE(screen->tab(), admin::OfficeTab::drivers);
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminOfficeAddMember"))->text(), QStringLiteral("Add driver"));
  EXPECT_EQ(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).size(), 1) << "only the pending driver can be approved";

  // A search shows its result at once and asks nothing; it lives through a tab change.
  QTest::keyClicks(child<QLineEdit>(QStringLiteral("adminOfficeDriversSearch")), QStringLiteral("  HANY "));
  // The typed blanks and capitals stay in the field but do not count in the search, so "  HANY "
  // leaves the one card of Hany Mourad.
  QTRY_COMPARE(officePageVisibleCards(screen), 1);
  screen->setTab(admin::OfficeTab::orders);
  screen->setTab(admin::OfficeTab::drivers);
  EXPECT_EQ(child<QLineEdit>(QStringLiteral("adminOfficeDriversSearch"))->text(), QStringLiteral("  HANY "));
  // Still the first load: neither the search nor the tab changes asked the service again, so both
  // work on the details already held.
  EXPECT_EQ(detailGets(), 1);
  screen->setTab(admin::OfficeTab::staff);
  EXPECT_EQ(child<QPushButton>(QStringLiteral("adminOfficeAddMember"))->text(), QStringLiteral("Add member"));
}

TEST_F(AdminDeliveryOfficePageTest, TheFiguresAndGridsFollowTheWidthAndAnOrderOpensItsPage) {
  Json details = officePageDetails();
  // A third store is needed for the grid to show one row when wide and three when narrow; its
  // empty names also exercise the "-" shown in place of a name.
  details["stores"].push_back(Json{{"seller_id", 103}, {"store_name", ""}, {"seller_name", ""}, {"is_active", true}});
  details["charging_operations"] = Json::array({Json{{"driver_name", "Islam Fawzy"}, {"manager_name", " "}, {"amount", 100}, {"type", "topup"}}});
  serveDetails(details);
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  // The figures' cards share the same name for their hint label, so it has to be looked up inside
  // one card.
  const auto hint = [this](const char* card) { return child(QString::fromLatin1(card))->findChild<QLabel*>(QStringLiteral("adminKpiHint")); };
  // Counts rows by the distinct heights at which visible tiles start, measured from the screen.
  // Three tiles side by side share one value and count as 1; stacked they give 3.
  const auto tileRows = [screen] {
    QSet<int> rows;
    for (QWidget* tile : screen->findChildren<QWidget*>(QStringLiteral("adminOfficeStoreTile"))) {
      if (tile->isVisible()) rows.insert(tile->mapTo(screen, QPoint()).y());
    }
    return int(rows.size());
  };
  EXPECT_EQ(hint("adminOfficeKpiOrders")->text(), QStringLiteral("Tap to view orders"));
  EXPECT_TRUE(hint("adminOfficeKpiLate")->isVisible());
  QTRY_COMPARE(tileRows(), 1);
  // True when the edit button has moved under the name and fills the header to within 40 pixels,
  // so a header 600 wide needs a button of more than 560.
  const auto editBelowName = [this] {
    auto* header = child<admin::AdminBesideOrBelow>(QStringLiteral("adminOfficeOverviewHeader"));
    return !header->sideBeside() && child(QStringLiteral("adminOfficeEdit"))->width() > header->width() - 40;
  };
  EXPECT_FALSE(editBelowName());
  const QList<QLabel*> names = screen->findChildren<QLabel*>(QStringLiteral("adminOfficeStoreName"));
  // Relies on the tiles being created in the order of the stores, so that the last labels belong
  // to the store added above. Its id replaces the missing seller name.
  EXPECT_EQ(names.last()->text(), QStringLiteral("-")) << "a store without a name";
  EXPECT_EQ(screen->findChildren<QLabel*>(QStringLiteral("adminOfficeStoreSeller")).last()->text(), QStringLiteral("#103"));

  // The figures follow the window; the store tiles the width they have.
  m_window->resize(640, 900);
  QTRY_COMPARE(hint("adminOfficeKpiOrders")->text(), QStringLiteral("Tap to view"));
  // No wait is needed here: the hint above has already changed to its short text, so the figures
  // have taken the narrow width.
  EXPECT_FALSE(hint("adminOfficeKpiLate")->isVisible()) << "narrow, the late deduction has no subtitle";
  QTRY_COMPARE(tileRows(), 3);
  QTRY_VERIFY(editBelowName());
  screen->setTab(admin::OfficeTab::drivers);
  QTRY_COMPARE(officePageVisibleCards(screen), 2);
  const auto cardRows = [screen] {
    QSet<int> rows;
    for (QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("adminOfficeMemberCard"))) {
      if (card->isVisible()) rows.insert(card->mapTo(screen, QPoint()).y());
    }
    return int(rows.size());
  };
  // Two drivers stand in two rows at 640 and share one row again at 1280, the same measure as for
  // the store tiles.
  QTRY_COMPARE(cardRows(), 2);
  m_window->resize(1280, 900);
  QTRY_COMPARE(hint("adminOfficeKpiOrders")->text(), QStringLiteral("Tap to view orders"));
  QTRY_COMPARE(cardRows(), 1);

  // A manager name of blanks gives no choice: its dropdown stays away, the driver's shows.
  screen->setTab(admin::OfficeTab::charging);
  QTRY_VERIFY(child(QStringLiteral("adminOfficeChargingTab")));
  // Accepts a dropdown that was not created as well as one that is hidden, since child() returns
  // hidden widgets too.
  EXPECT_FALSE(child<QComboBox>(QStringLiteral("adminOfficeChargingManager")) &&
               child<QComboBox>(QStringLiteral("adminOfficeChargingManager"))->isVisible());
  ASSERT_TRUE(child<QComboBox>(QStringLiteral("adminOfficeChargingDriver")));
  // One driver name occurs in the operations, so the list holds that name and one further entry.
  EXPECT_EQ(child<QComboBox>(QStringLiteral("adminOfficeChargingDriver"))->count(), 2);

  screen->setTab(admin::OfficeTab::orders);
  QWidget* order = nullptr;
  for (QWidget* card : screen->findChildren<QWidget*>(QStringLiteral("adminOfficeOrderCard"))) {
    // Chosen by the id and not by the displayed "KV-2": the two differ, and the address pushed
    // below must contain the id.
    if (card->isVisible() && card->property("orderId").toString() == QLatin1String("2")) order = card;
  }
  ASSERT_NE(order, nullptr);
  QTest::mouseClick(order, Qt::LeftButton);
  QTRY_VERIFY(m_navigator.calls.contains(QStringLiteral("push /admin/order/2")));
  EXPECT_EQ(screen->tab(), admin::OfficeTab::orders);
}

TEST_F(AdminDeliveryOfficePageTest, OnlyTheNewestLoadShowsAndAFailedOneLeavesNoOffice) {
  // The delay keeps this answer back until the clock moves, so the older load can be made to
  // finish after the newer one.
  m_service.on("GET", QStringLiteral("/api/admin/delivery-offices/7"), FakeResponse::json(200, officePageDetails("Old")).withDelay(2s));
  auto* screen = showOffice();
  // The first request must have arrived before the answer is swapped below; otherwise it would
  // receive "New" as well and there would be no late answer to ignore.
  QTRY_COMPARE(detailGets(), 1);
  serveDetails(officePageDetails("New"));
  officePageReload(screen);
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  EXPECT_EQ(screen->details()->office.name, QStringLiteral("New"));
  m_clock.advance(2s);
  // That nothing changes cannot be waited for, so some real time passes to let the late answer
  // reach the page before the name is read again.
  QTest::qWait(60);
  EXPECT_EQ(screen->details()->office.name, QStringLiteral("New")) << "the first load answered late";

  m_service.on("GET", QStringLiteral("/api/admin/delivery-offices/7"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  officePageReload(screen);
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::failed);
  // A failed reload also drops the details shown before, so callers must check that they hold a
  // value outside the shown state.
  EXPECT_FALSE(screen->details().has_value());
  serveDetails();
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeRetry")), Qt::LeftButton);
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
}

TEST_F(AdminDeliveryOfficePageTest, TwoMembersAndTwoStoresCanBeBusyAtOnceEachPressSendingOnce) {
  serveDetails();
  // The four delayed answers hold their requests open at the same time; they are released together
  // by the one advance of the clock near the end.
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/members/713/approve"),
               FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(3s));
  m_service.on("DELETE", QStringLiteral("/api/admin/delivery-offices/7/members/711"),
               FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(3s));
  m_service.on("DELETE", QStringLiteral("/api/admin/delivery-offices/7/stores/101"),
               FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(3s));
  m_service.on("DELETE", QStringLiteral("/api/admin/delivery-offices/7/stores/102"),
               FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(3s));
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);

  for (int index = 0; index < 2; ++index) {
    QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeStoreDetach")).at(index), Qt::LeftButton);
    QTRY_VERIFY(officePageConfirmOk());
    officePageConfirmOk()->click();
    // Waiting for the request to arrive before the next turn makes the second detach start while
    // the first is still running. The second button stays at index 1 because a store being
    // detached keeps its tile.
    QTRY_COMPARE(int(writes().size()), index + 1);
  }
  EXPECT_TRUE(screen->storeDetaching(QStringLiteral("101")));
  EXPECT_TRUE(screen->storeDetaching(QStringLiteral("102")));
  for (QPushButton* detach : visibleButtons(QStringLiteral("adminOfficeStoreDetach"))) EXPECT_FALSE(detach->isEnabled());

  screen->setTab(admin::OfficeTab::drivers);
  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).at(0), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 3);
  // The two actions hit different members: approve belongs to Hany (713), the one pending driver,
  // while the first remove button is Islam's (711).
  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberRemove")).at(0), Qt::LeftButton);
  QTRY_VERIFY(officePageConfirmOk());
  officePageConfirmOk()->click();
  QTRY_COMPARE(writes().size(), 4);
  EXPECT_TRUE(screen->memberBusy(QStringLiteral("713")));
  EXPECT_TRUE(screen->memberBusy(QStringLiteral("711"))) << "the second member's press did not end the first one's busy state";
  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).at(0), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(writes().size(), 4) << "a busy member's button sends nothing more";

  m_clock.advance(3s);
  QTRY_VERIFY(!screen->memberBusy(QStringLiteral("713")) && !screen->memberBusy(QStringLiteral("711")) &&
              !screen->storeDetaching(QStringLiteral("101")) && !screen->storeDetaching(QStringLiteral("102")));
  // At least one reload must follow the initial load. The check leaves the exact number open, as
  // four actions finish at nearly the same moment.
  QTRY_VERIFY(detailGets() >= 2);
}

TEST_F(AdminDeliveryOfficePageTest, MemberActionsAskFirstReportFailuresAndTheWalletOffersEveryDriver) {
  serveDetails();
  // The refusal carries a message, and the page is expected to show that text instead of a general
  // one.
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/members/713/approve"),
               FakeResponse::json(422, Json{{"message", "The member has no delivery account."}}));
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  screen->setTab(admin::OfficeTab::drivers);
  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberRemove")).at(0), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("kivoConfirmDialog"));
  EXPECT_EQ(officePageDialog("kivoConfirmDialog")->findChild<QLabel*>(QStringLiteral("kivoConfirmMessage"))->text(),
            QStringLiteral("Remove Islam Fawzy from this delivery office?"));
  QTest::mouseClick(officePageDialog("kivoConfirmDialog")->findChild<QPushButton*>(QStringLiteral("kivoConfirmCancel")), Qt::LeftButton);
  QTRY_VERIFY(!officePageDialog("kivoConfirmDialog"));
  // Gives a request that should not exist time to arrive, since the absence of one cannot be
  // waited for.
  QTest::qWait(60);
  EXPECT_TRUE(writes().isEmpty()) << "a cancelled question sends nothing";
  EXPECT_FALSE(screen->memberBusy(QStringLiteral("711")));

  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).at(0), Qt::LeftButton);
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("The member has no delivery account."));
  QTRY_VERIFY(!screen->memberBusy(QStringLiteral("713")));
  EXPECT_EQ(detailGets(), 1) << "a failed approval reloads nothing";
  // After the refusal the member must still be pending with a usable button, so the approval can
  // be tried again.
  QTRY_COMPARE(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).size(), 1);
  EXPECT_TRUE(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).at(0)->isEnabled());

  // Without a driver chosen, the dialog offers every driver of the office, whatever the filter shows.
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeDriversPending")), Qt::LeftButton);
  QTRY_COMPARE(screen->filters().driverStatus, QStringLiteral("pending"));
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeDriversTopUp")), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("adminWalletDialog"));
  auto* drivers = officePageDialog("adminWalletDialog")->findChild<QComboBox*>(QStringLiteral("adminWalletDriver"));
  ASSERT_NE(drivers, nullptr);
  // The list shows the pending driver alone at this point, yet the dialog offers both. Islam comes
  // first and is preselected with his balance.
  ASSERT_EQ(drivers->count(), 2);
  EXPECT_EQ(officePagePlain(drivers->currentText()), QStringLiteral("Islam Fawzy (350.50 EGP)"));
  drivers->setCurrentIndex(1);
  // In Qt, setting the index from code does not emit activated, which is reserved for a user's
  // choice, so the test emits it to imitate one.
  emit drivers->activated(1);
  officePageDialog("adminWalletDialog")->findChild<QLineEdit*>(QStringLiteral("adminWalletAmount"))->setText(QStringLiteral("20"));
  // Hany's balance is 0, so 20 gives 20.00. Had the dialog kept Islam's 350.50, it would read
  // 370.50 and the check would fail.
  EXPECT_TRUE(officePagePlain(officePageDialog("adminWalletDialog")->findChild<QLabel*>(QStringLiteral("adminWalletProjected"))->text())
                  .contains(QStringLiteral("20.00 EGP")))
      << "the projection follows the driver chosen";
}

TEST_F(AdminDeliveryOfficePageTest, AddingAMemberPicksAnAccountAndSendsAllEightKeys) {
  serveDetails();
  const Json users{{"users", Json::array({Json{{"id", 4301}, {"name", "Yousef Hamed"}, {"email", "y@demo.kivo"}, {"roles", {"delivery"}}}})}};
  m_service.on("GET", QStringLiteral("/api/admin/users"), FakeResponse::json(200, users));
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/members"), FakeResponse::json(201, Json{{"message", "OK"}}));
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  screen->setTab(admin::OfficeTab::drivers);
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAddMember")), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("adminAddMemberDialog"));
  QWidget* dialog = officePageDialog("adminAddMemberDialog");
  // The role offered first comes from the tab the dialog was opened on: the drivers' tab
  // preselects "driver".
  EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("adminAddMemberRole"))->currentData().toString(), QStringLiteral("driver"));

  // Saving without an account marks the field and sends nothing. The account has to come from the
  // picker.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAddMemberSave")), Qt::LeftButton);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminAddMemberAccountError"))->text(), QStringLiteral("Choose an account from search"));
  EXPECT_TRUE(writes().isEmpty());

  // The picker searches at once on opening. With no text typed, it asks for the narrowed list:
  // delivery accounts without an office, twelve to a page.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAddMemberAccountSearch")), Qt::LeftButton);
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/users")).size(), 1);
  const test::RecordedRequest asked = m_service.requestsTo("GET", QStringLiteral("/api/admin/users")).first();
  EXPECT_EQ(asked.queryValue(QStringLiteral("role")), QStringLiteral("delivery"));
  EXPECT_EQ(asked.queryValue(QStringLiteral("unassigned_delivery_office")), QStringLiteral("true"));
  EXPECT_EQ(asked.queryValue(QStringLiteral("per_page")), QStringLiteral("12"));
  QTRY_VERIFY(officePageDialog("adminAccountPicker") &&
              officePageDialog("adminAccountPicker")->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")));
  QTest::mouseClick(officePageDialog("adminAccountPicker")->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")), Qt::LeftButton);
  QTRY_COMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("adminAddMemberAccount"))->text(), QStringLiteral("Yousef Hamed"));
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAddMemberCommission"))->setText(QStringLiteral("7.5"));
  // The dialog opens with shift times filled in. Clearing the end has to send null, while the
  // untouched start goes out as "09:00" in the body below.
  dialog->findChild<QLineEdit*>(QStringLiteral("adminAddMemberShiftEnd"))->clear();
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAddMemberSave")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  const Json body = *writes()[0].json();
  // The whole body is compared, so a missing or extra key fails. Empty fields are sent as null
  // instead of being left out, and the id and the commission go as numbers although they were held
  // as text.
  EXPECT_EQ(body, (Json{{"user_id", 4301}, {"role", "driver"}, {"status", "pending"}, {"commission_rate", 7.5},
                        {"max_active_orders", nullptr}, {"shift_start", "09:00"}, {"shift_end", nullptr}, {"notes", nullptr}}));
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("Office member added"));
  QTRY_COMPARE(detailGets(), 2);
}

TEST_F(AdminDeliveryOfficePageTest, TheNewestPickerSearchIsTheOneShownAndAStoreGoesByItsDigits) {
  serveDetails();
  const auto sellers = [](const char* id, const char* store) {
    return Json{{"sellers", Json::array({Json{{"id", id}, {"name", "Mona"}, {"email", "m@demo.kivo"}, {"storeName", store}}})}};
  };
  // The first search gets an answer delayed by two seconds, so that the second search can overtake
  // it.
  m_service.on("GET", QStringLiteral("/api/admin/sellers"), FakeResponse::json(200, sellers("S-1", "First")).withDelay(2s));
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/stores"), FakeResponse::json(201, Json{{"message", "OK"}}));
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAttachStore")), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("adminAttachStoreDialog"));
  QWidget* dialog = officePageDialog("adminAttachStoreDialog");
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreChoiceSearch")), Qt::LeftButton);
  // The first request has to be recorded before the answer is swapped, or both searches would
  // return the second seller.
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/sellers")).size(), 1);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/sellers")).first().queryValue(QStringLiteral("unassigned_delivery_office")),
            QStringLiteral("true"));
  m_service.on("GET", QStringLiteral("/api/admin/sellers"), FakeResponse::json(200, sellers("S-12-7", "Nile Fresh Market")));
  QWidget* picker = officePageDialog("adminSellerPicker");
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(picker->findChild<QPushButton*>(QStringLiteral("adminSellerPickerSearch"))->isEnabled()) << "busy while a search runs";
  // Enter starts another search all the same.
  QTest::keyClicks(picker->findChild<QLineEdit*>(QStringLiteral("adminSellerPickerQuery")), QStringLiteral("nile"));
  QTest::keyClick(picker->findChild<QLineEdit*>(QStringLiteral("adminSellerPickerQuery")), Qt::Key_Return);
  QTRY_COMPARE(m_service.requestsTo("GET", QStringLiteral("/api/admin/sellers")).size(), 2);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/sellers")).last().queryValue(QStringLiteral("search")), QStringLiteral("nile"));
  // The first answer is still held back by the clock, so a row appearing now must come from the
  // second search.
  QTRY_VERIFY(picker->findChild<QLabel*>(QStringLiteral("adminOfficePickerRowTitle")));
  m_clock.advance(2s);
  QTest::qWait(60);
  const QList<QLabel*> titles = picker->findChildren<QLabel*>(QStringLiteral("adminOfficePickerRowTitle"));
  QStringList shown;
  for (QLabel* title : titles) {
    // Hidden titles are left out, so the comparison covers what the picker shows once the late
    // first answer has been released.
    if (title->isVisible()) shown << title->text();
  }
  EXPECT_EQ(shown, QStringList{"Nile Fresh Market"}) << "the first search answered late";
  QTest::mouseClick(picker->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")), Qt::LeftButton);
  QTRY_COMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("adminAttachStoreChoice"))->text(), QStringLiteral("Nile Fresh Market (Mona)"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreSave")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  // The digits of "S-12-7" are joined and sent as the number 127, the rule that sellerSelectedId
  // is tested for.
  EXPECT_EQ(*writes()[0].json(), (Json{{"seller_id", 127}}));
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("Store attached"));
}

TEST_F(AdminDeliveryOfficePageTest, TheMemberAndStoreDialogsStayWhileTheirSaveRunsAndASuccessReloadsTheTab) {
  m_service.on("GET", QStringLiteral("/api/admin/users"),
               FakeResponse::json(200, Json{{"users", Json::array({Json{{"id", 714}, {"name", "Yousef Hamed"}, {"roles", {"delivery"}}}})}}));
  m_service.on("GET", QStringLiteral("/api/admin/sellers"),
               FakeResponse::json(200, Json{{"sellers", Json::array({Json{{"id", 106}, {"name", "Omar"}, {"storeName", "Omar Grocer"}}})}}));
  // The wildcard covers both addresses the two cases post to, members and stores, and the delay
  // keeps each save open long enough to be disturbed.
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/*"), FakeResponse::json(201, Json{{"message", "OK"}}).withDelay(2s));
  Json withMember = officePageDetails();
  withMember["members"].push_back(officePageMember(714, "driver", "pending", "Yousef Hamed"));
  Json withStore = officePageDetails();
  withStore["stores"].push_back(Json{{"seller_id", 106}, {"store_name", "Omar Grocer"}, {"seller_name", "Omar"}, {"is_active", true}});
  // The same steps run for both dialogs, with the names of their widgets taken from this table.
  // The picker's search button is not listed: its name is the choice field's name followed by
  // "Search".
  const struct {
    admin::OfficeTab tab;
    const char* open;
    const char* dialog;
    const char* choice;  // the picker field's name
    const char* picker;
    const char* save;
    Json reloaded;
    const char* done;
    const char* listed;  // the labels of the tab's list
    const char* added;
  } cases[] = {
      {admin::OfficeTab::drivers, "adminOfficeAddMember", "adminAddMemberDialog", "adminAddMemberAccount", "adminAccountPicker", "adminAddMemberSave", withMember,
       "Office member added", "adminOfficeMemberName", "Yousef Hamed"},
      {admin::OfficeTab::overview, "adminOfficeAttachStore", "adminAttachStoreDialog", "adminAttachStoreChoice", "adminSellerPicker",
       "adminAttachStoreSave", withStore, "Store attached", "adminOfficeStoreName", "Omar Grocer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog);
    // The previous case leaves its own reload answer in place, so the plain details are served
    // again. Clearing the requests as well makes the counts of one write and two loads hold for
    // each case.
    serveDetails();
    m_service.clearRequests();
    auto* screen = showOffice();
    QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
    screen->setTab(c.tab);
    QTest::mouseClick(child<QPushButton>(QString::fromLatin1(c.open)), Qt::LeftButton);
    QTRY_VERIFY(officePageDialog(c.dialog));
    QWidget* dialog = officePageDialog(c.dialog);
    const QString choice = QString::fromLatin1(c.choice);
    QTest::mouseClick(dialog->findChild<QPushButton*>(choice + QStringLiteral("Search")), Qt::LeftButton);
    QTRY_VERIFY(officePageDialog(c.picker) && officePageDialog(c.picker)->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")));
    QTest::mouseClick(officePageDialog(c.picker)->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")), Qt::LeftButton);
    QTRY_VERIFY(!dialog->findChild<QLineEdit*>(choice)->text().isEmpty());
    const QString save = QString::fromLatin1(c.save);
    QTest::mouseClick(dialog->findChild<QPushButton*>(save), Qt::LeftButton);
    QTRY_COMPARE(writes().size(), 1);
    // Swapped while the save is held back: the page was opened without the new row, so seeing it
    // later proves that the reload happened and was shown.
    serveDetails(c.reloaded);
    QTest::keyClick(dialog, Qt::Key_Escape);
    // The point near the corner lies within the dialog's widget but counts as outside its content,
    // which is how a press beside the dialog is imitated.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible()) << "neither Escape nor a press outside closes the dialog while it saves";
    QTest::mouseClick(dialog->findChild<QPushButton*>(save), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(writes().size(), 1) << "one press, one request";

    m_clock.advance(2s);
    QTRY_VERIFY(!officePageDialog(c.dialog));
    QTRY_COMPARE(officePageSnack(m_window.get()), QString::fromUtf8(c.done));
    QTRY_COMPARE(detailGets(), 2);
    // The lambda is evaluated anew on each attempt, so labels created by the reload are found and
    // none from an earlier attempt is kept.
    QTRY_VERIFY([&] {
      for (QLabel* label : m_window->findChildren<QLabel*>(QString::fromLatin1(c.listed))) {
        if (label->isVisible() && label->text() == QString::fromUtf8(c.added)) return true;
      }
      return false;
    }());
  }
}

TEST_F(AdminDeliveryOfficePageTest, AStoreWhoseIdHoldsNoDigitsIsRefusedAndNothingIsSent) {
  serveDetails();
  // "SHOP" has no digit to join, so no store id can be made from it, although the picker still
  // lists the seller.
  m_service.on("GET", QStringLiteral("/api/admin/sellers"),
               FakeResponse::json(200, Json{{"sellers", Json::array({Json{{"id", "SHOP"}, {"name", "Omar"}, {"storeName", "Omar Grocer"}}})}}));
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/stores"), FakeResponse::json(201, Json{{"message", "OK"}}));
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  // Opens the dialog and picks the one store the picker offers; the dialog is guarded, as one that
  // saved after all closes and is deleted.
  const auto attachTheOfferedStore = [&] {
    QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAttachStore")), Qt::LeftButton);
    // QTRY_VERIFY leaves the enclosing function without a value when it fails, which this lambda
    // with a result cannot do. The inner lambda gives it a void function to leave; the check for a
    // null dialog then handles the failure.
    [&] { QTRY_VERIFY(officePageDialog("adminAttachStoreDialog")); }();
    QPointer<QWidget> dialog(officePageDialog("adminAttachStoreDialog"));
    if (!dialog) return dialog;
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreChoiceSearch")), Qt::LeftButton);
    [&] {
      QTRY_VERIFY(officePageDialog("adminSellerPicker") &&
                  officePageDialog("adminSellerPicker")->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")));
      QTest::mouseClick(officePageDialog("adminSellerPicker")->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")), Qt::LeftButton);
      // The picker closes even when the choice is refused, so its closing does not show that a
      // store was taken; the callers check the field for that.
      QTRY_VERIFY(!officePageDialog("adminSellerPicker"));
    }();
    return dialog;
  };
  QPointer<QWidget> dialog = attachTheOfferedStore();
  ASSERT_TRUE(dialog);
  // Each part of the refusal is checked without stopping, so that the last, nothing sent, is read.
  EXPECT_TRUE(test::waitFor([&] { return officePageSnack(dialog) == QStringLiteral("Unexpected error"); }))
      << "the refusal is said: " << officePageSnack(dialog).toStdString();
  // The refused seller leaves the field empty, so saving must behave as if nothing had been
  // picked.
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("adminAttachStoreChoice"))->text(), QString());
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreSave")), Qt::LeftButton);
  QCoreApplication::processEvents();
  // Events have run since the press, and a dialog that had saved would be deleted by now, so the
  // pointer is checked again before use.
  if (dialog) {
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminAttachStoreChoiceError"))->text(), QStringLiteral("Choose a store from search"));
    dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreCancel"))->click();
  }
  QTRY_VERIFY(!officePageDialog("adminAttachStoreDialog"));

  // A store with an id, attached in a new dialog: only once that is answered and reported is
  // "nothing was sent before" read, as a refused choice that sent after all would be recorded first.
  m_service.on("GET", QStringLiteral("/api/admin/sellers"),
               FakeResponse::json(200, Json{{"sellers", Json::array({Json{{"id", 106}, {"name", "Omar"}, {"storeName", "Omar Grocer"}}})}}));
  // A new dialog starts without the earlier refusal, so its field fills from the seller now served
  // under id 106.
  dialog = attachTheOfferedStore();
  ASSERT_TRUE(dialog);
  QTRY_COMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("adminAttachStoreChoice"))->text(), QStringLiteral("Omar Grocer (Omar)"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreSave")), Qt::LeftButton);
  QTRY_VERIFY(!officePageDialog("adminAttachStoreDialog"));
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("Store attached"));
  ASSERT_FALSE(writes().isEmpty());
  // The front is the earliest write, so a request from the refused choice would show up here.
  // Comparing the optional itself lets a write without a readable body fail the check instead of
  // being dereferenced.
  EXPECT_EQ(writes().front().json(), std::optional<Json>(Json{{"seller_id", 106}})) << "the refused store was sent";
  EXPECT_EQ(writes().size(), 1);
}

TEST_F(AdminDeliveryOfficePageTest, AnOfficeWithoutDriversOpensNoWalletDialog) {
  Json details = officePageDetails();
  // Leaves a manager alone in the office: staff do not count as drivers, so the wallet has nobody
  // to offer and the page answers with a message.
  details["members"] = Json::array({officePageMember(701, "manager", "active", "Mostafa Ali")});
  serveDetails(details);
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  screen->setTab(admin::OfficeTab::charging);
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeChargingNew")), Qt::LeftButton);
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("No registered drivers in this office."));
  EXPECT_FALSE(officePageDialog("adminWalletDialog"));
}

TEST_F(AdminDeliveryOfficePageTest, TheWalletDialogStaysOpenWhileItSendsAndReportsTheModeItSent) {
  serveDetails();
  // Deductions go to the same address as top-ups; the action in the body tells them apart.
  m_service.on("POST", QStringLiteral("/api/admin/delivery-offices/7/members/711/topup-wallet"),
               FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(2s));
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  screen->setTab(admin::OfficeTab::drivers);
  // Opened from a member's card, the dialog is tied to that driver and shows his name, whereas the
  // general button above the list offers a choice.
  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberTopUp")).at(0), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("adminWalletDialog"));
  auto* dialog = qobject_cast<QDialog*>(officePageDialog("adminWalletDialog"));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminWalletDriverName"))->text(), QStringLiteral("Islam Fawzy"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletModeDeduct")), Qt::LeftButton);
  auto* amount = dialog->findChild<QLineEdit*>(QStringLiteral("adminWalletAmount"));
  amount->setText(QStringLiteral("30"));
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletConfirm")), Qt::LeftButton);
  // The refusal appears over the dialog, which stays open with the amount kept, so the next press
  // needs nothing but a reason.
  QTRY_COMPARE(officePageSnack(dialog), QStringLiteral("Please enter deduction reason."));
  EXPECT_TRUE(writes().isEmpty());
  // Pressing the chip supplies the missing reason. The projection is already at 350.50 - 30 =
  // 320.50.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletReason_1")), Qt::LeftButton);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminWalletProjected"))->text().contains(QStringLiteral("320.50 EGP")), true);

  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletConfirm")), Qt::LeftButton);
  QTRY_COMPARE(writes().size(), 1);
  // The one text goes out twice, as the reason and as the notes.
  EXPECT_EQ(*writes()[0].json(), (Json{{"amount", 30.0}, {"action", "deduct"}, {"reason", "Cash shortage"}, {"notes", "Cash shortage"}}));
  EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletCancel"))->isEnabled());
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog->isVisible()) << "neither Escape nor a press outside closes the dialog while it sends";
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletConfirm")), Qt::LeftButton);
  // Pressing the other mode while the request runs must not alter the outcome: the report below
  // still speaks of a deduction, the mode that was sent.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminWalletModeTopup")), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(writes().size(), 1) << "one press, one request";

  m_clock.advance(2s);
  QTRY_VERIFY(!officePageDialog("adminWalletDialog"));
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("Amount deducted successfully"));
  QTRY_COMPARE(detailGets(), 2);
}

// ---- Over the demo service ---------------------------------------------------------------------

class AdminDeliveryOfficeDemoTest : public AdminDeliveryOfficePageTest {
protected:
  // The base constructor has already started the service and made a plain client. The signed-in
  // one replaces it here, before showOffice passes the pointer to a screen.
  AdminDeliveryOfficeDemoTest() {
    test::installDemoData(m_service);
    m_http = test::makeDemoSignedInClient(m_service, test::kDemoAdminEmail);
  }
};

TEST_F(AdminDeliveryOfficeDemoTest, ApprovingThePendingDriverAndAttachingAStoreStayForTheRun) {
  auto* screen = showOffice();
  QTRY_COMPARE(screen->body(), AdminDeliveryOfficeInfoScreen::Body::shown);
  EXPECT_EQ(screen->details()->office.name, QStringLiteral("Cairo Express"));
  EXPECT_EQ(screen->details()->summary.pendingMembers, 1);
  screen->setTab(admin::OfficeTab::drivers);
  QTest::mouseClick(visibleButtons(QStringLiteral("adminOfficeMemberApprove")).at(0), Qt::LeftButton);
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("Member approved"));
  // The body is tested first because the details may be absent while the page is not in its shown
  // state; the second half then reads them without risk. The count of 0 comes from the demo
  // service, which remembers the approval.
  QTRY_VERIFY(screen->body() == AdminDeliveryOfficeInfoScreen::Body::shown && screen->details()->summary.pendingMembers == 0);

  // The store picker opens on the stores of no office; the one picked then shows in the overview.
  screen->setTab(admin::OfficeTab::overview);
  QTest::mouseClick(child<QPushButton>(QStringLiteral("adminOfficeAttachStore")), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("adminAttachStoreDialog"));
  QWidget* dialog = officePageDialog("adminAttachStoreDialog");
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreChoiceSearch")), Qt::LeftButton);
  QTRY_VERIFY(officePageDialog("adminSellerPicker") &&
              officePageDialog("adminSellerPicker")->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow")));
  auto* first = officePageDialog("adminSellerPicker")->findChild<QFrame*>(QStringLiteral("adminOfficePickerRow"));
  // The seller first offered is one without an office, read from the row's property so that the
  // check does not depend on its labels.
  EXPECT_EQ(first->property("rowTitle").toString(), QStringLiteral("Nile Fresh Market")) << "linked stores are not offered";
  QTest::mouseClick(first, Qt::LeftButton);
  QTRY_VERIFY(!dialog->findChild<QLineEdit*>(QStringLiteral("adminAttachStoreChoice"))->text().isEmpty());
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAttachStoreSave")), Qt::LeftButton);
  QTRY_COMPARE(officePageSnack(m_window.get()), QStringLiteral("Store attached"));
  // Waits for the reload that follows the attachment, again reading the details only in the shown
  // state. The new store is expected as the fifth and last.
  QTRY_VERIFY(screen->body() == AdminDeliveryOfficeInfoScreen::Body::shown && screen->details()->stores.size() == 5u);
  EXPECT_EQ(screen->details()->stores.back().storeName, QStringLiteral("Nile Fresh Market"));
  // The details alone would not prove that the overview was redrawn, so the names on the visible
  // tiles are collected and checked too.
  QStringList tiles;
  for (QLabel* name : screen->findChildren<QLabel*>(QStringLiteral("adminOfficeStoreName"))) {
    if (name->isVisible()) tiles << name->text();
  }
  EXPECT_TRUE(tiles.contains(QStringLiteral("Nile Fresh Market"))) << tiles.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace kivo
