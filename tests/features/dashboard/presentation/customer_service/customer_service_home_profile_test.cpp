/*
 * Tests the customer service home page and the profile page. The home page is loaded from a
 * scripted service whose answer a test swaps between loads, taking it from failure through retry
 * to figures, activity cards and an empty refresh. Two static rules behind those cards, the icon
 * of a figure and whether a title speaks of a ticket, are also tested alone. The profile page
 * needs no service here: it asks a callback for the signed-in user, and the test changes that user
 * and shows the page again.
 */
#include "features/dashboard/presentation/screens/customer_service/customer_service_home_screen.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_profile_screen.h"

#include "core/navigation/screen_navigator.h"
#include "core/utils/detached_task.h"
#include "core/widgets/copyable_phone_text.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_labels.h"
#include "features/dashboard/presentation/screens/customer_service/customer_service_widgets.h"
#include "features/dashboard/presentation/widgets/dashboard_pages.h"
#include "support/fake_service.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;

// Keys are matched without regard to case, and both a missing key and an unknown one such as
// "money" fall back to the "info" icon. Ticket titles are recognised in English in any case, and
// in Arabic.
TEST(CustomerServiceHomeRules, StatIconsAndTicketTitles) {
  const QList<std::pair<std::optional<QString>, QString>> icons = {
      {QStringLiteral("TICKETS"), "support_agent"}, {QStringLiteral("resolved"), "check_circle"}, {QStringLiteral("Users"), "people"},
      {QStringLiteral("clock"), "schedule"},        {QStringLiteral("satisfaction"), "sentiment_satisfied"},
      {QStringLiteral("orders"), "receipt_long"},   {std::nullopt, "info"},                       {QStringLiteral("money"), "info"},
  };
  for (const auto& [key, icon] : icons) EXPECT_EQ(CustomerServiceHomeScreen::iconForStatCard(key), icon) << key.value_or("none").toStdString();
  EXPECT_TRUE(CustomerServiceHomeScreen::mentionsTicket("TICKET resolved"));
  EXPECT_TRUE(CustomerServiceHomeScreen::mentionsTicket("تذكرة جديدة"));
  EXPECT_FALSE(CustomerServiceHomeScreen::mentionsTicket("New order"));
}

// Holds the home screen in a plain host window with its own service, client and navigator. The
// constructor sets up the answer and the navigator but no screen; open() builds that, so a test
// can still change the answer first.
class CsHomeScreenTest : public ::testing::Test {
protected:
  CsHomeScreenTest() {
    EXPECT_TRUE(service.start());
    http = test::makeTestHttpClient(service);
    service.on("GET", "/api/customer-service/dashboard", [this](const test::RecordedRequest&) { return answer; });
    // Attached to the host before the screen exists, so that the routes its cards push are
    // recorded in this navigator.
    ScreenNavigator::attach(&host, &navigator);
  }
  void open() {
    CustomerServiceScreenDeps deps;
    deps.http = http.get();
    screen = new CustomerServiceHomeScreen(std::move(deps), &host);
    host.resize(1100, 900);
    host.show();
  }
  // Lists the activity cards that are not hidden. Pending events run first so that changes still
  // queued by the last load take effect, and isVisibleTo leaves out cards that are hidden
  // themselves or sit in a hidden part of the screen.
  QList<customer_service::CsTapCard*> activity() const {
    QCoreApplication::processEvents();
    QList<customer_service::CsTapCard*> cards;
    for (auto* card : screen->findChildren<customer_service::CsTapCard*>("csHomeActivityCard")) {
      if (card->isVisibleTo(screen)) cards << card;
    }
    return cards;
  }

  // Members are destroyed in reverse order, so the host, which is the screen's parent, goes before
  // the navigator and the client that the screen uses, and the service goes last.
  test::FakeService service;
  std::unique_ptr<KivoHttpClient> http;
  test::RecordingNavigator navigator{QStringLiteral("/customer-service/home")};
  QWidget host;
  CustomerServiceHomeScreen* screen = nullptr;
  // The first load is meant to fail, so a test that wants figures at once has to replace this
  // before open().
  FakeResponse answer = FakeResponse::json(500, Json{{"message", "Down"}});
};

// Walks one screen through its states in order: failed, loading after the retry, shown with
// content, and shown empty after a pull.
TEST_F(CsHomeScreenTest, FailureRetryFiguresBadgesAndLinks) {
  open();
  QTRY_VERIFY(screen->loadState() == CustomerServiceHomeScreen::LoadState::failed);
  // Each activity row has its own gap: a subtitle of blanks, no link at all, and a link of blanks.
  // The titles give a resolved ticket, a new ticket in Arabic and something that is no ticket.
  answer = FakeResponse::json(
      200, Json{{"stat_cards", Json::array({Json{{"label", "Open tickets"}, {"value", "12"}, {"icon", "tickets"}}})},
                {"recent_activity", Json::array({Json{{"title", "Ticket #5001 resolved"}, {"subtitle", "  "}, {"time", "5m"}, {"link", "/customer-service/tickets/5001"}},
                                                 Json{{"title", "تذكرة جديدة"}, {"subtitle", "Mona"}, {"time", "1h"}},
                                                 Json{{"title", "New order"}, {"time", "2h"}, {"link", "  "}}})}});
  screen->findChild<QPushButton*>("csHomeRetry")->click();
  // Checked without waiting: the click itself has to put the screen into the loading state.
  EXPECT_EQ(screen->loadState(), CustomerServiceHomeScreen::LoadState::loading);
  QTRY_VERIFY(screen->loadState() == CustomerServiceHomeScreen::LoadState::shown);
  EXPECT_NE(screen->findChild<DashboardStatsRow*>("csHomeStats"), nullptr);
  const QList<customer_service::CsTapCard*> cards = activity();
  ASSERT_EQ(cards.size(), 3);
  EXPECT_EQ(cards[0]->findChild<QLabel*>("csActivitySubtitle"), nullptr);
  auto* resolved = cards[0]->findChild<customer_service::TicketStatusBadge*>();
  ASSERT_NE(resolved, nullptr);
  EXPECT_EQ(resolved->text(), QStringLiteral("Resolved"));
  EXPECT_TRUE(resolved->isCompact());
  EXPECT_EQ(cards[1]->findChild<customer_service::TicketStatusBadge*>()->text(), QStringLiteral("Open"));
  EXPECT_EQ(cards[2]->findChild<customer_service::TicketStatusBadge*>(), nullptr);
  // The card with the blank link is clicked first, while the list of pushed routes is still empty,
  // so a push by it could not be missed.
  QTest::mouseClick(cards[2], Qt::LeftButton);
  EXPECT_TRUE(navigator.pushed.isEmpty());
  QTest::mouseClick(cards[0], Qt::LeftButton);
  EXPECT_EQ(navigator.pushed, QStringList{"/customer-service/tickets/5001"});

  answer = FakeResponse::json(200, Json{{"stat_cards", Json::array()}, {"recent_activity", Json::array()}});
  runDetached(screen->refreshForPull());
  EXPECT_EQ(screen->loadState(), CustomerServiceHomeScreen::LoadState::loading);  // the figures go while it loads
  QTRY_VERIFY(screen->loadState() == CustomerServiceHomeScreen::LoadState::shown);
  // Polled on its own, because the old figures may still be found as children for a moment after
  // the state has changed.
  QTRY_VERIFY(screen->findChild<DashboardStatsRow*>("csHomeStats") == nullptr);
  EXPECT_NE(screen->findChild<QWidget*>("csHomeNoActivity"), nullptr);
}

// The page asks for the user when it is shown: it starts signed out, and finds the account after
// the user is set and the window is hidden and shown again.
TEST(CustomerServiceProfile, TheSignedInUsersAccountOrTheSignedOutState) {
  std::optional<AppUser> user;
  CustomerServiceScreenDeps deps;
  // Captures the variable by reference, so the assignment below is what the page reads next. The
  // variable is declared before the host and therefore outlives the screen.
  deps.currentUser = [&user] { return user; };
  QWidget host;
  auto* screen = new CustomerServiceProfileScreen(deps, &host);
  host.show();
  EXPECT_NE(screen->findChild<QWidget*>("csProfileSignedOut"), nullptr);
  user = AppUser{};
  user->fullName = QStringLiteral("Nour Adel");
  // A phone number stands in the e-mail field on purpose; the page has to recognise it and show it
  // as a copyable number.
  user->email = QStringLiteral("01001234567");
  user->roles = {QStringLiteral("customer_service"), QStringLiteral("admin")};
  host.hide();
  host.show();
  QTRY_VERIFY(screen->findChild<QWidget*>("csProfileAccount") != nullptr);
  QStringList values;
  bool phone = false;
  for (QLabel* value : screen->findChild<QWidget*>("csProfileAccount")->findChildren<QLabel*>("adminKeyValueValue")) {
    values << value->text();
    phone = phone || qobject_cast<CopyablePhoneText*>(value) != nullptr;
  }
  EXPECT_EQ(values, (QStringList{"Nour Adel", "01001234567", "customer_service, admin"}));
  EXPECT_TRUE(phone);
}

}  // namespace
}  // namespace kivo
