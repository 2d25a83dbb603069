// The administrators' delivery partners over the fake service: the list with its filters and row
// actions, the fleet panel and the assignment from it, a partner's page with the wallet, and the
// review of an application; with the texts the pages decide on their own.

#include "features/dashboard/presentation/screens/admin/approvals/admin_delivery_application_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_info_screen.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_rules.h"
#include "features/dashboard/presentation/screens/admin/delivery/admin_delivery_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/widgets/kivo_snack_bar.h"
#include "features/dashboard/presentation/screens/admin/kit/admin_ui_kit.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/painted_text.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// ---- What the pages decide without drawing -----------------------------------------------------

TEST(AdminDeliveryRulesTest, MoneyAndIdTextsKeepTheirFormsInEveryLanguage) {
  // Whole pounds are shown, so 349.6 reads as 350, and the flag alone decides whether the warning
  // sign follows the amount.
  EXPECT_EQ(admin::deliveryCashCustodyText(349.6, true), QStringLiteral("350 ج.م \u26A0\uFE0F"));
  EXPECT_EQ(admin::deliveryCashCustodyText(0, false), QStringLiteral("0 ج.م"));
  // A half rounds up: 1234.5 gives 1235, where rounding to the even neighbour would give 1234. No
  // thousands separator is put in.
  EXPECT_EQ(admin::deliveryEgp(1234.5), QStringLiteral("EGP 1235"));
  EXPECT_EQ(admin::deliveryCashChipText(2350, 2000, true), QStringLiteral("EGP 2350 / 2000 \u26A0\uFE0F"));
  const struct {
    const char* id;
    const char* digits;
  } ids[] = {{"DLV-0042", "0042"}, {"A4-2", "42"}, {"DLV", ""}, {"", ""}};
  // Every digit is kept in order and the rest dropped, so "A4-2" joins up to "42" and "DLV-0042"
  // keeps its leading zeros. An id without digits gives an empty text, which the pages must check
  // before they build a path from it.
  for (const auto& row : ids) EXPECT_EQ(admin::deliveryDigitText(QString::fromLatin1(row.id)), QString::fromLatin1(row.digits)) << row.id;
  // The status is not compared as an exact word: a capital letter and a suffix still count as
  // blocked.
  EXPECT_TRUE(admin::deliveryStatusBlocked(QStringLiteral("Blocked_temp")));
  EXPECT_FALSE(admin::deliveryStatusBlocked(QStringLiteral("online")));

  AdminDeliveryOrderSummary order{QStringLiteral("1038"), QStringLiteral("Laila Samy"), 318.4, QStringLiteral("preparing"),
                                  QStringLiteral("2026-12-17 12:42")};
  // The query is trimmed first, and 318.4 is searched as the text "318". That is why " 318 "
  // matches while the exact total does not.
  EXPECT_TRUE(admin::deliveryOrderMatches(order, QStringLiteral(" 318 ")));
  EXPECT_FALSE(admin::deliveryOrderMatches(order, QStringLiteral("318.4"))) << "the total is searched without decimals";
  EXPECT_TRUE(admin::deliveryOrderMatches(order, QStringLiteral("LAILA")));
  // An empty query matches each order, so a cleared search field shows the full list again.
  EXPECT_TRUE(admin::deliveryOrderMatches(order, QString()));
}

TEST(AdminDeliveryRulesTest, TheFleetMapIsReadLeniently) {
  // An empty map still gives a full line, with each missing count read as 0.
  EXPECT_EQ(admin::fleetSummaryLine(admin::fleetSummaryOf(Json::object())),
            QStringLiteral("غرفة التوجيه والأسطول المباشر — متصل: 0 | بالمشوار: 0 | استراحة: 0 | فوق حد الكاش: 0"));
  // Each count has a different shape: 4 is read as it is, 2.9 is cut to 2, the text "1" is no
  // number and reads 0, and the missing over-limit count reads 0 too. The orders array also holds
  // a bare 3 beside its one object.
  const Json map{{"summary", {{"online_drivers", 4}, {"on_delivery_drivers", 2.9}, {"break_drivers", "1"}}},
                 {"unassigned_orders", Json::array({Json{{"id", 12.7}, {"store_name", "Nile"}, {"waiting_minutes", 5}}, Json(3)})},
                 {"drivers", Json::array({Json{{"name", "Omar"}, {"availability_status", "online"}}})}};
  EXPECT_EQ(admin::fleetSummaryOf(map), (admin::FleetSummary{4, 2, 0, 0}));
  const std::vector<Json> orders = admin::fleetObjects(map, "unassigned_orders");
  ASSERT_EQ(orders.size(), 1u) << "entries that are no objects are skipped";
  // The id 12.7 is cut to 12, and the missing city leaves a dash in the brackets instead of an
  // empty pair.
  EXPECT_EQ(admin::fleetOrderChipText(orders[0]), QStringLiteral("#12 • Nile (-) • 5د"));
  EXPECT_EQ(admin::fleetDriverEntryText(admin::fleetObjects(map, "drivers")[0]), QStringLiteral("Omar (online) - طلبات: 0"));
  // A driver without an id gives no value rather than 0, so a caller can tell it from a real
  // number.
  EXPECT_EQ(admin::fleetEntryId(admin::fleetObjects(map, "drivers")[0]), std::nullopt);
}

// ---- The partners list -------------------------------------------------------------------------

Json partnersRow(const QString& id, const char* status, double cash = 120, bool over = false) {
  // One row in the list's own key style, which mixes snake case and camel case. The defaults
  // describe a partner with 120 in cash who is under the limit, so a test names only what differs.
  return Json{{"id", id.toStdString()}, {"full_name", "Partner " + id.toStdString()}, {"phone", "0100"},
              {"region", "Giza"},       {"activeOrders", 1},                          {"status", status},
              {"cashOnHand", cash},     {"cashOverLimit", over}};
}

// Builds a fleet map with the given number of waiting orders. Ids count up from 1000 and waiting
// minutes from 3, so the order at index 1 is 1001 and has waited 4 minutes.
Json partnersFleet(int waiting, Json drivers) {
  Json orders = Json::array();
  for (int i = 0; i < waiting; ++i) {
    orders.push_back(Json{{"id", 1000 + i}, {"store_name", "Nile Bakery"}, {"city", "Giza"}, {"waiting_minutes", 3 + i}});
  }
  // The summary is fixed and does not follow the arguments: it says two drivers are online even
  // when the drivers list is empty.
  return Json{{"summary", {{"online_drivers", 2}, {"on_delivery_drivers", 1}, {"break_drivers", 0}, {"cash_over_limit_drivers", 1}}},
              {"unassigned_orders", orders},
              {"drivers", std::move(drivers)}};
}

// Dialogs are windows of their own, so they are searched among the application's top-level widgets
// and not under the page. Only a visible one counts, as a closed dialog may live on until it is
// deleted. Returns null when none is shown.
QDialog* partnersShownDialog(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == QLatin1String(name)) {
      return dialog;
    }
  }
  return nullptr;
}

// The confirmation's button, while one asks.
QPushButton* partnersConfirmOk() {
  // Hidden windows are skipped with all they hold, so the button of a dismissed confirmation is
  // not taken for one that still asks.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* ok = widget->findChild<QPushButton*>(QStringLiteral("kivoConfirmOk"))) return ok;
  }
  return nullptr;
}

// Puts one page at a time over a fake service and a clock that moves only when a test advances it.
// The service's delays and the pages share that clock, so a test can stop while an answer is under
// way, look at the page, and then let the answer arrive. Routes set here are defaults that a test
// replaces with a later call for the same path.
class AdminDeliveryPartnersTest : public ::testing::Test {
protected:
  AdminDeliveryPartnersTest() : m_navigator(QStringLiteral("/admin/delivery")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    // Two pages of partners. Page 1 holds 30 online rows. Any other page holds three: one offline
    // and over the cash limit, one blocked, and one blocked whose id has no digits. Together they
    // make the total of 33. A request without a page number is answered as page 1.
    m_service.on("GET", QStringLiteral("/api/admin/delivery"), [](const test::RecordedRequest& request) {
      const int page = request.queryValue(QStringLiteral("page")).value_or(QStringLiteral("1")).toInt();
      Json rows = Json::array();
      if (page == 1) {
        // The number is padded to four places with zeros, so 7 becomes DLV-0007.
        for (int i = 1; i <= 30; ++i) rows.push_back(partnersRow(QStringLiteral("DLV-%1").arg(i, 4, 10, QLatin1Char('0')), "online"));
      } else {
        rows = Json::array({partnersRow(QStringLiteral("DLV-0041"), "offline", 2350, true), partnersRow(QStringLiteral("DLV-0042"), "blocked"),
                            partnersRow(QStringLiteral("DLV"), "blocked")});
      }
      return FakeResponse::json(200, Json{{"delivery", rows},
                                          {"pagination", {{"current_page", page}, {"last_page", 2}, {"per_page", 30}, {"total", 33}}}});
    });
    // Nine waiting orders are one more than the panel's eight chips. The second driver has no
    // order count, so that case is present in the default map as well.
    m_service.on("GET", QStringLiteral("/api/admin/delivery/fleet-map"),
                 FakeResponse::json(200, partnersFleet(9, Json::array({Json{{"id", 41}, {"name", "Omar Fathy"}, {"availability_status", "online"},
                                                                           {"active_orders_count", 2}},
                                                                      Json{{"id", 42}, {"name", "Karim Mostafa"}, {"availability_status", "online"}}}))));
    // Partner actions answer one second late on the manual clock. They stay under way until a test
    // advances it, which gives time to check the loading dialog and the disabled buttons.
    m_service.on("POST", QStringLiteral("/api/admin/delivery/*"), FakeResponse::json(200, Json{{"message", "OK"}}).withDelay(1s));
  }
  // A test that stops at a failed assertion can leave a dialog open, and it would then be found by
  // the next test's search for visible dialogs. The page goes next, and events still queued are
  // run while the client, the service and the clock exist.
  ~AdminDeliveryPartnersTest() override {
    for (const char* name : {"adminAssignDialog", "adminLoadingDialog", "adminPartnerWalletDialog"}) {
      if (QDialog* dialog = partnersShownDialog(name)) dialog->reject();
    }
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // The pages get plain pointers to the fixture's client and clock, so a page must be gone before
  // those members are.
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    return deps;
  }
  // Puts the screen into a fresh window that owns it from then on. A window from an earlier call
  // is destroyed with its page, so pointers into that page are dead after this returns. The width
  // decides between the wide and the narrow form of a page.
  template <typename Screen>
  Screen* show(Screen* screen, int width = 1280) {
    m_window = std::make_unique<QWidget>();
    // Set on the window before the screen becomes its child, so the screen takes its language and
    // direction from the page around it.
    if (m_arabic) {
      m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      m_window->setLayoutDirection(Qt::RightToLeft);
    }
    // The navigator is attached before the screen is put in, so it is already there when the
    // screen joins the window.
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    screen->setParent(m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  // The list and the fleet map load separately, so both are awaited. Without that, a test could
  // click while one is still empty or count a first load as a reload.
  AdminDeliveryScreen* openList(int width = 1280) {
    AdminDeliveryScreen* screen = show(new AdminDeliveryScreen(deps()), width);
    EXPECT_TRUE(kivo::test::waitFor([&] { return !visible("adminDeliveryView").isEmpty() && screen->fleetMap(); }, 5000));
    return screen;
  }
  // Counts loads of the list alone. The fleet map's path begins the same way but is counted apart,
  // in fleetRequests().
  QList<test::RecordedRequest> listRequests() const { return m_service.requestsTo("GET", QStringLiteral("/api/admin/delivery")); }
  int fleetRequests() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/delivery/fleet-map")).size()); }
  // A search by name also returns hidden buttons, so these are filtered out. The tests pick a row
  // by its index in this result.
  QList<QPushButton*> visible(const char* name) const {
    QList<QPushButton*> found;
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QString::fromLatin1(name))) {
      if (button->isVisible()) found << button;
    }
    return found;
  }
  // Everything sent that is not a GET, in order, as "POST /path". Comparing the whole list with
  // one entry proves both that the request went out and that nothing else did.
  QStringList writes() const {
    QStringList sent;
    for (const test::RecordedRequest& request : m_service.requests()) {
      if (request.method != "GET") sent << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
    }
    return sent;
  }
  // The text of the message shown on the current window, or an empty text when there is none.
  QString snack() const {
    KivoSnackBar* shown = KivoSnackBar::current(m_window.get());
    return shown ? shown->findChild<QLabel*>()->text() : QString();
  }

  // Members are destroyed in reverse order, so the window goes before the navigator, the client,
  // the service and the clock that its page uses. Keep that order when adding members.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
  bool m_arabic = false;  // the next page shown is an Arabic one
};

// The path has 42 where the row says DLV-0042: partner actions send the id as a number, without
// its leading zeros. The wallet's path keeps them.
TEST_F(AdminDeliveryPartnersTest, UnblockOnPageTwoSendsInsideTheLoadingDialogAndReloadsThatPage) {
  openList();
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminPagerPage_2")), Qt::LeftButton);
  // Three rows are on this page, but only the two blocked ones offer to unblock.
  QTRY_COMPARE(visible("adminDeliveryUnblock").size(), 2);
  ASSERT_EQ(visible("adminDeliveryUnblock")[0]->property("deliveryRowId").toString(), QStringLiteral("DLV-0042"));
  // Counted once page 2 is shown, so that one more load can only be the reload after the action.
  const int loads = int(listRequests().size());

  QTest::mouseClick(visible("adminDeliveryUnblock")[0], Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/delivery/42/unblock"});
  QTRY_VERIFY(partnersShownDialog("adminLoadingDialog"));
  // The answer is still held by the clock here, so this second press meets a running action and
  // must not send another request.
  QTest::mouseClick(visible("adminDeliveryUnblock")[0], Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(writes().size(), 1) << "one press, one request";
  m_clock.advance(1s);
  QTRY_VERIFY(!partnersShownDialog("adminLoadingDialog"));
  QTRY_COMPARE(int(listRequests().size()), loads + 1);
  EXPECT_EQ(listRequests().last().queryValue(QStringLiteral("page")), QStringLiteral("2"));

  // A row whose id has no digits would unblock partner 0.
  QTRY_COMPARE(visible("adminDeliveryUnblock").size(), 2);
  QTest::mouseClick(visible("adminDeliveryUnblock")[1], Qt::LeftButton);
  // Each of the three rows has a delete button, so index 2 is the row "DLV", the same row as index
  // 1 among the unblock buttons.
  QTest::mouseClick(visible("adminDeliveryDelete")[2], Qt::LeftButton);
  QCoreApplication::processEvents();
  // The one write is still the first unblock. Both presses on the row without digits end in the
  // error message before anything is sent.
  EXPECT_EQ(writes().size(), 1);
  EXPECT_EQ(partnersShownDialog("adminLoadingDialog"), nullptr);
  EXPECT_EQ(snack(), QStringLiteral("Unexpected error"));
  m_clock.advance(3100ms);
  QTRY_VERIFY(snack().isEmpty());
}

TEST_F(AdminDeliveryPartnersTest, SearchAndStatusChipsAskTheService) {
  AdminDeliveryScreen* screen = openList();
  auto* field = m_window->findChild<QLineEdit*>(QStringLiteral("adminDeliverySearch"));
  QTest::keyClicks(field, QStringLiteral(" omar "));
  // Typing is gathered for 250 ms before the service is asked: at 249 ms there is only the load
  // from opening the page, and one millisecond more sends the search, once and trimmed.
  m_clock.advance(249ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(listRequests().size(), 1);
  m_clock.advance(1ms);
  QTRY_COMPARE(listRequests().size(), 2);
  EXPECT_EQ(listRequests().last().queryValue(QStringLiteral("search")), QStringLiteral("omar"));

  auto* chip = m_window->findChild<QPushButton*>(QStringLiteral("adminDeliveryStatus_cash_over_limit"));
  EXPECT_EQ(chip->text(), QStringLiteral("تجاوز حد الكاش ⚠️")) << "the chips read in Arabic in every language";
  QTest::mouseClick(chip, Qt::LeftButton);
  QTRY_COMPARE(listRequests().size(), 3);
  EXPECT_EQ(listRequests().last().queryValue(QStringLiteral("status")), QStringLiteral("cash_over_limit"));
  // A new filter starts again from the first page, since the old page number may not exist in the
  // filtered list.
  EXPECT_EQ(listRequests().last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
  const int counter = screen->reloadCounter();
  QTest::mouseClick(chip, Qt::LeftButton);
  // Checked straight after the click, with no waiting: the counter goes up when the reload starts,
  // not when the answer arrives.
  EXPECT_EQ(screen->reloadCounter(), counter + 1) << "the selected chip reloads too";
  QTRY_COMPARE(listRequests().size(), 4);
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminDeliveryStatus_all")), Qt::LeftButton);
  QTRY_COMPARE(listRequests().size(), 5);
  // The "all" chip leaves the parameter out of the request instead of sending the word "all".
  EXPECT_EQ(listRequests().last().queryValue(QStringLiteral("status")), std::nullopt);
}

TEST_F(AdminDeliveryPartnersTest, TheFleetPanelAssignsAWaitingOrderThenReloadsBeforeItReports) {
  AdminDeliveryScreen* screen = openList();
  EXPECT_EQ(m_window->findChild<QLabel*>(QStringLiteral("adminDeliveryFleetWaiting"))->text(),
            QStringLiteral("طلبات جاهزة بانتظار التعيين (9):"));
  ASSERT_EQ(visible("adminDeliveryFleetOrder").size(), 8) << "all nine counted, the first eight chipped";
  EXPECT_EQ(m_window->findChild<QLabel*>(QStringLiteral("adminDeliveryFleetSummary"))->text(),
            QStringLiteral("غرفة التوجيه والأسطول المباشر — متصل: 2 | بالمشوار: 1 | استراحة: 0 | فوق حد الكاش: 1"));

  // Assigning goes to the orders path, which the fixture's delayed route for partner actions does
  // not cover. This answer comes at once, so only the fleet reload is held back below.
  m_service.on("POST", QStringLiteral("/api/admin/orders/1001/assign-delivery"), FakeResponse::json(200, Json{{"message", "OK"}}));
  // The map served from now on has eight orders, no drivers and a delay. The delay opens a gap
  // between the finished assignment and the reloaded map, in which the order of the next steps can
  // be checked.
  m_service.on("GET", QStringLiteral("/api/admin/delivery/fleet-map"),
               FakeResponse::json(200, partnersFleet(8, Json::array())).withDelay(500ms));
  const int counter = screen->reloadCounter();
  // Index 1 is order 1001, as the ids count up from 1000. Using the second chip shows that the
  // order's own id is sent and not just the first one.
  QTest::mouseClick(visible("adminDeliveryFleetOrder")[1], Qt::LeftButton);
  QTRY_VERIFY(partnersShownDialog("adminAssignDialog"));
  QDialog* dialog = partnersShownDialog("adminAssignDialog");
  auto* driver = dialog->findChild<QComboBox*>(QStringLiteral("adminAssignDriver"));
  ASSERT_EQ(driver->count(), 2);
  EXPECT_EQ(driver->itemText(0), QStringLiteral("Omar Fathy (online) - طلبات: 2"));
  // The second entry is driver 42. The id goes into the body as a number, not as text.
  driver->setCurrentIndex(1);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminAssignConfirm")), Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/orders/1001/assign-delivery"});
  const std::optional<Json> body = m_service.requestsTo("POST", QStringLiteral("/api/admin/orders/1001/assign-delivery")).last().json();
  EXPECT_EQ(body->value("delivery_user_id", Json()), Json(42));
  QTRY_COMPARE(fleetRequests(), 2);
  // Runs what is already queued, so a list reload or a message that came too early would show up
  // in the two checks below.
  QCoreApplication::processEvents();
  EXPECT_EQ(screen->reloadCounter(), counter) << "the fleet reload is awaited first";
  EXPECT_TRUE(snack().isEmpty());
  m_clock.advance(500ms);
  QTRY_COMPARE(snack(), QStringLiteral("تم إسناد الطلب للمندوب بنجاح ✓"));
  EXPECT_EQ(screen->reloadCounter(), counter + 1);
  // Eight chips again, but now they are the whole list and not the first eight of nine.
  QTRY_COMPARE(visible("adminDeliveryFleetOrder").size(), 8);

  // The new map offers no driver: nothing opens.
  QTest::mouseClick(visible("adminDeliveryFleetOrder")[0], Qt::LeftButton);
  QTRY_COMPARE(snack(), QStringLiteral("لا يوجد مناديب نشطون متاحون حالياً"));
  EXPECT_EQ(partnersShownDialog("adminAssignDialog"), nullptr);
}

// The fleet panel's order chips read in their page's direction, as drawn: the truck leads at the
// reading start (the right end on an Arabic page) and "#id • store (city) • minutesد" is met from
// there in that order.
TEST_F(AdminDeliveryPartnersTest, TheFleetChipsReadFromTheirPagesStart) {
  // Each turn opens a new page, because the language and direction are set only when the window is
  // made.
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "ar" : "en");
    m_arabic = arabic;
    openList();
    const QList<QPushButton*> chips = visible("adminDeliveryFleetOrder");
    ASSERT_FALSE(chips.isEmpty());
    QPushButton* chip = chips.front();  // "#1000 • Nile Bakery (Giza) • 3د"
    // The chip is rendered onto a recording device that keeps the text runs and pictures with
    // their positions. The test can then check where things are drawn, whatever the order of the
    // characters in the string.
    test::PaintedTextRecorder drawn(chip->size());
    {
      QPainter painter(&drawn);
      chip->render(&painter);
    }
    ASSERT_EQ(drawn.pictures().size(), 1u) << "the truck";
    const QRectF truck = drawn.pictures().front();
    // Where each part of the text starts on the chip, by its drawn run.
    const auto at = [&drawn](const QString& part) -> std::optional<double> {
      // Takes the first run that holds the part. Searching for "3" finds the minutes, as neither
      // the order number, the store nor the city contains that digit.
      for (const test::PaintedTextRecorder::Run& run : drawn.runs()) {
        if (run.text.contains(part)) return run.at.x();
      }
      return std::nullopt;
    };
    std::vector<double> places;
    for (const QString& part : {QStringLiteral("#1000"), QStringLiteral("Nile Bakery"), QStringLiteral("Giza"), QStringLiteral("3")}) {
      const std::optional<double> x = at(part);
      ASSERT_TRUE(x.has_value()) << part.toStdString() << " is not drawn";
      places.push_back(*x);
    }
    // The truck beyond where any run of the text begins, on the reading start's side.
    double firstStart = chip->width();
    double lastStart = 0;
    // Finds the leftmost and rightmost start among all the runs. The initial values are the
    // opposite edges of the chip, so the first run replaces them.
    for (const test::PaintedTextRecorder::Run& run : drawn.runs()) {
      firstStart = std::min(firstStart, run.at.x());
      lastStart = std::max(lastStart, run.at.x());
    }
    if (arabic) {
      // On an Arabic page the truck must begin to the right of every run's start; on an English
      // page it must end before the first one.
      EXPECT_GT(truck.left(), lastStart) << "the truck stands left of the text";
      // Walking the places backwards and finding them ascending means they descend in reading
      // order: the order number is furthest right and the minutes furthest left.
      EXPECT_TRUE(std::is_sorted(places.rbegin(), places.rend())) << "not read from the right: " << test::seenFromLeft(chip).toStdString();
    } else {
      EXPECT_LE(truck.right(), firstStart) << "the truck stands right of the text";
      EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "not read from the left: " << test::seenFromLeft(chip).toStdString();
    }
  }
}

TEST_F(AdminDeliveryPartnersTest, TheNewestStartedFleetLoadIsTheOneShown) {
  AdminDeliveryScreen* screen = openList();
  // The first refresh gets three orders after two seconds, the second gets five at once. The
  // answers therefore arrive in the opposite order to the requests.
  m_service.on("GET", QStringLiteral("/api/admin/delivery/fleet-map"), FakeResponse::json(200, partnersFleet(3, Json::array())).withDelay(2s));
  QTest::mouseClick(m_window->findChild<QToolButton*>(QStringLiteral("adminDeliveryFleetRefresh")), Qt::LeftButton);
  // The route is replaced only after the first refresh has reached the service. Otherwise that
  // refresh could be given the quick answer and nothing would arrive late.
  QTRY_COMPARE(fleetRequests(), 2);
  m_service.on("GET", QStringLiteral("/api/admin/delivery/fleet-map"), FakeResponse::json(200, partnersFleet(5, Json::array())));
  QTest::mouseClick(m_window->findChild<QToolButton*>(QStringLiteral("adminDeliveryFleetRefresh")), Qt::LeftButton);
  QTRY_COMPARE(admin::fleetObjects(*screen->fleetMap(), "unassigned_orders").size(), 5u);
  m_clock.advance(2s);
  // Gives the late answer real time to travel to the page. There is no condition to wait for,
  // since the right outcome is that nothing changes.
  QTest::qWait(50);
  EXPECT_EQ(admin::fleetObjects(*screen->fleetMap(), "unassigned_orders").size(), 5u) << "the older answer came late";

  m_service.on("GET", QStringLiteral("/api/admin/delivery/fleet-map"), FakeResponse::json(500, Json{{"message", "down"}}));
  QTest::mouseClick(m_window->findChild<QToolButton*>(QStringLiteral("adminDeliveryFleetRefresh")), Qt::LeftButton);
  // Waits for the end of the load, so the checks below see the state after the failure and not the
  // one before the answer.
  QTRY_VERIFY(!screen->fleetLoading());
  EXPECT_EQ(admin::fleetObjects(*screen->fleetMap(), "unassigned_orders").size(), 5u) << "a failure keeps the map shown";
  EXPECT_TRUE(snack().isEmpty());
}

// ---- A partner's page --------------------------------------------------------------------------

Json partnerDetailJson(const char* id) {
  // A partner over the cash limit with two orders. The order totals differ in their whole part, so
  // a search for 132 finds just the first one.
  return Json{{"delivery", {{"id", id}, {"name", "Omar Fathy"}, {"phone", "01011112222"}, {"status", "active"},
                            {"wallet", 420.4}, {"cashOnHand", 2350}, {"maxCashLimit", 2000}, {"cashOverLimit", true},
                            {"availabilityStatus", "online"}}},
              {"orders", Json::array({Json{{"id", "1039"}, {"customer", "Youssef Kamal"}, {"total", 132.25}, {"status", "confirmed"},
                                           {"date", "2026-12-17 12:45"}},
                                      Json{{"id", "1008"}, {"customer", "Mona Hassan"}, {"total", 150.0}, {"status", "delivered"},
                                           {"date", "2026-12-17 08:00"}}})}};
}

TEST_F(AdminDeliveryPartnersTest, TheWalletGoesToTheDigitsOfThePartnersId) {
  // The wallet belongs to the user's path and keeps the digits as they stand, 0042 and not 42.
  m_service.on("GET", QStringLiteral("/api/admin/delivery/DLV-0042"), FakeResponse::json(200, partnerDetailJson("DLV-0042")));
  m_service.on("POST", QStringLiteral("/api/admin/users/0042/wallet/adjust"), FakeResponse::json(200, Json{{"message", "OK"}}));
  auto* screen = show(new AdminDeliveryInfoScreen(QStringLiteral("DLV-0042"), deps()));
  QTRY_COMPARE(screen->body(), AdminDeliveryInfoScreen::Body::shown);
  const struct {
    const char* amount;
    bool sends;
  } amounts[] = {{"0", false}, {"-5", false}, {"abc", false}, {"25.5", true}};
  for (const auto& row : amounts) {
    SCOPED_TRACE(row.amount);
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminPartnerTopup")), Qt::LeftButton);
    QTRY_VERIFY(partnersShownDialog("adminPartnerWalletDialog"));
    QDialog* dialog = partnersShownDialog("adminPartnerWalletDialog");
    // The second direction is the debit, as the body checked at the end confirms.
    dialog->findChild<QComboBox*>(QStringLiteral("adminPartnerWalletDirection"))->setCurrentIndex(1);
    dialog->findChild<QLineEdit*>(QStringLiteral("adminPartnerWalletAmount"))->setText(QString::fromLatin1(row.amount));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("adminPartnerWalletSubmit")), Qt::LeftButton);
    // The dialog closes for a refused amount too. Zero, a negative number and a text that is no
    // number differ from 25.5 only in that nothing is sent.
    QTRY_VERIFY(!partnersShownDialog("adminPartnerWalletDialog"));
    if (row.sends) {
      // Exactly one write over the whole loop, because the three earlier rows must have left none.
      QTRY_COMPARE(writes().size(), 1);
    } else {
      QCoreApplication::processEvents();
      EXPECT_TRUE(writes().isEmpty());
    }
  }
  // A debit says so too.
  QTRY_COMPARE(snack(), QStringLiteral("Wallet topped up."));
  const std::optional<Json> sent = m_service.requestsTo("POST", QStringLiteral("/api/admin/users/0042/wallet/adjust")).last().json();
  EXPECT_EQ(sent->value("amount", Json()), Json(25.5));
  EXPECT_EQ(sent->value("direction", Json()), Json("debit"));
  // The first request opened the page, the second reloads the partner after the change so that the
  // new balance can be shown.
  QTRY_COMPARE(int(m_service.requestsTo("GET", QStringLiteral("/api/admin/delivery/DLV-0042")).size()), 2);
}

TEST_F(AdminDeliveryPartnersTest, APartnerWithoutDigitsGetsNoWalletDialogAndNarrowPagesShowCards) {
  m_service.on("GET", QStringLiteral("/api/admin/delivery/DLV"), FakeResponse::json(200, partnerDetailJson("DLV")));
  // At a width of 700 the orders are drawn as cards, and the table is not made at all.
  auto* screen = show(new AdminDeliveryInfoScreen(QStringLiteral("DLV"), deps()), 700);
  QTRY_COMPARE(screen->body(), AdminDeliveryInfoScreen::Body::shown);
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("adminPartnerTopup")), Qt::LeftButton);
  QCoreApplication::processEvents();
  // The id is checked when the button is pressed, before the dialog opens, so nobody fills in an
  // amount that could not be sent.
  EXPECT_EQ(partnersShownDialog("adminPartnerWalletDialog"), nullptr);
  EXPECT_EQ(snack(), QStringLiteral("Unexpected error"));
  EXPECT_TRUE(writes().isEmpty());

  EXPECT_EQ(m_window->findChild<QWidget*>(QStringLiteral("adminPartnerOrdersTable")), nullptr);
  EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("adminPartnerOrderCard")).size(), 2);
  // The total 132.25 is searched as "132", so only the first order stays once the 250 ms wait has
  // passed.
  QTest::keyClicks(m_window->findChild<QLineEdit*>(QStringLiteral("adminPartnerSearch")), QStringLiteral("132"));
  m_clock.advance(250ms);
  QTRY_COMPARE(m_window->findChildren<QWidget*>(QStringLiteral("adminPartnerOrderCard")).size(), 1);
  QStringList chips;
  for (auto* chip : m_window->findChildren<admin::InfoChip*>(QStringLiteral("adminPartnerChip"))) chips << chip->shownValue();
  EXPECT_TRUE(chips.contains(QStringLiteral("EGP 2350 / 2000 \u26A0\uFE0F"))) << chips.join(QLatin1Char('|')).toStdString();
}

// ---- An application ----------------------------------------------------------------------------

TEST_F(AdminDeliveryPartnersTest, ApproveAndRejectAreBusyWhileEitherRunsAndANamelessIdSendsNothing) {
  m_service.on("GET", QStringLiteral("/api/admin/delivery/DLV-401"), FakeResponse::json(200, partnerDetailJson("DLV-401")));
  m_navigator.current = QStringLiteral("/admin/pending/delivery/DLV-401");
  auto* screen = show(new AdminDeliveryApplicationScreen(QStringLiteral("DLV-401"), deps()));
  QTRY_COMPARE(screen->body(), AdminDeliveryApplicationScreen::Body::shown);
  auto* approve = m_window->findChild<QPushButton*>(QStringLiteral("approveBtn"));
  auto* reject = m_window->findChild<QPushButton*>(QStringLiteral("rejectBtn"));
  QTest::mouseClick(approve, Qt::LeftButton);
  QTRY_VERIFY(partnersConfirmOk());
  QTest::mouseClick(partnersConfirmOk(), Qt::LeftButton);
  QTRY_COMPARE(writes(), QStringList{"POST /api/admin/delivery/401/approve"});
  // The approval's answer waits for the clock, so the decision is still running here. Both buttons
  // are off, which keeps a rejection from crossing an approval on its way.
  EXPECT_FALSE(approve->isEnabled());
  EXPECT_FALSE(reject->isEnabled());
  m_clock.advance(1s);
  QTRY_VERIFY(!screen->deciding());
  // A finished approval makes one call to the navigator.
  QTRY_COMPARE(m_navigator.calls.size(), 1);

  // The next screen is constructed before show() would replace the window, so the old page is
  // removed by hand first.
  m_window.reset();
  m_service.on("GET", QStringLiteral("/api/admin/delivery/APP"), FakeResponse::json(200, partnerDetailJson("APP")));
  auto* nameless = show(new AdminDeliveryApplicationScreen(QStringLiteral("APP"), deps()));
  QTRY_COMPARE(nameless->body(), AdminDeliveryApplicationScreen::Body::shown);
  QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("rejectBtn")), Qt::LeftButton);
  QCoreApplication::processEvents();
  // Rejecting normally asks for confirmation too, but an id without digits is refused before the
  // question appears.
  EXPECT_EQ(partnersConfirmOk(), nullptr);
  // The single write is the earlier approval; this page adds none.
  EXPECT_EQ(writes().size(), 1);
  EXPECT_EQ(snack(), QStringLiteral("Unexpected error"));
}

}  // namespace
}  // namespace kivo
