// The administration home and reports pages over the fake service, and over the demo service as
// the demo administrator.

#include "features/dashboard/presentation/screens/admin/home/admin_home_screen.h"
#include "features/dashboard/presentation/screens/admin/home/admin_reports_screen.h"

#include "core/network/kivo_http_client.h"
#include "core/utils/detached_task.h"
#include "core/widgets/responsive_columns_layout.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/isolated_text.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// Opens the administration home and reports screens against a service and checks the texts,
// navigation and layout they end up with. The fixture answers the dashboard path with figures()
// from the start; serve() changes that answer, open() builds a screen in a fresh window, and
// shown() and texts() read back what is visible. An answer has to be served before the load meant
// to receive it, whether open(), reload() or the retry button starts it. Delayed answers wait on
// the manual clock, so a test decides when they arrive.
Json figures() {
  return Json{{"orders", {{"total", 1234567}, {"today", 12}, {"pending", 3}, {"completed", 900}, {"revenue", 999.5}}},
              {"wallet", {{"totalBalance", 2500}, {"available", 2000}, {"pending", 500}, {"transactions", 40}, {"transactionsChange", -2.5}}},
              {"products", {{"total", 80}, {"active", 70}, {"inactive", 10}, {"lowStock", 4}, {"totalChange", 12.5}}},
              {"users", {{"total", 300}, {"active", 250}, {"admins", 2}, {"sellers", 20}, {"customers", 260}, {"delivery", 18}}},
              {"reporting",
               {{"orders", {{"pending", 5}, {"preparing", 4}, {"assignedToDelivery", 3}, {"completed", 1200}, {"cancelled", 7}}},
                {"payments", {{"pending", 6}, {"paid", 1100}, {"failed", 2}, {"refunded", 9}}},
                {"risks", {{"unassignedDeliveryOrders", 1}, {"lowStockProducts", 4}, {"inactiveStores", 2}}}}}};
}

// Members are destroyed in reverse order of declaration, so the clock and the service, declared
// first, outlive the client and the window. Keep m_window last when adding members.
class AdminFiguresScreens : public ::testing::Test {
protected:
  AdminFiguresScreens() : m_navigator(QStringLiteral("/admin/home")) {
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    serve(FakeResponse::json(200, figures()));
  }
  // The window goes first, so events still queued are handled while the client, service and clock
  // exist.
  ~AdminFiguresScreens() override {
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // Sets the answer for requests to come. A delayed answer already on its way keeps its own
  // content when this is called again.
  void serve(FakeResponse response) { m_service.on("GET", QStringLiteral("/api/admin/dashboard"), std::move(response)); }
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    // Reads m_user when the screen asks, so a test sets m_user before open(). By default there is
    // no user.
    deps.currentUser = [this] { return m_user; };
    deps.time = &m_clock;
    return deps;
  }
  // Returns a screen owned by the new window. Assigning m_window destroys the window of an earlier
  // call with its screen, so pointers from that call are dead afterwards.
  template <typename Screen>
  Screen* open(bool arabic = false, int width = 1280) {
    m_window = std::make_unique<QWidget>();
    // Language and direction are set before the screen exists, so it is built in Arabic instead of
    // being switched to it later.
    if (arabic) {
      m_window->setLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
      m_window->setLayoutDirection(Qt::RightToLeft);
    }
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new Screen(deps(), m_window.get());
    layout->addWidget(screen);
    m_window->resize(width, 900);
    m_window->show();
    return screen;
  }
  // Returns the first visible match or nullptr. isVisible() also needs the ancestors to be
  // visible, so a widget on a hidden panel does not count, and QTRY_VERIFY can poll until its
  // panel appears.
  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisible()) return widget;
    }
    return nullptr;
  }
  // Collects visible labels in the order of the widget tree, which the expected lists depend on.
  // Direction isolates are taken out so that plain literals match.
  QStringList texts(const char* name) const {
    QStringList found;
    for (QLabel* label : m_window->findChildren<QLabel*>(QString::fromLatin1(name))) {
      if (label->isVisible()) found << test::withoutIsolates(label->text());
    }
    return found;
  }
  QString title() const { return shown<QLabel>("dashboardPageTitle") ? shown<QLabel>("dashboardPageTitle")->text() : QString(); }
  int requests() const { return int(m_service.requestsTo("GET", QStringLiteral("/api/admin/dashboard")).size()); }

  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  std::optional<AppUser> m_user;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
};

TEST_F(AdminFiguresScreens, TheHomeRoundsItsFiguresAlikeInBothLanguages) {
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    auto* home = open<AdminHomeScreen>(arabic);
    QTRY_COMPARE(home->load(), admin::AdminDashboardFiguresScreen::Load::ready);
    // In order: orders total, revenue, pending orders, products total, active users and wallet
    // balance. The revenue of 999.5 is shown as EGP 1,000.
    EXPECT_EQ(texts("dashboardStatValue"),
              (QStringList{"1,234,567", "EGP 1,000", "3", "80", "250", "EGP 2,500"}));
    const QStringList values = texts("adminKeyValueValue");
    // The 21 values are 5 each for orders, wallet and products, and 6 for users. A shorter list
    // stops the test here, before the indexes below overrun it.
    ASSERT_EQ(values.size(), 21);
    EXPECT_EQ(values.mid(0, 5), (QStringList{"1,234,567", "12", "3", "900", "EGP 1,000"}));
    // Halves go away from zero: -2.5 becomes -3 and 12.5 becomes 13, where rounding to even would
    // give -2 and 12.
    EXPECT_EQ(values[9], "-3%");   // wallet change -2.5
    EXPECT_EQ(values[14], "13%");  // products change 12.5
    EXPECT_EQ(title(), arabic ? QStringLiteral("نظرة عامة للإدارة") : QStringLiteral("Admin Overview"));
  }
  EXPECT_EQ(requests(), 2);
}

TEST_F(AdminFiguresScreens, QuickCardsStandInOneRowOfSixOrRowsOfTwoWithTheirGaps) {
  open<AdminHomeScreen>();
  QTRY_VERIFY(shown("adminHomeQuickActions"));
  QWidget* quick = shown("adminHomeQuickActions");
  const QList<admin::AdminQuickActionCard*> cards = quick->findChildren<admin::AdminQuickActionCard*>();
  ASSERT_EQ(cards.size(), 6);
  // Gives the layout an exact width, independent of the window. The height comes from
  // heightForWidth because the number of rows changes with the width.
  const auto layOut = [&](int width) {
    quick->layout()->setGeometry(QRect(0, 0, width, quick->layout()->heightForWidth(width)));
  };
  layOut(980);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(cards[i]->y(), cards[0]->y());
  // QRect::right() is left plus width minus 1, hence the extra 1 when a gap is measured; bottom()
  // works the same way.
  EXPECT_EQ(cards[1]->x() - cards[0]->geometry().right() - 1, 12);
  layOut(979);
  // One pixel below 980 the cards go two to a row, each (979 - 12) / 2 = 483 whole pixels wide.
  EXPECT_EQ(cards[0]->width(), (979 - 12) / 2);
  EXPECT_EQ(cards[1]->x() - cards[0]->geometry().right() - 1, 12);
  EXPECT_EQ(cards[2]->y() - cards[0]->geometry().bottom() - 1, 12);
  EXPECT_EQ(cards[4]->y(), cards[2]->y() + cards[2]->height() + 12);
  layOut(559);
  // Here the gap is 10, so a card is (559 - 10) / 2 = 274 wide, still above the 250 under which it
  // turns compact.
  EXPECT_EQ(cards[0]->width(), (559 - 10) / 2);
  EXPECT_EQ(cards[1]->x() - cards[0]->geometry().right() - 1, 10);
  EXPECT_EQ(cards[2]->y() - cards[0]->geometry().bottom() - 1, 10);
  EXPECT_FALSE(cards[0]->isCompact());
  // Narrower than 250 a card stands its icon and chevron over its texts.
  layOut(480);
  // (480 - 10) / 2 = 235, which is under 250. The wider layout after it checks that a card also
  // leaves the compact form.
  EXPECT_TRUE(cards[0]->isCompact());
  layOut(979);
  EXPECT_FALSE(cards[0]->isCompact());
}

TEST_F(AdminFiguresScreens, AFailedLoadShowsFailedWithoutItsTextAndRetryShowsTheFigures) {
  serve(FakeResponse::json(500, Json{{"message", "SQLSTATE[HY000] boom"}}));
  open<AdminHomeScreen>();
  QTRY_VERIFY(shown("adminDashboardFailed"));
  EXPECT_EQ(texts("dashboard_empty_state_title"), QStringList{"Failed"});
  EXPECT_EQ(texts("dashboard_empty_state_message"), QStringList{"Could not load dashboard."});
  // The good answer has to be in place before the click that asks for it.
  serve(FakeResponse::json(200, figures()));
  shown<QPushButton>("adminDashboardRetry")->click();
  QTRY_VERIFY(shown("adminHomeFigures"));
  // Index 1 is the revenue. On a short list value(1) gives an empty string, so the check fails
  // instead of the test crashing.
  EXPECT_EQ(texts("dashboardStatValue").value(1), "EGP 1,000");
}

TEST_F(AdminFiguresScreens, TheNewestLoadWinsAndAReplyThatIsNoObjectFails) {
  serve(FakeResponse::json(200, figures()).withDelay(5s));
  auto* home = open<AdminHomeScreen>();
  // The first request must have reached the service before the answer changes, or it would get the
  // second answer and nothing would arrive late.
  QTRY_COMPARE(requests(), 1);
  Json second = figures();
  second["orders"]["revenue"] = 20;
  serve(FakeResponse::json(200, second));
  runDetached(home->reload());
  QTRY_COMPARE(home->load(), admin::AdminDashboardFiguresScreen::Load::ready);
  EXPECT_EQ(texts("dashboardStatValue").value(1), "EGP 20");
  m_clock.advance(5s);  // the first answer arrives late and is dropped
  // Nothing signals a dropped answer, so the event loop gets 50 ms of real time in which a wrong
  // update would show.
  QTest::qWait(50);
  EXPECT_EQ(texts("dashboardStatValue").value(1), "EGP 20");

  // A 200 status is not enough: a JSON array in place of an object counts as a failed load.
  serve(FakeResponse::json(200, Json::array({1, 2})));
  runDetached(home->reload());
  QTRY_VERIFY(shown("adminDashboardFailed"));
}

TEST_F(AdminFiguresScreens, TheHomeLeadsOnTopOfItselfByMouseAndKeyboard) {
  open<AdminHomeScreen>();
  QTRY_VERIFY(shown("adminHomeFigures"));
  QList<QWidget*> tiles = shown("dashboardStatsRow")->findChildren<QWidget*>("dashboardStatCard");
  QTest::mouseClick(tiles[1], Qt::LeftButton);
  QTest::mouseClick(shown("adminQuickAction_customer"), Qt::LeftButton);
  shown("adminQuickAction_rides")->setFocus();
  QTest::keyClick(shown("adminQuickAction_rides"), Qt::Key_Return);
  QTest::mouseClick(shown("adminQuickAction_governorates"), Qt::LeftButton);
  QTest::mouseClick(tiles[0], Qt::LeftButton);  // a tile without a destination
  // Four entries for five activations, because the click on tiles[0] adds none.
  EXPECT_EQ(m_navigator.calls, (QStringList{"push /admin/revenue", "push /admin/customer", "push /admin/rides", "push /admin/governorates"}));
  const QStringList titles = [&] {
    QStringList found;
    for (auto* card : m_window->findChildren<admin::AdminQuickActionCard*>()) found << card->title();
    return found;
  }();
  // The card titles are Arabic although the window was opened without the Arabic locale.
  EXPECT_EQ(titles, (QStringList{"العملاء", "الطلبات", "المتاجر", "محتوى الهوم", "المحافظات والتوسع", "خدمة المشاوير"}));
}

TEST_F(AdminFiguresScreens, AGovernorateAdministratorSeesThePageOfTheGovernorate) {
  AppUser governorateAdmin;
  governorateAdmin.roles = {QStringLiteral("governorate_admin")};
  governorateAdmin.isGovernorateAdmin = true;
  governorateAdmin.governorateName = QStringLiteral("الجيزة");
  AppUser unnamed = governorateAdmin;
  unnamed.governorateName.reset();
  AppUser platform;
  platform.roles = {QStringLiteral("super_admin")};
  AdminDashboardStats none;
  AdminDashboardStats named;
  named.governorateName = QStringLiteral(" القاهرة ");
  AdminDashboardStats blank;
  blank.governorateName = QStringLiteral("  ");
  // The heading goes by the user alone and names the governorate in Arabic even on the English
  // page. The card's value is the reply's name without its outer spaces, then the user's
  // governorate, then the count of 27; a reply name of two spaces therefore falls back. The card's
  // title turns to the governorate scope for a governorate administrator, or when the reply
  // carries a name at all: in the last case a blank name changes the title while the value stays
  // the count.
  const struct {
    const char* rule;
    AppUser user;
    AdminDashboardStats stats;
    const char* titleEn;
    const char* subtitleEn;
    const char* card;
    const char* value;
  } cases[] = {
      {"named governorate, the reply's name", governorateAdmin, named, "نظرة عامة لإدارة الجيزة", "إحصائيات ورؤى خاصة بنطاق محافظتك",
       "نطاق المحافظة", "القاهرة"},
      {"named governorate, a blank reply name", governorateAdmin, blank, "نظرة عامة لإدارة الجيزة", "إحصائيات ورؤى خاصة بنطاق محافظتك",
       "نطاق المحافظة", "الجيزة"},
      {"unnamed governorate", unnamed, none, "Admin Overview", "إحصائيات ورؤى خاصة بنطاق محافظتك", "نطاق المحافظة", "27 محافظة"},
      {"platform administrator", platform, none, "Admin Overview", "Complete statistics and insights for your platform",
       "المحافظات والتوسع", "27 محافظة"},
      {"platform administrator with a governorate reply", platform, blank, "Admin Overview",
       "Complete statistics and insights for your platform", "نطاق المحافظة", "27 محافظة"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    const admin::AdminHomeHeading english = admin::adminHomeHeading(c.user, false);
    EXPECT_EQ(english.title, QString::fromUtf8(c.titleEn));
    EXPECT_EQ(english.subtitle, QString::fromUtf8(c.subtitleEn));
    const admin::AdminGovernorateCard card = admin::adminGovernorateCard(c.user, c.stats);
    EXPECT_EQ(card.title, QString::fromUtf8(c.card));
    EXPECT_EQ(card.value, QString::fromUtf8(c.value));
  }
  EXPECT_EQ(admin::adminHomeHeading(governorateAdmin, true).title, QStringLiteral("نظرة عامة لإدارة الجيزة"));
  EXPECT_EQ(admin::adminHomeHeading(unnamed, true).title, QStringLiteral("نظرة عامة للإدارة"));
  EXPECT_EQ(admin::adminHomeHeading(platform, true).subtitle, QStringLiteral("إحصائيات ورؤى كاملة لمنصتك"));

  m_user = governorateAdmin;
  open<AdminHomeScreen>();
  QTRY_VERIFY(shown("adminHomeFigures"));
  EXPECT_EQ(title(), QStringLiteral("نظرة عامة لإدارة الجيزة"));
}

TEST_F(AdminFiguresScreens, TheReportsShowTheReportingBlockInTwoColumnsFrom820) {
  auto* reports = open<AdminReportsScreen>();
  QTRY_COMPARE(reports->load(), admin::AdminDashboardFiguresScreen::Load::ready);
  EXPECT_EQ(title(), "Reports");
  // From the reporting block: cancelled orders 7, refunded payments 9, unassigned deliveries 1 and
  // low stock products 4. Pending orders are 5 in that block and 3 in the plain orders block, so a
  // mix-up would show in the values below.
  EXPECT_EQ(texts("dashboardStatValue"), (QStringList{"7", "9", "1", "4"}));
  EXPECT_EQ(texts("adminKeyValueValue"), (QStringList{"5", "4", "3", "1,200", "7", "6", "1,100", "2", "9", "1", "4", "2"}));
  // columnsAt() answers for a given width without a resize, so both sides of the 820 limit are
  // tested in one window.
  auto* grid = static_cast<ResponsiveColumnsLayout*>(shown("adminReportsCards")->layout());
  EXPECT_EQ(grid->columnsAt(820), 2);
  EXPECT_EQ(grid->columnsAt(819), 1);
  for (const char* link : {"adminReportsLink_order", "adminReportsLink_finance", "adminReportsLink_delivery", "adminReportsLink_products"}) {
    shown<QPushButton>(QString::fromLatin1(link))->click();
  }
  EXPECT_EQ(m_navigator.calls, (QStringList{"push /admin/order", "push /admin/finance", "push /admin/delivery", "push /admin/products"}));

  // A reply without the reporting block is no failure: the missing counts read as 0, and the
  // orders total does not appear in their place.
  serve(FakeResponse::json(200, Json{{"orders", {{"total", 5}}}}));
  open<AdminReportsScreen>(true);
  QTRY_VERIFY(shown("adminReportsFigures"));
  EXPECT_EQ(title(), QStringLiteral("التقارير"));
  EXPECT_EQ(texts("dashboardStatValue"), (QStringList{"0", "0", "0", "0"}));
  EXPECT_EQ(texts("adminKeyValueValue"), QStringList(12, QStringLiteral("0")));
  QStringList links;
  for (const char* link : {"adminReportsLink_order", "adminReportsLink_finance", "adminReportsLink_delivery", "adminReportsLink_products"}) {
    links << shown<QPushButton>(QString::fromLatin1(link))->text();
  }
  EXPECT_EQ(links, (QStringList{"الطلبات", "المالية", "التوصيل", "المنتجات"}));
}

TEST_F(AdminFiguresScreens, AFailingRefreshReplacesTheReportsWithFailedAndRetryBringsThemBack) {
  auto* reports = open<AdminReportsScreen>();
  QTRY_VERIFY(shown("adminReportsFigures"));
  serve(FakeResponse::json(503, Json::object()));
  runDetached(reports->reload());
  QTRY_VERIFY(shown("adminDashboardFailed"));
  // The old figures are not kept beside the failure; their whole panel is gone from view.
  EXPECT_EQ(shown("adminReportsFigures"), nullptr);
  serve(FakeResponse::json(200, figures()));
  shown<QPushButton>("adminDashboardRetry")->click();
  QTRY_VERIFY(shown("adminReportsFigures"));
}

TEST_F(AdminFiguresScreens, TheDemoAdministratorSeesThePlatformFiguresAndReports) {
  // The figures count what the administration's lists hold; the revenue is the revenue report's.
  test::installDemoData(m_service);
  // The demo client has to replace the plain one before open(), because deps() hands its pointer
  // to the screen being built.
  m_http = test::makeDemoSignedInClient(m_service, test::kDemoAdminEmail);
  open<AdminHomeScreen>();
  QTRY_VERIFY(shown("adminHomeFigures"));
  // This sum and the counts below come from the demo data, which answers here in place of
  // figures(), so they change when that data does.
  EXPECT_EQ(texts("dashboardStatValue").value(1), "EGP 443,111");
  open<AdminReportsScreen>();
  QTRY_VERIFY(shown("adminReportsFigures"));
  EXPECT_EQ(texts("dashboardStatValue"), (QStringList{"7", "1", "14", "53"}));

  // Another signed-in user is turned away.
  m_http = test::makeDemoSignedInClient(m_service, test::kDemoSupportEmail);
  // The refusal ends in the same failed panel as a server error.
  open<AdminHomeScreen>();
  QTRY_VERIFY(shown("adminDashboardFailed"));
}

}  // namespace
}  // namespace kivo
