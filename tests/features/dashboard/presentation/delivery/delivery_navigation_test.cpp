/*
 * Tests how the delivery screens build map and phone links and hand them to the platform, with no
 * real app being started. A recording opener stands in for the launcher: it notes the addresses it
 * receives and answers from preset values. The tests start the coroutines as tasks, wait for them
 * or for the widgets they show, then compare the recorded addresses with the notice on the page.
 */
#include "features/dashboard/presentation/screens/delivery/delivery_navigation.h"

#include "core/widgets/kivo_bottom_sheet.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/qtry.h"
#include "support/task_outcome.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kivo::delivery {
namespace {

// A launcher that answers from a table and records what it was asked.
struct RecordingOpener {
  QStringList asked;
  QStringList opened;
  QSet<QString> accepts;
  bool canLaunchAnswer = false;
  bool canLaunchThrows = false;
  // Both lambdas hold the recorder by address, so it must stay alive and in place until the task
  // that uses the opener has ended.
  DeliveryLinkOpener opener() {
    DeliveryLinkOpener result;
    result.canLaunch = [this](QString url) -> QCoro::Task<bool> {
      asked << url;
      // The address is noted before the throw, so a question that fails still counts as asked.
      if (canLaunchThrows) throw std::runtime_error("no such scheme");
      co_return canLaunchAnswer;
    };
    result.launch = [this](QString url, UrlLaunchMode mode) -> QCoro::Task<bool> {
      EXPECT_EQ(mode, UrlLaunchMode::externalApplication);
      opened << url;
      co_return accepts.contains(url.section(QLatin1Char(':'), 0, 0));
    };
    return result;
  }
};

TEST(DeliveryNavigationLinks, WriteCoordinatesInTheirShortestFormWithAPointZeroForWholeNumbers) {
  EXPECT_EQ(geoLink(30, 31), "geo:30.0,31.0?q=30.0,31.0");
  EXPECT_EQ(googleNavigationAppLink(30.0444, 31.2357), "google.navigation:q=30.0444,31.2357&mode=d");
  EXPECT_EQ(googleDirectionsWebLink(30.0444, 31), "https://www.google.com/maps/dir/?api=1&destination=30.0444,31.0");
  // The last argument appends the travel mode; without it the link ends at the destination, the
  // form direct navigation is expected to use below.
  EXPECT_EQ(googleDirectionsWebLink(30.0444, 31, true),
            "https://www.google.com/maps/dir/?api=1&destination=30.0444,31.0&travelmode=driving");
  EXPECT_EQ(wazeAppLink(30.5, 31), "waze://?ll=30.5,31.0&navigate=yes");
  EXPECT_EQ(wazeWebLink(30.5, 31), "https://waze.com/ul?ll=30.5,31.0&navigate=yes");
  EXPECT_EQ(appleMapsWebLink(30.5, 31), "https://maps.apple.com/?q=30.5,31.0");
}

TEST(DeliveryPhoneCall, DialsTheAsciiDigitsWithTheirPlusAndTellsWhenNoAppOpens) {
  QWidget page;
  page.resize(600, 400);
  page.show();
  RecordingOpener recorder;
  // No digit is left to dial here, so the call ends with neither a launch nor a notice.
  auto call = test::startTask(callPhoneNumber(&page, QStringLiteral(" - - "), recorder.opener()));
  ASSERT_TRUE(call->wait());
  EXPECT_TRUE(recorder.opened.isEmpty());
  EXPECT_EQ(KivoSnackBar::current(&page), nullptr);

  // The table of accepted schemes is empty, so this launch is refused and the notice has to
  // appear.
  call = test::startTask(callPhoneNumber(&page, QStringLiteral("+20 100-123"), recorder.opener()));
  ASSERT_TRUE(call->wait());
  EXPECT_EQ(recorder.opened, QStringList{"tel:+20100123"});
  ASSERT_NE(KivoSnackBar::current(&page), nullptr);
  EXPECT_EQ(KivoSnackBar::current(&page)->message(), "Could not open the phone app.");
}

TEST(DeliveryNavigationMenu, NeverOpensWithoutBothCoordinates) {
  QWidget page;
  page.show();
  RecordingOpener recorder;
  // One missing coordinate is enough to end the task at once. An open sheet would keep it pending,
  // as a later test shows.
  auto menu = test::startTask(openNavigationMenu(&page, QStringLiteral("Store"), 30.0, std::nullopt, recorder.opener()));
  ASSERT_TRUE(menu->wait());
  EXPECT_EQ(page.window()->findChild<KivoBottomSheet*>(), nullptr);
}

TEST(DeliveryNavigationMenu, AChoiceTriesItsLinksInOrderAndClosesOnceOneOpens) {
  QWidget page;
  page.resize(800, 600);
  page.show();
  RecordingOpener recorder;
  recorder.accepts = {QStringLiteral("https")};
  auto menu = test::startTask(openNavigationMenu(&page, QStringLiteral("Fresh Bakery"), 30.5, 31.0, recorder.opener()));
  QPushButton* waze = nullptr;
  // The sheet appears some time after the task starts, so its button is polled for.
  QTRY_VERIFY((waze = page.window()->findChild<QPushButton*>("deliveryNavigationWaze")) != nullptr);
  EXPECT_EQ(page.window()->findChild<QLabel*>("deliveryNavigationTitle")->text(), "Open navigation to Fresh Bakery");
  waze->click();
  ASSERT_TRUE(menu->wait());
  // The refused app link comes first, then the web link, whose success closes the sheet and lets
  // the task end.
  EXPECT_EQ(recorder.opened, (QStringList{"waze://?ll=30.5,31.0&navigate=yes", "https://waze.com/ul?ll=30.5,31.0&navigate=yes"}));
}

TEST(DeliveryNavigationMenu, WhenNoLinkOpensItSaysSoAndStaysForAnotherChoice) {
  QWidget page;
  page.resize(800, 600);
  page.show();
  RecordingOpener recorder;
  auto menu = test::startTask(openNavigationMenu(&page, QStringLiteral("Home"), 30.5, 31.0, recorder.opener()));
  QPushButton* apple = nullptr;
  QTRY_VERIFY((apple = page.window()->findChild<QPushButton*>("deliveryNavigationApple")) != nullptr);
  apple->click();
  QTRY_VERIFY(KivoSnackBar::current(&page) != nullptr);
  EXPECT_EQ(KivoSnackBar::current(&page)->message(), "Could not open Maps.");
  EXPECT_FALSE(menu->done);
  // A failed choice leaves the task waiting on the sheet, so the test has to close it before it
  // can wait for the end.
  KivoBottomSheet* sheet = KivoBottomSheet::of(apple);
  ASSERT_NE(sheet, nullptr);
  sheet->reject();
  ASSERT_TRUE(menu->wait());
}

TEST(DeliveryDirectNavigation, TheWebLinkIsTriedOnlyWhenTheAppLinkCannotBeOpened) {
  QWidget page;
  page.show();
  struct Case {
    bool canLaunch;
    bool throws;
    QStringList opened;
  };
  // The answer to the question picks the link, not the result of the launch: in the first row the
  // app link is launched, answers false, and the web link is still left alone. A thrown question
  // counts as a no.
  const QList<Case> cases = {
      {true, false, {"google.navigation:q=30.5,31.0&mode=d"}},
      {false, false, {"https://www.google.com/maps/dir/?api=1&destination=30.5,31.0"}},
      {false, true, {"https://www.google.com/maps/dir/?api=1&destination=30.5,31.0"}},
  };
  for (const Case& c : cases) {
    RecordingOpener recorder;  // every launch answers false
    recorder.canLaunchAnswer = c.canLaunch;
    recorder.canLaunchThrows = c.throws;
    auto run = test::startTask(launchExternalMapNavigation(&page, 30.5, 31, recorder.opener()));
    ASSERT_TRUE(run->wait());
    EXPECT_EQ(recorder.asked, QStringList{"google.navigation:q=30.5,31.0&mode=d"});
    EXPECT_EQ(recorder.opened, c.opened);
    EXPECT_EQ(KivoSnackBar::current(&page), nullptr);  // a web link answering false shows nothing
  }
}

}  // namespace
}  // namespace kivo::delivery
