/*
 * Tests the delivery office's home screen against prepared dashboard replies, from the alert texts
 * to the buttons that lead elsewhere. officeHomeBody() makes a reply with a chosen number of
 * waiting orders. A test registers it, and open() builds the screen and waits until loading is
 * over, whether it succeeded or failed. Clicks are checked through a recording navigator attached
 * to the parent widget, so no other screen opens. A manual clock stands in for real time.
 */
#include "features/dashboard/presentation/screens/delivery_office/home/delivery_office_home_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/widgets/dashboard_empty_state.h"
#include "features/dashboard/presentation/widgets/dashboard_modern_parts.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo::office {
namespace {

using test::FakeResponse;

TEST(OfficeAlertText, EnglishShowsTheMessageArabicGoesByTypeThenByPhrase) {
  struct Case {
    const char* type;
    int count;
    const char* message;
    bool arabic;
    QString text;
  };
  // In English the message is shown as sent, and a blank one becomes type and count, as in
  // "paused_drivers (3)". In Arabic a known type picks the text even when the message is blank.
  // Otherwise known phrases are searched, then the trimmed message is used, then type and count.
  // Types are matched exactly, so PAUSED_DRIVERS is unknown.
  const QList<Case> cases = {
      {"pending_members", 2, "Two members wait", false, "Two members wait"},
      {"paused_drivers", 3, "  ", false, "paused_drivers (3)"},
      {"paused_drivers", 3, "  ", true, "يوجد سائقون متوقفون مؤقتاً عن استقبال طلبات جديدة حالياً."},
      // The exact type decides before the message is searched.
      {"pending_members", 1, "5 orders are waiting for driver assignment.", true, "طلبات انضمام جديدة للمكتب بانتظار المراجعة والاعتماد."},
      {"dispatch_backlog", 7, "7 orders are waiting for driver assignment.", false, "7 orders are waiting for driver assignment."},
      {"dispatch_backlog", 7, "7 orders are waiting for driver assignment.", true, "توجد طلبات بالمكتب بانتظار التسكين وإسنادها إلى سائقين."},
      // The first phrase of the fixed order wins; the search minds the letter case.
      {"other", 1, "Submitted settlements are waiting and some are paused from receiving new orders", true,
       "يوجد سائقون متوقفون مؤقتاً عن استقبال طلبات جديدة حالياً."},
      {"other", 1, " Waiting For Driver Assignment ", true, "Waiting For Driver Assignment"},
      {"other", 4, "", true, "other (4)"},
      {"PAUSED_DRIVERS", 1, "", true, "PAUSED_DRIVERS (1)"},
  };
  for (const Case& c : cases) {
    DeliveryOfficeAlert alert;
    alert.type = QString::fromLatin1(c.type);
    alert.count = c.count;
    alert.message = QString::fromLatin1(c.message);
    EXPECT_EQ(formatOfficeAlertMessage(alert, c.arabic), c.text) << c.type << " / " << c.message;
  }
}

// The orders are numbered from 7001. The second has no display id and the third a blank seller, so
// with three or more orders the rows also show the fallbacks for both.
Json officeHomeBody(int unassigned, bool alerts) {
  Json orders = Json::array();
  for (int i = 1; i <= unassigned; ++i) {
    orders.push_back(Json{{"order_id", std::to_string(7000 + i)},
                          {"display_id", i == 2 ? "" : "ORD-" + std::to_string(7000 + i)},
                          {"seller", i == 3 ? "  " : "Fresh Bakery"},
                          {"total_amount", 100 + i}});
  }
  Json body{{"summary", {{"today_orders", 17}, {"active_orders", 12}, {"pending_members", 1}, {"live_drivers", 3}}},
            {"alerts", Json::array()},
            {"unassigned_orders", orders}};
  if (alerts) body["alerts"].push_back(Json{{"type", "paused_drivers"}, {"count", 1}, {"message", "1 driver is paused."}});
  return body;
}

class OfficeHomeTest : public ::testing::Test {
protected:
  // The navigator is attached to the host, which `open()` makes the screen's parent.
  OfficeHomeTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    ScreenNavigator::attach(&host, &navigator);
  }

  // Register the dashboard reply before calling this, since the screen loads it here. Host and
  // screen are both resized because the host has no layout to pass its size on.
  void open(int width = 1100) {
    OfficeScreenDeps deps;
    deps.http = http.get();
    deps.time = &clock;
    screen = new DeliveryOfficeDashboardHomeScreen(std::move(deps), &host);
    host.resize(width, 1400);
    screen->resize(width, 1400);
    host.show();
    // Loading also ends on a failure, so the failure test can use open() too.
    QTRY_VERIFY(!screen->isLoading());
    QTest::qWait(20);  // the layouts settle
  }

  QStringList texts(const char* name) const {
    QStringList found;
    for (QLabel* label : screen->findChildren<QLabel*>(QLatin1String(name))) {
      if (label->isVisibleTo(screen)) found << label->text();
    }
    return found;
  }

  test::ManualTimeSource clock;
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/delivery-office/home")};
  // Declared after the clock, the client and the navigator, so it is destroyed before them. It
  // takes its child, the screen, along while the things the screen points to still exist.
  QWidget host;
  DeliveryOfficeDashboardHomeScreen* screen = nullptr;
};

TEST_F(OfficeHomeTest, SevenWaitingOrdersListFiveCountSevenAndEveryAssignGoesToTheBoard) {
  service.on("GET", "/api/delivery-office/dashboard", FakeResponse::json(200, officeHomeBody(7, true)));
  open();
  // Five of the seven orders are listed. The second has no display id and shows its order id
  // behind a number sign.
  EXPECT_EQ(texts("officeHomeUnassignedNumber"),
            (QStringList{"ORD-7001", "#7002", "ORD-7003", "ORD-7004", "ORD-7005"}));
  // Index 2 is the order whose seller is blank; the row falls back to a general word.
  EXPECT_EQ(texts("officeHomeUnassignedStore").at(2), QStringLiteral("Store"));
  // The badge counts the seven waiting orders, not the five rows.
  EXPECT_EQ(texts("officeQuickBadge"), QStringList{"7"});
  EXPECT_EQ(texts("officeHomeAlertText"), QStringList{"1 driver is paused."});
  EXPECT_EQ(screen->findChild<ModernStatCard*>("officeStatToday")->valueText(), QStringLiteral("17"));

  screen->findChild<QPushButton*>("officeHomeAssignAll")->click();
  // Index 4 is the last of the five rows, so rows beyond the first are wired up as well.
  screen->findChildren<QPushButton*>("officeHomeRowAssign").at(4)->click();
  // The quick tiles are cards and not push buttons, so they get a real mouse click, at a point
  // inside the card.
  QTest::mouseClick(screen->findChild<ModernCard*>("officeQuickOrders"), Qt::LeftButton, {}, QPoint(30, 30));
  QTest::mouseClick(screen->findChild<ModernCard*>("officeQuickDeductions"), Qt::LeftButton, {}, QPoint(30, 30));
  // The recorder keeps the order of the clicks: three ways lead to the board and the fourth to the
  // deductions.
  EXPECT_EQ(navigator.calls, (QStringList{"go /delivery-office/orders", "go /delivery-office/orders", "go /delivery-office/orders",
                                          "go /delivery-office/deductions-review"}));

  // The active tile's dot belongs to the one-row arrangement only.
  auto* dot = screen->findChild<ModernStatCard*>("officeStatActive")->findChild<PulseDot*>();
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->isVisibleTo(screen));
  // At 700 pixels the tiles no longer fit the one-row arrangement. The dot is hidden, not deleted,
  // so the pointer can still be asked.
  host.resize(700, 1400);
  screen->resize(700, 1400);
  QTRY_VERIFY(!dot->isVisibleTo(screen));
}

TEST_F(OfficeHomeTest, AReplyThatIsNotAnObjectReadsAsNothingWaitingAndNoAlerts) {
  // A successful reply that holds a list instead of an object must not count as a failure. The
  // figures read 0, and the alerts and the assign button are not built at all.
  service.on("GET", "/api/delivery-office/dashboard", FakeResponse::json(200, Json::array({1, 2})));
  open();
  EXPECT_EQ(screen->findChild<ModernStatCard*>("officeStatActive")->valueText(), QStringLiteral("0"));
  EXPECT_EQ(screen->findChild<QWidget*>("officeHomeAlerts"), nullptr);
  EXPECT_EQ(texts("officeHomeAllAssignedText"), QStringList{"All orders are currently assigned to drivers."});
  EXPECT_EQ(screen->findChild<QPushButton*>("officeHomeAssignAll"), nullptr);
  EXPECT_TRUE(texts("officeQuickBadge").isEmpty());
}

TEST_F(OfficeHomeTest, AFailedLoadShowsTheServicesTextAndRetryLoadsAgain) {
  // The replies are given out in turn: the first load is refused, and the retry gets one waiting
  // order.
  service.onSequence("GET", "/api/delivery-office/dashboard",
                     {FakeResponse::json(403, Json{{"message", "This account is not a member of a delivery office."}}),
                      FakeResponse::json(200, officeHomeBody(1, false))});
  open();
  auto* failure = screen->findChild<DashboardEmptyState*>("officeHomeFailure");
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->title(), QStringLiteral("Could not load dashboard"));
  EXPECT_EQ(failure->message(), QStringLiteral("This account is not a member of a delivery office."));
  screen->findChild<QPushButton*>("officeHomeRetry")->click();
  // The failed load left no payload, so a value here can only come from the retry.
  QTRY_VERIFY(screen->payload().has_value());
  QTRY_COMPARE(texts("officeHomeUnassignedNumber"), QStringList{"ORD-7001"});
  // Two requests, the first load and the click: the screen does not repeat a failed load by
  // itself.
  EXPECT_EQ(service.requestsTo("GET", "/api/delivery-office/dashboard").size(), 2);
}

}  // namespace
}  // namespace kivo::office
