// The administration's rides console: the rules of its tabs, settings, captains, ratings and ride
// cards, and the console over the fake service on the manual clock (its loads, the live rides'
// poll, the route it follows, the ride and captain actions and the ratings dialog).

#include "features/dashboard/presentation/screens/admin/rides/admin_ride_dialogs.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_rules.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_screen.h"
#include "features/dashboard/presentation/screens/admin/rides/admin_rides_widgets.h"

#include "core/navigation/route.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/json_read.h"
#include "core/widgets/kivo_snack_bar.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/drawing_warnings.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/shown_texts.h"
#include "support/task_outcome.h"
#include "support/test_http_client.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;

// ---- Rules ---------------------------------------------------------------------------------------

TEST(AdminRidesRules, TheTabFollowsThePathBeforeTheQueryAndLeadsToItsOwnRoute) {
  // The tab is optional so that "no tab named" differs from tab 0. A known path segment decides
  // first: "/admin/rides/captains?tab=pricing" is 1. The query counts when the segment names no
  // tab of its own, as in "other?tab=monitor", and also for "monitor?tab=captains", which gives 1.
  struct Case {
    const char* location;
    std::optional<int> tab;
  };
  const Case cases[] = {
      {"/admin/rides/monitor?tab=captains", 1}, {"/admin/rides/captains?tab=pricing", 1}, {"/admin/rides", 0},
      {"/admin/rides?tab=invoices", 2},         {"/admin/rides/invoices", 2},             {"/admin/rides/settings", 3},
      {"/admin/rides/pricing", 3},              {"/admin/rides/other?tab=monitor", 0},    {"/admin/rides/other", std::nullopt},
      {"/admin/order", std::nullopt},           {"/admin/pending?tab=rides", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    EXPECT_EQ(admin::ridesTabForLocation(QString::fromLatin1(c.location)), c.tab);
  }
  // The location already reads as tab 1 through its query, yet the tab still leads to its own
  // path. Once the path is that route the answer is empty, which keeps the console from navigating
  // again and again. A location outside the rides section also gives no navigation.
  EXPECT_EQ(admin::ridesNavigationFor(QStringLiteral("/admin/rides/monitor?tab=captains"), 1), QStringLiteral("/admin/rides/captains"));
  EXPECT_EQ(admin::ridesNavigationFor(QStringLiteral("/admin/rides/captains"), 1), std::nullopt);
  EXPECT_EQ(admin::ridesNavigationFor(QStringLiteral("/admin/rides/captains"), 3), QStringLiteral("/admin/rides/pricing"));
  EXPECT_EQ(admin::ridesNavigationFor(QStringLiteral("/admin/order"), 0), std::nullopt);
  // A tab number out of range opens the first tab, and a tab named by the route beats the one
  // passed as an argument.
  EXPECT_EQ(admin::ridesFirstTab(7, std::nullopt), 0);
  EXPECT_EQ(admin::ridesFirstTab(2, 1), 1);
}

TEST(AdminRidesRules, SettingsComeFromTheScopedTariffAndAMalformedReplyIsRefusedWhole) {
  const RuntimeCaptainCollection collection{QStringLiteral("house@instapay"), QStringLiteral("01000000000")};
  // The two maps contradict each other on is_enabled, so the result shows which one was read.
  // Because governorate_scope is present, effective_pricing is the tariff and the service reads as
  // enabled, although the settings say false.
  const Json scoped{{"settings", {{"is_enabled", false}, {"disabled_message_en", ""}, {"enabled_cities", {"Mansoura", "Talkha"}}}},
                    {"effective_pricing", {{"is_enabled", true}, {"base_fare_inside", 18}}},
                    {"governorate_scope", {{"id", 12}}},
                    {"governorates", Json::array({Json{{"id", 12}}, 5})}};
  const admin::AdminRideServiceSettings read = admin::readAdminRideSettings(scoped, collection);
  EXPECT_TRUE(read.serviceEnabled);
  EXPECT_EQ(json::readText(read.pricingSource, "base_fare_inside"), "18");
  EXPECT_EQ(read.disabledMessageEn, "");  // an empty text is a value
  EXPECT_EQ(read.enabledCities, QStringLiteral("Mansoura، Talkha"));
  // The stray 5 among the governorates is dropped and the good entry stays. That leniency covers
  // single entries: further down, a text in place of the whole list makes the read throw.
  EXPECT_EQ(read.governorates.size(), 1);
  EXPECT_EQ(read.collectionInstapayAccount, "house@instapay");
  EXPECT_TRUE(read.allowCaptainRegistration);

  // Without a governorate scope the global settings are the tariff; "1" is not the boolean true.
  const admin::AdminRideServiceSettings global =
      admin::readAdminRideSettings(Json{{"settings", {{"is_enabled", "1"}, {"allow_captain_registration", false}}},
                                        {"effective_pricing", {{"is_enabled", true}}}},
                                   collection);
  // The missing scope makes "settings" the source, so the true in effective_pricing is ignored.
  // The text "1" reads as off, and the absent English message gets the built-in one, unlike the
  // empty message above, which was kept.
  EXPECT_FALSE(global.serviceEnabled);
  EXPECT_FALSE(global.allowCaptainRegistration);
  EXPECT_EQ(global.disabledMessageEn, "Ride service is currently unavailable. Coming soon!");

  // Each reply has one container of the wrong type: text for an object, text for a list, a number
  // for a list, an array for an object. The reader must throw rather than return a half-filled
  // result, since the screen relies on that to keep its form locked.
  for (const Json& malformed : {Json{{"settings", "x"}}, Json{{"settings", Json::object()}, {"governorates", "x"}},
                                Json{{"settings", {{"enabled_governorates", 3}}}}, Json{{"effective_pricing", Json::array()}}}) {
    SCOPED_TRACE(malformed.dump());
    EXPECT_THROW(admin::readAdminRideSettings(malformed, collection), json::JsonReadError);
  }
}

RideCaptainItem ridesTestCaptainItem(std::int64_t id, const char* status, std::int64_t blocks = 0) {
  // Builds the item directly, without the JSON reader, so the status keeps its exact spelling and
  // the fields not set here keep their defaults.
  RideCaptainItem captain;
  captain.id = id;
  captain.status = QString::fromLatin1(status);
  captain.blockCount = blocks;
  return captain;
}

TEST(AdminRidesRules, ASuspendedCaptainCountsUnderRejectedAndBlockedOnesHaveTheirOwnFilter) {
  const QList<RideCaptainItem> captains{ridesTestCaptainItem(1, "pending"), ridesTestCaptainItem(2, "approved", 2), ridesTestCaptainItem(3, "suspended"),
                                        ridesTestCaptainItem(4, "rejected"), ridesTestCaptainItem(5, "Pending")};
  // "rejected" counts three: the suspended captain, the rejected one and the one spelt "Pending",
  // because the comparison with "pending" is exact. "blocked_customers" looks at the block count
  // instead of the status, so the approved captain with 2 blocks is found there too. An unknown
  // filter matches nobody.
  const struct {
    const char* filter;
    int count;
  } filters[] = {{"all", 5}, {"pending", 1}, {"approved", 1}, {"rejected", 3}, {"blocked_customers", 1}, {"other", 0}};
  for (const auto& f : filters) EXPECT_EQ(admin::captainFilterCount(captains, QString::fromLatin1(f.filter)), f.count) << f.filter;
  EXPECT_EQ(admin::pendingCaptainCount(captains), 1);
  // The card folds a suspended captain into "Rejected", while the details dialog keeps the two
  // apart. The two label functions are not interchangeable.
  EXPECT_EQ(admin::captainCardStatusLabel(QStringLiteral("suspended"), false), "Rejected");
  EXPECT_NE(admin::captainDetailsStatusLabel(QStringLiteral("suspended"), false), "Rejected");
  EXPECT_EQ(admin::assignableCaptains(captains).size(), 1);

  // The count may come as digits in a text or as a fraction, which is cut and not rounded: 2.9
  // gives 2. A boolean gives 0, and a count of 0 gives no badge instead of a "0".
  EXPECT_EQ(admin::pendingReviewCount(Json{{"pending_review", "3"}}), 3);
  EXPECT_EQ(admin::pendingReviewCount(Json{{"pending_review", 2.9}}), 2);
  EXPECT_EQ(admin::pendingReviewCount(Json{{"pending_review", true}}), 0);
  EXPECT_EQ(admin::ridesBadgeText(0), std::nullopt);
  EXPECT_EQ(admin::ridesBadgeText(4), QStringLiteral("4"));
}

TEST(AdminRidesRules, RatingBarsStarsAndAvatars) {
  // The keys are star numbers as text and the "3" entry holds no number, so it counts as 0. With
  // four ratings, three fives fill 3/4 = 0.75 of a bar and one four fills 0.25. A total of 0 gives
  // an empty bar, which avoids a division by zero.
  const Json breakdown{{"5", 3}, {"4", 1}, {"3", "x"}};
  const std::int64_t total = 4;
  EXPECT_EQ(admin::ratingBreakdownCount(breakdown, 5), 3);
  EXPECT_EQ(admin::ratingBreakdownCount(breakdown, 3), 0);
  EXPECT_DOUBLE_EQ(admin::ratingBarFill(admin::ratingBreakdownCount(breakdown, 5), total), 0.75);
  EXPECT_DOUBLE_EQ(admin::ratingBarFill(admin::ratingBreakdownCount(breakdown, 4), total), 0.25);
  EXPECT_DOUBLE_EQ(admin::ratingBarFill(3, 0), 0.0);
  // Halves round up, so 4.5 fills five stars and 4.4 fills four. Values outside 0 to 5 are
  // clamped, and a NaN average gives none.
  const struct {
    double average;
    int stars;
  } stars[] = {{4.5, 5}, {4.4, 4}, {0, 0}, {7, 5}, {-1, 0}, {std::nan(""), 0}};
  for (const auto& s : stars) EXPECT_EQ(admin::ratingFilledStars(s.average), s.stars) << s.average;
  EXPECT_EQ(admin::ratingAvatarText(QString()), "U");
  EXPECT_EQ(admin::ratingAvatarText(QStringLiteral("سارة")), QStringLiteral("س"));
  // The family emoji is several code points held together by joiners. The avatar must take the
  // whole visible character, since cutting after the first code unit would leave a broken symbol.
  EXPECT_EQ(admin::ratingAvatarText(QStringLiteral("👨‍👩‍👧 Family")), QStringLiteral("👨‍👩‍👧"));
  // An average of 0 reads as "5.0", so the text can't tell a captain without ratings from one with
  // full marks.
  EXPECT_EQ(admin::captainRatingText(0), "5.0");
  EXPECT_EQ(admin::captainRatingText(4.66), "4.7");
}

TEST(AdminRidesRules, ARideCardsFiguresRewardsAndFleetCounters) {
  AdminRideItem ride;
  ride.estimatedFare = 40;
  ride.rewardDiscountAmount = 10;
  ride.rewardPointsRedeemed = 100;
  ride.changeAmount = 4.5;
  ride.changeAsPoints = 45;
  ride.collectedAmount = 50;
  // Until there is a final fare the estimate stands: 40, less a discount of 10, leaves 30 to pay
  // in cash. The final fare of 45.5 then replaces the estimate, and the reward line below shows
  // 45.5 - 10 = 35.5.
  EXPECT_DOUBLE_EQ(admin::rideFare(ride), 40);
  EXPECT_DOUBLE_EQ(admin::rideCashDue(ride), 30);
  ride.finalFare = 45.5;
  EXPECT_DOUBLE_EQ(admin::rideFare(ride), 45.5);
  EXPECT_EQ(admin::rideRewardLines(ride, false),
            (QStringList{"Points Discount: EGP 10.0 (100 pts) • Cash due: EGP 35.5", "Change to points: EGP 4.5 (+45 pts) • Collected: EGP 50.0"}));
  // A discount of 60 is more than the fare of 45.5. The cash due stops at 0 and does not turn
  // negative.
  ride.rewardDiscountAmount = 60;
  EXPECT_DOUBLE_EQ(admin::rideCashDue(ride), 0);
  for (const char* status : {"requested", "accepted", "arriving", "arrived", "in_progress"}) {
    ride.status = QString::fromLatin1(status);
    EXPECT_TRUE(admin::rideIsOpen(ride)) << status;
  }
  // The comparison is exact, so "Requested" with a capital is not open, and neither is an empty
  // status.
  for (const char* status : {"completed", "cancelled", "Requested", ""}) {
    ride.status = QString::fromLatin1(status);
    EXPECT_FALSE(admin::rideIsOpen(ride)) << status;
  }
  EXPECT_EQ(admin::rideNumberText(3), "3.0");
  EXPECT_EQ(admin::fleetCounterText(Json{{"summary", {{"online_captains", 7}}}}, "online_captains"), "7");
  // A summary of the wrong type gives "0", the same as a missing one, so the banner needs no check
  // of its own.
  EXPECT_EQ(admin::fleetCounterText(Json{{"summary", Json::array({1})}}, "online_captains"), "0");
  EXPECT_EQ(admin::fleetCounterText(Json::object(), "searching_rides"), "0");
}

// ---- The console over the service --------------------------------------------------------------

Json ridesTestRide(std::int64_t id, const char* status, std::optional<std::int64_t> captain = std::nullopt) {
  Json ride{{"id", id}, {"ride_code", "RD-" + std::to_string(id)}, {"status", status}, {"estimated_fare", 30},
            {"customer", {{"name", "Salma"}, {"phone", "0100"}}}, {"pickup_address", "A"}, {"dropoff_address", "B"}};
  // The captain's keys are left out altogether when no id is given. Their presence matters to the
  // card: a ride that has a captain offers no assignment.
  if (captain) {
    ride["captain_id"] = *captain;
    ride["captain"] = Json{{"id", *captain}, {"user", {{"name", "Youssef"}, {"phone", "0111"}}}};
  }
  return ride;
}

Json ridesTestReply(Json rows) {
  // Both "all" and "active" are the number of rows, whatever statuses the rows have. The list sits
  // one level deeper, under rides.data.
  return Json{{"counts", {{"all", rows.size()}, {"active", rows.size()}, {"completed", 0}, {"cancelled", 0}}}, {"rides", {{"data", rows}}}};
}

Json ridesTestCaptain(std::int64_t id, const char* status, const char* name) {
  // Other cases depend on these values: 4.5 is the score and the five filled stars of the ratings
  // dialog, and "Elantra" appears in the assignment choice.
  return Json{{"id", id}, {"status", status}, {"user", {{"full_name", name}, {"phone", "01012345678"}}}, {"rating_avg", 4.5},
              {"vehicle_type", "private_car"}, {"vehicle_name", "Elantra"}};
}

QDialog* ridesTestDialog(const QString& name) {
  // Dialogs are windows of their own, so the whole application is searched and not just the
  // console's window. The visibility check skips dialogs that are closed but not yet deleted. The
  // answer is null while none is open, so callers wait for it first.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() && dialog->objectName() == name) return dialog;
  }
  return nullptr;
}

// Runs the real screen and HTTP client against a local fake service. The clock is moved by hand
// and shared by both sides, so polls, debounces and delayed answers happen when a test advances
// it. The constructor gives each list a good default reply, and a test registers a route again to
// replace one.
class AdminRidesConsole : public ::testing::Test {
protected:
  AdminRidesConsole() : m_navigator(QStringLiteral("/admin/rides")) {
    // The service must be running before the client is made from it. This is an EXPECT because
    // gtest's ASSERT macros return from the function, which a constructor does not allow.
    EXPECT_TRUE(m_service.start());
    m_service.setTimeSource(&m_clock);
    m_http = test::makeTestHttpClient(m_service);
    m_service.on("GET", QStringLiteral("/api/admin/rides/settings"), FakeResponse::json(200, Json{{"settings", {{"is_enabled", true}}}}));
    m_service.on("GET", QStringLiteral("/api/admin/rides"), FakeResponse::json(200, ridesTestReply(Json::array({ridesTestRide(1, "requested")}))));
    // One captain in each of three states: 7 can be assigned, 8 is suspended and 9 is waiting for
    // approval. Tests pick their captain by these ids.
    m_service.on("GET", QStringLiteral("/api/admin/rides/captains"),
                 FakeResponse::json(200, Json{{"data", Json::array({ridesTestCaptain(7, "approved", "Youssef Ali"),
                                                                    ridesTestCaptain(8, "suspended", "Tamer Nabil"),
                                                                    ridesTestCaptain(9, "pending", "Sara Mostafa")})}}));
    m_service.on("GET", QStringLiteral("/api/admin/rides/fleet-map"), FakeResponse::json(200, Json{{"summary", {{"online_captains", 3}}}}));
    // The invoice has nothing but an id, so its labels come from the fallbacks. The count of 2 is
    // what the invoices segment shows as its badge, although just one row is listed.
    m_service.on("GET", QStringLiteral("/api/admin/rides/invoices"),
                 FakeResponse::json(200, Json{{"invoices", {{"data", Json::array({Json{{"id", 31}}})}}}, {"counts", {{"pending_review", 2}}}}));
    m_service.on("GET", QStringLiteral("/api/admin/rides/payouts"), FakeResponse::json(200, Json{{"payouts", {{"data", Json::array()}}}}));
  }
  ~AdminRidesConsole() override {
    // The window goes first, while the client, the service and the clock that the screen points to
    // still exist. The events handled afterwards let work left over from closing it finish inside
    // this test.
    m_window.reset();
    QCoreApplication::processEvents();
  }
  // The screen gets bare pointers to the fixture's client and clock, so both must outlive each
  // screen that is opened. Links are recorded in m_launched and do not open a browser.
  AdminScreenDeps deps() {
    AdminScreenDeps deps;
    deps.http = m_http.get();
    deps.time = &m_clock;
    deps.apiBase = m_service.apiBaseUrl();
    deps.launchUrl = [this](QString url) -> QCoro::Task<bool> {
      m_launched << url;
      co_return true;
    };
    return deps;
  }
  AdminRidesScreen* open(AdminRidesScreen::Arguments arguments = {}, bool arabic = false) {
    // Assigning a new window destroys the one before it together with its screen, so pointers from
    // an earlier open() are dead after this line. The language and the navigator are put on the
    // window before the screen is built, so it finds both from the start.
    m_window = std::make_unique<QWidget>();
    if (arabic) speak(true);
    ScreenNavigator::attach(m_window.get(), &m_navigator);
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* screen = new AdminRidesScreen(arguments, deps(), m_window.get());
    layout->addWidget(screen);
    m_window->resize(1200, 900);
    m_window->show();
    return screen;
  }
  // The window in Arabic or English, its direction first, as the application switches them.
  void speak(bool arabic) {
    m_window->setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    m_window->setLocale(arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English));
  }
  // Counts the requests since the service started, including those of screens already closed.
  // Tests therefore compare with a number taken just before the step they check.
  int gets(const char* path) const { return int(m_service.requestsTo("GET", QString::fromLatin1(path)).size()); }
  QStringList visibleRideCodes() const {
    QStringList codes;
    // Reads the cards in the window and not the screen's data. A card that exists but sits on a
    // hidden tab is left out.
    for (auto* label : m_window->findChildren<QLabel*>(QStringLiteral("adminRideCode"))) {
      if (label->isVisibleTo(m_window.get())) codes << label->text();
    }
    return codes;
  }
  template <typename T = QWidget>
  T* shown(const QString& name) const {
    for (T* widget : m_window->findChildren<T*>(name)) {
      if (widget->isVisibleTo(m_window.get())) return widget;
    }
    return nullptr;
  }
  // Waits for the visible button of that name (new cards show on the next turn of the event loop).
  void press(const char* name) {
    // A failed wait leaves this helper but not the test that called it, which is why callers wrap
    // press() in ASSERT_NO_FATAL_FAILURE. The button is looked up again for the click.
    QTRY_VERIFY(shown<QPushButton>(QString::fromLatin1(name)));
    shown<QPushButton>(QString::fromLatin1(name))->click();
  }
  QWidget* captainCard(std::int64_t id) const {
    // Cards share one object name, so the id is read from a property. A card that is filtered out
    // or on another tab gives null, which lets tests use this to check that a captain is not
    // shown.
    for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("adminCaptainCard"))) {
      if (card->property("captainId").toLongLong() == id && card->isVisibleTo(m_window.get())) return card;
    }
    return nullptr;
  }
  QString snack() const {
    // No snack bar gives an empty text, so a test can wait for the message to go away by comparing
    // with QString().
    KivoSnackBar* bar = KivoSnackBar::current(m_window.get());
    return bar ? bar->message() : QString();
  }

  // Members are destroyed in reverse order, so the window goes before the navigator, the client,
  // the service and the clock that it uses. Keep the window after those four.
  test::ManualTimeSource m_clock;
  test::FakeService m_service;
  std::unique_ptr<KivoHttpClient> m_http;
  test::RecordingNavigator m_navigator;
  std::unique_ptr<QWidget> m_window;
  QStringList m_launched;
};

TEST_F(AdminRidesConsole, AFailedSettingsReadStillLoadsEveryListAndKeepsTheFormLocked) {
  // Registering the route again replaces the fixture's good answer. This has to happen before
  // open(), because the screen starts loading on its own.
  m_service.on("GET", QStringLiteral("/api/admin/rides/settings"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  auto* screen = open();
  QTRY_VERIFY(!screen->fullLoadShown());
  QTRY_COMPARE(screen->captains().size(), 3);
  QTRY_COMPARE(screen->invoices().size(), 1);
  EXPECT_EQ(screen->rides().size(), 1);
  EXPECT_EQ(gets("/api/admin/rides/fleet-map"), 1);
  EXPECT_EQ(gets("/api/admin/rides/payouts"), 1);
  EXPECT_FALSE(screen->settingsLoaded());
  EXPECT_TRUE(screen->settingsFailure().has_value());
  // With the read refused the screen holds plain defaults. settingsLoaded() is then the one sign
  // that these are not the service's values, and saving depends on it.
  EXPECT_EQ(screen->settings(), admin::defaultAdminRideSettings({}));

  // A reply of the wrong shape is refused whole: nothing of it reaches the form.
  m_service.on("GET", QStringLiteral("/api/admin/rides/settings"),
               FakeResponse::json(200, Json{{"settings", {{"is_enabled", true}}}, {"governorates", "none"}}));
  const auto again = test::startTask(screen->load());
  ASSERT_TRUE(again->wait());
  EXPECT_FALSE(screen->settingsLoaded());
  // The reply did say is_enabled true. The service still reads as off because the bad governorates
  // field refuses the whole reply, not just that field.
  EXPECT_FALSE(screen->settings().serviceEnabled);

  // Two loads overlap and the good answer is set up between their starts. Once both have ended the
  // settings must be loaded, so the earlier load must not undo what the later one brought.
  const auto third = test::startTask(screen->load());
  m_service.on("GET", QStringLiteral("/api/admin/rides/settings"), FakeResponse::json(200, Json{{"settings", {{"is_enabled", true}}}}));
  const auto fourth = test::startTask(screen->load());
  ASSERT_TRUE(third->wait() && fourth->wait());
  EXPECT_TRUE(screen->settingsLoaded());
  EXPECT_TRUE(screen->settings().serviceEnabled);
  EXPECT_EQ(shown<admin::AdminRidesSegment>(QStringLiteral("adminRidesSegment_2"))->badge(), std::optional<QString>(QStringLiteral("2")));
}

TEST_F(AdminRidesConsole, APollAnswerForTheOldFilterNeverOverwritesTheChosenOne) {
  auto* screen = open();
  QTRY_COMPARE(visibleRideCodes(), QStringList{"#RD-1"});
  // The two filters are answered at different speeds: "cancelled" at once, anything else after
  // three seconds of the manual clock. This makes the older request finish after the newer one.
  m_service.on("GET", QStringLiteral("/api/admin/rides"), [](const test::RecordedRequest& request) {
    if (request.queryValue(QStringLiteral("status")) == u"cancelled") {
      return FakeResponse::json(200, ridesTestReply(Json::array({ridesTestRide(4, "cancelled")})));
    }
    return FakeResponse::json(200, ridesTestReply(Json::array({ridesTestRide(2, "requested"), ridesTestRide(3, "accepted", 7)}))).withDelay(3s);
  });
  const int before = gets("/api/admin/rides");
  m_clock.advance(AdminRidesScreen::kLiveRidesInterval);  // the silent poll for "active", answered late
  // Waits until the poll has reached the service before the filter changes. Otherwise the poll
  // might be sent with the new filter and there would be no late answer to test.
  QTRY_COMPARE(gets("/api/admin/rides"), before + 1);
  ASSERT_NO_FATAL_FAILURE(press("adminRideStatusChip_cancelled"));
  QTRY_COMPARE(visibleRideCodes(), QStringList{"#RD-4"});
  // Now the old answer arrives, with rides 2 and 3. Since the right result is that nothing
  // changes, there is no condition to wait for, and the short real wait gives the event loop time
  // to show a wrong update.
  m_clock.advance(3s);
  QTest::qWait(100);
  EXPECT_EQ(visibleRideCodes(), QStringList{"#RD-4"});
  EXPECT_EQ(screen->rideStatusFilter(), "cancelled");
}

TEST_F(AdminRidesConsole, AFailedReloadKeepsTheRidesShownAndAFailedFirstLoadShowsTheErrorWithRetry) {
  auto* screen = open();
  QTRY_COMPARE(visibleRideCodes(), QStringList{"#RD-1"});
  m_service.on("GET", QStringLiteral("/api/admin/rides"), FakeResponse::json(500, Json{{"message", "Database down"}}));
  // A reload asked for openly, unlike the timed poll below. Both fail with rides already on
  // screen, and both must leave the cards there without the error panel.
  const auto visible = test::startTask(screen->loadRides());
  ASSERT_TRUE(visible->wait());
  QTRY_COMPARE(visibleRideCodes(), QStringList{"#RD-1"});
  EXPECT_EQ(shown(QStringLiteral("adminLiveRidesError")), nullptr);
  const int polled = gets("/api/admin/rides");
  m_clock.advance(AdminRidesScreen::kLiveRidesInterval);
  QTRY_COMPARE(gets("/api/admin/rides"), polled + 1);
  QTest::qWait(100);
  // The failed poll builds the same list again, whose rows show at a later turn of the event loop.
  QTRY_COMPARE(visibleRideCodes(), QStringList{"#RD-1"});
  EXPECT_EQ(shown(QStringLiteral("adminLiveRidesError")), nullptr);

  // Without rides the silent first load shows the empty list; a visible one shows the failure's
  // own text, and Retry loads again.
  screen = open();
  QTRY_VERIFY(shown(QStringLiteral("adminLiveRidesEmpty")));
  // Choosing a chip starts a visible load. With no rides to keep, its failure replaces the empty
  // list with the error panel.
  ASSERT_NO_FATAL_FAILURE(press("adminRideStatusChip_all"));
  QTRY_VERIFY(shown(QStringLiteral("adminLiveRidesError")));
  EXPECT_EQ(shown<QLabel>(QStringLiteral("adminLiveRidesErrorText"))->text(), "Database down");
  m_service.on("GET", QStringLiteral("/api/admin/rides"), FakeResponse::json(200, ridesTestReply(Json::array({ridesTestRide(5, "arrived", 7)}))));
  ASSERT_NO_FATAL_FAILURE(press("adminLiveRidesRetry"));
  QTRY_COMPARE(visibleRideCodes(), QStringList{"#RD-5"});
  EXPECT_EQ(shown(QStringLiteral("adminRideAssign")), nullptr);  // a ride with a captain is only cancelled
  EXPECT_NE(shown(QStringLiteral("adminRideCancel")), nullptr);
}

TEST_F(AdminRidesConsole, TheConsoleFollowsItsRouteAndKeepsItsStateAcrossTabs) {
  // The path says monitor and the query says captains. The console must open the captains tab and
  // also send the navigator to that tab's own route, exactly once.
  m_navigator.current = QStringLiteral("/admin/rides/monitor?tab=captains");
  auto* screen = open();
  QTRY_COMPARE(screen->currentTab(), 1);
  EXPECT_EQ(m_navigator.gone, QStringList{"/admin/rides/captains"});
  QTRY_VERIFY(captainCard(7));
  // This filter is the state to be kept: it hides approved captain 7 and leaves pending captain 9,
  // and it has to survive the trip to another tab and back.
  screen->setCaptainFilter(QStringLiteral("pending"));
  QTRY_VERIFY(captainCard(9));
  EXPECT_EQ(captainCard(7), nullptr);

  // The router keeps the page for the pricing route and again for the captains one.
  RouteState pricing;
  pricing.location = QStringLiteral("/admin/rides/pricing");
  // The navigator is set before followRoute() so that it and the route given to the screen agree,
  // as they would after a real navigation.
  m_navigator.current = pricing.location;
  screen->followRoute(pricing);
  EXPECT_EQ(screen->currentTab(), 3);
  RouteState captains;
  captains.location = QStringLiteral("/admin/rides/captains?tab=pricing");
  m_navigator.current = captains.location;
  screen->followRoute(captains);
  EXPECT_EQ(screen->currentTab(), 1);
  EXPECT_EQ(screen->captainFilter(), "pending");
  QTRY_VERIFY(captainCard(9));
  // Still the single read from opening: following a route switches tabs but loads no settings
  // again.
  EXPECT_EQ(gets("/api/admin/rides/settings"), 1);

  // A segment's tap goes to its route at once; the end of the animation goes nowhere more.
  screen->segments().at(0)->click();
  EXPECT_EQ(screen->currentTab(), 0);
  EXPECT_EQ(m_navigator.gone, (QStringList{"/admin/rides/captains", "/admin/rides"}));
  // The tab and the route changed at the click. Running the animation to its end must not add a
  // second navigation, so the list stays at two entries.
  m_clock.advance(AdminRidesScreen::kTabAnimation);
  QTest::qWait(50);
  EXPECT_EQ(m_navigator.gone.size(), 2);
}

// A language switch keeps the console with its widgets and data, nothing asked for again: the
// header, the bar, the live rides' controls and cards read as the console opened in that language
// does, each label at the new reading start.
TEST_F(AdminRidesConsole, ALanguageSwitchKeepsTheLiveRidesAndShowsThemInTheNewLanguage) {
  // This ride fills the optional parts of a card: notes, rating, cancellation and reward. Without
  // it those texts would not be on screen, and one left in the old language would go unnoticed.
  Json cancelled = ridesTestRide(2, "cancelled", 7);
  cancelled["customer_notes"] = "Gate 3";
  cancelled["rating"] = 4;
  cancelled["cancellation_reason"] = "Changed plans";
  cancelled["cancelled_by"] = "customer";
  cancelled["reward_discount_amount"] = 5;
  cancelled["reward_points_redeemed"] = 50;
  m_service.on("GET", QStringLiteral("/api/admin/rides"), FakeResponse::json(200, ridesTestReply(Json::array({ridesTestRide(1, "requested"), cancelled}))));
  // Adds the horizontal alignment to each text, so a label that is translated but stays on the
  // wrong side still differs. The list is sorted because the order in which a switched console and
  // a fresh one hold their labels does not matter.
  const auto labelsOf = [](const QWidget* root) {
    QStringList labels;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
      if (label->isVisibleTo(root) && !label->text().isEmpty()) {
        labels << label->text() + QStringLiteral(" @") + QString::number(int(label->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute)));
      }
    }
    labels.sort();
    return labels;
  };
  // The checks are EXPECTs because the lambda returns the screen, and a fatal gtest check can't
  // leave a function that returns a value. It waits for cards, banner and the end of the full
  // load, so texts are not compared half loaded.
  const auto openShown = [&](bool arabic) {
    AdminRidesScreen* screen = open({}, arabic);
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleRideCodes() == QStringList{"#RD-1", "#RD-2"}; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->fullLoadShown() && shown(QStringLiteral("adminFleetBanner")); }));
    QCoreApplication::processEvents();
    return screen;
  };
  const QStringList paths{"/api/admin/rides", "/api/admin/rides/settings", "/api/admin/rides/captains", "/api/admin/rides/fleet-map",
                          "/api/admin/rides/invoices", "/api/admin/rides/payouts"};
  const auto asked = [&] {
    QList<int> counts;
    for (const QString& path : paths) counts << gets(path.toLatin1().constData());
    return counts;
  };
  // Each round opens in the other language and switches to this one, so both directions are
  // covered.
  for (const bool arabic : {true, false}) {
    SCOPED_TRACE(arabic ? "English to Arabic" : "Arabic to English");
    AdminRidesScreen* screen = openShown(!arabic);
    // A QPointer turns null when its widget is deleted. Together with the comparison after the
    // switch it also notices a rebuilt widget that happens to get the old address.
    const QPointer<QWidget> header = shown(QStringLiteral("adminRidesHeader"));
    const QPointer<QWidget> section = screen->section(0);
    const QPointer<QWidget> card = shown(QStringLiteral("adminRideCard"));
    const QPointer<QWidget> banner = shown(QStringLiteral("adminFleetBanner"));
    const QPointer<QWidget> segment = screen->segments().at(0);
    const QList<int> before = asked();

    speak(arabic);
    QCoreApplication::processEvents();
    EXPECT_TRUE(header && header == shown(QStringLiteral("adminRidesHeader")) && segment && screen->segments().at(0) == segment.data())
        << "the header and the bar were built again";
    EXPECT_TRUE(section && screen->section(0) == section.data()) << "the live rides were built again";
    EXPECT_TRUE(card && card == shown(QStringLiteral("adminRideCard")) && banner && banner == shown(QStringLiteral("adminFleetBanner")))
        << "the cards or the fleet banner were built again";
    // Compares the request counts of all six lists, so a rebuild that quietly loads its data again
    // fails here even when the widgets look the same.
    EXPECT_EQ(asked(), before) << "the data was asked for again";
    EXPECT_EQ(shown<QLabel>(QStringLiteral("adminRidesHeaderTitle"))->text(),
              arabic ? QStringLiteral("غرفة عمليات ومتابعة المشاوير") : QStringLiteral("Live Rides Operations"));
    EXPECT_EQ(screen->segments().at(0)->toolTip(), arabic ? QStringLiteral("المشاوير الحية") : QStringLiteral("Live Rides"));
    EXPECT_EQ(shown<QPushButton>(QStringLiteral("adminRideDetails"))->text(), arabic ? QStringLiteral("تفاصيل المشوار") : QStringLiteral("Details"));
    EXPECT_EQ(shown<QLineEdit>(QStringLiteral("adminLiveRidesSearch"))->placeholderText(),
              arabic ? QStringLiteral("بحث برقم المشوار، العميل، الكابتن...") : QStringLiteral("Search ride, customer, captain..."));
    // The name must sit at the reading start: right in Arabic, left in English.
    EXPECT_EQ(shown<QLabel>(QStringLiteral("adminRideCaptainName"))->alignment() & (Qt::AlignLeft | Qt::AlignRight),
              arabic ? Qt::AlignRight : Qt::AlignLeft);
    // Taken now because opening the reference console below destroys this window.
    const QStringList switched = test::namedTextsOf(screen);
    const QStringList switchedLabels = labelsOf(screen);

    // The same console opened in that language.
    AdminRidesScreen* opened = openShown(arabic);
    // A console opened directly in the language is the reference. Any text or alignment that the
    // switch missed appears as a difference, without each one being listed here.
    EXPECT_EQ(test::textsDiffer(test::namedTextsOf(opened), switched), QString());
    EXPECT_EQ(test::textsDiffer(labelsOf(opened), switchedLabels), QString());
  }

  // Shown on another tab, that section is built anew in the language; the live rides stay.
  AdminRidesScreen* screen = openShown(false);
  screen->chooseTab(1);
  QTRY_VERIFY(captainCard(7));
  // Both sections exist by now, but the captains are the ones on screen. After the switch section
  // 0 must be the same widget and section 1 a new one, visible and with its cards.
  const QPointer<QWidget> live = screen->section(0);
  const QPointer<QWidget> captains = screen->section(1);
  speak(true);
  QCoreApplication::processEvents();
  EXPECT_TRUE(live && screen->section(0) == live.data());
  EXPECT_TRUE(screen->section(1) && screen->section(1) != captains.data() && screen->section(1)->isVisibleTo(m_window.get()));
  QTRY_VERIFY(captainCard(7));
  EXPECT_EQ(shown<QLabel>(QStringLiteral("adminRidesHeaderTitle"))->text(), QStringLiteral("كباتن المشاوير وأسطول النقل"));
}

TEST_F(AdminRidesConsole, CancellingSendsTheReasonOnlyWhenOneIsTypedAndReloadsTheRides) {
  open();
  QTRY_VERIFY(shown<QPushButton>(QStringLiteral("adminRideCancel")));
  // Keeps the raw body text, so "{}" can be told from a body that holds an empty reason.
  QStringList bodies;
  m_service.on("POST", QStringLiteral("/api/admin/rides/1/cancel"), [&bodies](const test::RecordedRequest& request) {
    bodies << QString::fromUtf8(request.body);
    return FakeResponse::json(200, Json{{"message", "ok"}});
  });
  // Blank text counts as no reason and sends an empty object. In the second round the reason is
  // trimmed to "No show" before it is sent.
  for (const char* typed : {"   ", "  No show  "}) {
    SCOPED_TRACE(typed);
    const int reloads = gets("/api/admin/rides");
    ASSERT_NO_FATAL_FAILURE(press("adminRideCancel"));
    QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCancelRideDialog")));
    QDialog* dialog = ridesTestDialog(QStringLiteral("adminCancelRideDialog"));
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("adminRideDialogReason"))->setPlainText(QString::fromLatin1(typed));
    dialog->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
    QTRY_COMPARE(snack(), QStringLiteral("Ride cancelled successfully"));
    // By the time the success message shows, the list has been asked for exactly once more.
    EXPECT_EQ(gets("/api/admin/rides"), reloads + 1);
    // Lets the message run out before the next round. Both rounds expect the same text, so the old
    // one would otherwise satisfy the second wait too early.
    m_clock.advance(AdminRidesScreen::kSnackDuration);
    QTRY_COMPARE(snack(), QString());
  }
  EXPECT_EQ(bodies, (QStringList{"{}", R"({"reason":"No show"})"}));

  // The dialog's own cancel sends nothing; a refusal reports the service's message.
  ASSERT_NO_FATAL_FAILURE(press("adminRideCancel"));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCancelRideDialog")));
  ridesTestDialog(QStringLiteral("adminCancelRideDialog"))->findChild<QPushButton*>(QStringLiteral("adminRideDialogCancel"))->click();
  // Nothing should be sent, so there is no event to wait for. The pause gives a wrong request time
  // to arrive before the bodies are counted.
  QTest::qWait(50);
  EXPECT_EQ(bodies.size(), 2);
  m_service.on("POST", QStringLiteral("/api/admin/rides/1/cancel"), FakeResponse::json(422, Json{{"message", "Already finished"}}));
  ASSERT_NO_FATAL_FAILURE(press("adminRideCancel"));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCancelRideDialog")));
  ridesTestDialog(QStringLiteral("adminCancelRideDialog"))->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  QTRY_COMPARE(snack(), QStringLiteral("Failed to cancel: Already finished"));
  // After a refusal the ride is unchanged, so its cancel button has to be usable again.
  QTRY_VERIFY(shown<QPushButton>(QStringLiteral("adminRideCancel")) && shown<QPushButton>(QStringLiteral("adminRideCancel"))->isEnabled());
}

TEST_F(AdminRidesConsole, AssigningOffersOnlyApprovedCaptainsAndSaysSoWhenThereAreNone) {
  auto* screen = open();
  QTRY_VERIFY(shown<QPushButton>(QStringLiteral("adminRideAssign")));
  // The choice is made from the captains already loaded, so the list must be in before the button
  // is pressed.
  QTRY_COMPARE(screen->captains().size(), 3);
  std::optional<Json> sent;
  m_service.on("POST", QStringLiteral("/api/admin/rides/1/assign-captain"), [&sent](const test::RecordedRequest& request) {
    sent = request.json();
    return FakeResponse::json(200, Json{{"message", "ok"}});
  });
  ASSERT_NO_FATAL_FAILURE(press("adminRideAssign"));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminAssignCaptainDialog")));
  QDialog* dialog = ridesTestDialog(QStringLiteral("adminAssignCaptainDialog"));
  auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("adminAssignCaptainChoice"));
  ASSERT_NE(choice, nullptr);
  // Of the three captains just number 7 is approved. The suspended one and the pending one must
  // not be offered.
  EXPECT_EQ(choice->count(), 1);
  EXPECT_EQ(choice->itemText(0), QStringLiteral("Youssef Ali (Elantra) ⚪"));
  dialog->findChild<QPushButton*>(QStringLiteral("adminAssignCaptainConfirm"))->click();
  QTRY_COMPARE(snack(), QStringLiteral("تم إسناد الكابتن للمشوار بنجاح ✓"));
  // The body holds the captain's id, not the text shown in the choice.
  EXPECT_EQ(sent, (Json{{"captain_id", 7}}));

  m_service.on("GET", QStringLiteral("/api/admin/rides/captains"), FakeResponse::json(200, Json{{"data", Json::array()}}));
  // Reloads and waits, so the screen really holds an empty list before the button is pressed.
  // Pressing it then gives a message and opens no dialog.
  const auto emptied = test::startTask(screen->loadCaptains());
  ASSERT_TRUE(emptied->wait());
  ASSERT_NO_FATAL_FAILURE(press("adminRideAssign"));
  QTRY_COMPARE(snack(), QStringLiteral("لا يوجد كباتن معتمدون متاحون حالياً"));
  EXPECT_EQ(ridesTestDialog(QStringLiteral("adminAssignCaptainDialog")), nullptr);
}

TEST_F(AdminRidesConsole, CaptainCardsOfferTheirStatusActionsAndADecisionReloadsTheList) {
  m_navigator.current = QStringLiteral("/admin/rides/captains");
  auto* screen = open({.initialTab = 1});
  QTRY_VERIFY(captainCard(8));
  QWidget* suspended = captainCard(8);
  // A suspended captain can be released but not approved anew, although the card labels the status
  // "Rejected".
  EXPECT_NE(suspended->findChild<QPushButton*>(QStringLiteral("adminCaptainUnsuspend")), nullptr);
  EXPECT_EQ(suspended->findChild<QPushButton*>(QStringLiteral("adminCaptainApprove")), nullptr);
  EXPECT_EQ(suspended->findChild<QLabel*>(QStringLiteral("adminCaptainStatus"))->text(), "Rejected");
  // The label and the filter agree: the suspended captain is found under "rejected".
  screen->setCaptainFilter(QStringLiteral("rejected"));
  QTRY_VERIFY(captainCard(8));

  screen->setCaptainFilter(QStringLiteral("pending"));
  QTRY_VERIFY(captainCard(9));
  std::optional<Json> sent;
  m_service.on("POST", QStringLiteral("/api/admin/rides/captains/9/status"), [&sent](const test::RecordedRequest& request) {
    sent = request.json();
    return FakeResponse::json(200, Json{{"message", "ok"}});
  });
  // The new list is registered before the click, because the decision reloads the captains by
  // itself and must then see number 9 as approved.
  m_service.on("GET", QStringLiteral("/api/admin/rides/captains"),
               FakeResponse::json(200, Json{{"data", Json::array({ridesTestCaptain(9, "approved", "Sara Mostafa")})}}));
  captainCard(9)->findChild<QPushButton*>(QStringLiteral("adminCaptainApprove"))->click();
  QTRY_COMPARE(snack(), QStringLiteral("تم تحديث حالة الكابتن إلى: approved"));
  EXPECT_EQ(sent, (Json{{"status", "approved"}}));
  // The pending filter is still set, so the approved captain leaves the view. The data below still
  // holds that captain, with the new status.
  QTRY_VERIFY(!captainCard(9));  // no longer pending
  EXPECT_EQ(screen->captains().front().status, "approved");
}

TEST_F(AdminRidesConsole, TheRatingsDialogShowsBarsStarsAndReviews) {
  m_navigator.current = QStringLiteral("/admin/rides/captains");
  auto* screen = open({.initialTab = 1});
  QTRY_VERIFY(captainCard(7));
  // Four ratings in all, three fives and one four, give bars of 0.75 and 0.25. The breakdown has
  // no entry for one star, so that bar must be empty.
  m_service.on("GET", QStringLiteral("/api/admin/rides/captains/7"),
               FakeResponse::json(200, Json{{"rating_breakdown", {{"5", 3}, {"4", 1}}},
                                            {"reviews", Json::array({Json{{"customer_name", ""}, {"rating", 2}, {"rating_comment", "Late"}},
                                                                     Json{{"customer_name", "Omar"}, {"rating", 5}}})}}));
  screen->showCaptainRatings(screen->captains().front());
  // The dialog may be open before its data has come. Waiting for the body as well keeps the
  // lookups below from finding null.
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCaptainRatingsDialog")) &&
              ridesTestDialog(QStringLiteral("adminCaptainRatingsDialog"))->findChild<QWidget*>(QStringLiteral("adminCaptainRatingsBody")));
  QDialog* dialog = ridesTestDialog(QStringLiteral("adminCaptainRatingsDialog"));
  EXPECT_DOUBLE_EQ(dialog->findChild<QWidget*>(QStringLiteral("adminCaptainRatingsBar_5"))->property("fill").toDouble(), 0.75);
  EXPECT_DOUBLE_EQ(dialog->findChild<QWidget*>(QStringLiteral("adminCaptainRatingsBar_4"))->property("fill").toDouble(), 0.25);
  EXPECT_DOUBLE_EQ(dialog->findChild<QWidget*>(QStringLiteral("adminCaptainRatingsBar_1"))->property("fill").toDouble(), 0.0);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("adminCaptainRatingsScore"))->text(), "4.5");
  ASSERT_NE(dialog->findChild<QWidget*>(QStringLiteral("adminRidesStars")), nullptr);
  // The stars come from the captain's average of 4.5, which rounds up to five. They are not worked
  // out from the four ratings in the breakdown.
  EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("adminRidesStars"))->property("filledStars").toInt(), 5);
  const QList<QWidget*> cards = dialog->findChildren<QWidget*>(QStringLiteral("adminCaptainReviewCard"));
  ASSERT_EQ(cards.size(), 2);
  // A rating of 2 marks the review as low. The empty customer name gives the avatar "U", while
  // "Omar" gives its first letter.
  EXPECT_TRUE(cards.at(0)->property("lowRating").toBool());
  EXPECT_EQ(cards.at(0)->findChild<QLabel*>(QStringLiteral("adminCaptainReviewAvatar"))->text(), "U");
  EXPECT_EQ(cards.at(1)->findChild<QLabel*>(QStringLiteral("adminCaptainReviewAvatar"))->text(), "O");
  dialog->findChild<QPushButton*>(QStringLiteral("adminCaptainRatingsClose"))->click();
  QTRY_VERIFY(!ridesTestDialog(QStringLiteral("adminCaptainRatingsDialog")));
}

// A detail's label reads whole however short its value: "Wallet Balance" above "0.00 EGP",
// "Plate Number" above a short plate, "Color" above a one-word colour.
TEST_F(AdminRidesConsole, TheCaptainDetailsShowEveryLabelWholeAboveAShortValue) {
  m_navigator.current = QStringLiteral("/admin/rides/captains");
  auto* screen = open({.initialTab = 1});
  QTRY_VERIFY(captainCard(7));
  // A copy, so the short values set here reach the dialog but not the screen's own list.
  RideCaptainItem captain = screen->captains().front();
  captain.plateNumber = QStringLiteral("2210");
  captain.vehicleColor = QStringLiteral("أزرق");
  captain.walletBalance = 0;
  screen->showCaptainDetails(captain);
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCaptainDetailsDialog")));
  QDialog* dialog = ridesTestDialog(QStringLiteral("adminCaptainDetailsDialog"));
  // The layout must have run before widths are measured, since a widget that is not laid out yet
  // has no meaningful size.
  QApplication::processEvents();
  for (const QString item : {"adminCaptainDetailsWallet", "adminCaptainDetailsPlate", "adminCaptainDetailsColor"}) {
    auto* holder = dialog->findChild<QWidget*>(item);
    ASSERT_NE(holder, nullptr) << item.toStdString();
    QLabel* label = nullptr;
    // The caption has no name of its own to search for. It is taken as the label with text whose
    // object name is not the item's name followed by "Value".
    for (QLabel* candidate : holder->findChildren<QLabel*>()) {
      if (!candidate->text().isEmpty() && candidate->objectName() != item + QStringLiteral("Value")) label = candidate;
    }
    ASSERT_NE(label, nullptr) << item.toStdString();
    // The label must be at least as wide as its text in its own font, otherwise the text is cut
    // off.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
  }
  dialog->reject();
}

// An uploaded document's tile lays its dark veil with the zoom mark over the whole picture, and no
// part of a tile is refused a layout.
TEST_F(AdminRidesConsole, AnUploadedDocumentsVeilLiesOverItsPicture) {
  m_navigator.current = QStringLiteral("/admin/rides/captains");
  auto* screen = open({.initialTab = 1});
  QTRY_VERIFY(captainCard(7));
  RideCaptainItem captain = screen->captains().front();
  // Two documents have an address and the vehicle picture has none, so exactly two picture tiles
  // are expected below.
  captain.personalPhotoUrl = QStringLiteral("captains/7/photo.png");
  captain.driverLicenseImageUrl = QStringLiteral("captains/7/licence.png");
  captain.vehicleImageUrl = std::nullopt;
  // Starts counting warnings before the dialog is built, because a refused layout is reported
  // during construction.
  test::DrawingWarnings warnings;
  screen->showCaptainDetails(captain);
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCaptainDetailsDialog")));
  QDialog* dialog = ridesTestDialog(QStringLiteral("adminCaptainDetailsDialog"));
  QApplication::processEvents();
  const QList<QWidget*> pictures = dialog->findChildren<QWidget*>(QStringLiteral("adminCaptainDocumentImage"));
  ASSERT_EQ(pictures.size(), 2);
  for (QWidget* picture : pictures) {
    auto* veil = picture->parentWidget()->findChild<QWidget*>(QStringLiteral("adminCaptainDocumentVeil"));
    ASSERT_NE(veil, nullptr);
    EXPECT_TRUE(veil->isVisible());
    // Positions are compared in the dialog's coordinates, which holds even if the veil and the
    // picture have different parents. An equal corner and an equal size together mean that the
    // veil covers the picture exactly.
    EXPECT_EQ(veil->mapTo(dialog, QPoint(0, 0)), picture->mapTo(dialog, QPoint(0, 0)));
    EXPECT_EQ(veil->size(), picture->size());
  }
  EXPECT_EQ(warnings.count(), 0) << warnings.summary().join(QLatin1Char('\n')).toStdString();
  dialog->reject();
}

// ---- Money and rules ------------------------------------------------------------------------------

// The visible widget of that name anywhere (sheets and dialogs are windows of their own).
template <typename T = QWidget>
T* ridesTestShown(const QString& name) {
  // Unlike the fixture's shown(), this needs no window and checks real visibility on screen, so a
  // widget inside a closed sheet is not found. With several matches the first one met is returned,
  // in no promised order.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible() && typed->objectName() == name) return typed;
  }
  return nullptr;
}

int ridesTestShownCount(const QString& name) {
  int count = 0;
  // Each comparison adds 0 or 1. This tells one open dialog from two of the same name, which the
  // search for a single widget can't do.
  for (QWidget* widget : QApplication::allWidgets()) count += widget->isVisible() && widget->objectName() == name;
  return count;
}

TEST_F(AdminRidesConsole, UnloadedSettingsShowTheFailureWithRetryInPlaceOfAFormOfDefaults) {
  m_service.on("GET", QStringLiteral("/api/admin/rides/settings"), FakeResponse::json(500, Json{{"message", "Server Error"}}));
  m_navigator.current = QStringLiteral("/admin/rides/pricing");
  auto* screen = open({.initialTab = 3});
  QTRY_VERIFY(shown<QLabel>(QStringLiteral("adminRideSettingsFailureText")));
  const QString failure = shown<QLabel>(QStringLiteral("adminRideSettingsFailureText"))->text();
  EXPECT_TRUE(failure.startsWith(QStringLiteral("Could not load the ride settings: "))) << failure.toStdString();
  EXPECT_TRUE(failure.contains(QStringLiteral("Server Error"))) << failure.toStdString();
  // The form is not built at all, rather than shown disabled. Default values on screen could be
  // taken for the service's settings and saved over them.
  EXPECT_EQ(shown(QStringLiteral("adminRideSettingsForm")), nullptr);
  EXPECT_EQ(shown(QStringLiteral("adminRideServiceSwitch")), nullptr);
  // Neither the save nor the switch reaches the service with the built-in values.
  const auto saving = test::startTask(screen->savePricing());
  const auto switching = test::startTask(screen->toggleService(true));
  ASSERT_TRUE(saving->wait() && switching->wait());
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/rides/settings/pricing")).isEmpty());
  EXPECT_TRUE(m_service.requestsTo("POST", QStringLiteral("/api/admin/rides/settings/toggle")).isEmpty());
  EXPECT_FALSE(screen->settings().serviceEnabled);

  m_service.on("GET", QStringLiteral("/api/admin/rides/settings"),
               FakeResponse::json(200, Json{{"settings", {{"is_enabled", true}, {"base_fare_inside", 22}, {"enabled_cities", {"A", "B"}}}}}));
  // Retry loads again, and the form then takes the failure's place with the values of the reply:
  // the fare is 22 and the switch is on.
  ASSERT_NO_FATAL_FAILURE(press("adminRideSettingsRetry"));
  QTRY_VERIFY(shown(QStringLiteral("adminRideSettingsForm")));
  EXPECT_EQ(shown(QStringLiteral("adminRideSettingsFailure")), nullptr);
  EXPECT_EQ(shown<QLineEdit>(QStringLiteral("adminRideSetting_base_fare_inside"))->text(), "22");
  EXPECT_TRUE(shown<QCheckBox>(QStringLiteral("adminRideServiceSwitch"))->isChecked());
  EXPECT_TRUE(shown<QPushButton>(QStringLiteral("adminRideSettingsSave"))->isEnabled());
}

TEST_F(AdminRidesConsole, AGovernorateSaveSendsItsTariffOnceAndAFailedSwitchFallsBack) {
  m_service.on("GET", QStringLiteral("/api/admin/rides/settings"),
               FakeResponse::json(200, Json{{"settings", {{"is_enabled", true}}},
                                            {"governorates", Json::array({Json{{"id", 12}, {"name_ar", "القاهرة"}}})}}));
  std::vector<Json> saves;
  // The answer is held back for one second of the manual clock, which leaves the save in progress
  // while the button is checked and clicked again.
  m_service.on("POST", QStringLiteral("/api/admin/rides/settings/pricing"), [&saves](const test::RecordedRequest& request) {
    saves.push_back(request.json().value_or(Json()));
    return FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(1s);
  });
  m_navigator.current = QStringLiteral("/admin/rides/pricing");
  auto* screen = open({.initialTab = 3});
  QTRY_VERIFY(shown<QComboBox>(QStringLiteral("adminRidePricingScope")));
  auto* scope = shown<QComboBox>(QStringLiteral("adminRidePricingScope"));
  // One governorate plus the entry for the whole platform. Index 1 is therefore governorate 12.
  ASSERT_EQ(scope->count(), 2);
  const QString fareBefore = shown<QLineEdit>(QStringLiteral("adminRideSetting_base_fare_inside"))->text();
  // Emits the signal of a user's choice directly, because changing a combo box's index from code
  // does not send activated().
  scope->activated(1);
  EXPECT_EQ(screen->pricingScope(), std::optional<std::int64_t>(12));
  EXPECT_EQ(shown<QLineEdit>(QStringLiteral("adminRideSetting_base_fare_inside"))->text(), fareBefore);  // the scope changes no field
  QLineEdit* minutes = shown<QLineEdit>(QStringLiteral("adminRideSetting_waiting_free_minutes"));
  minutes->setFocus();
  minutes->selectAll();
  // Typed as key presses, so the text passes through the field's own input handling on its way to
  // the form.
  QTest::keyClicks(minutes, QStringLiteral("3.5"));
  const int loads = gets("/api/admin/rides/settings");
  ASSERT_NO_FATAL_FAILURE(press("adminRideSettingsSave"));
  QTRY_COMPARE(saves.size(), 1u);
  EXPECT_FALSE(shown<QPushButton>(QStringLiteral("adminRideSettingsSave"))->isEnabled());
  EXPECT_EQ(shown<QPushButton>(QStringLiteral("adminRideSettingsSave"))->text(), "Saving...");
  // A click on the disabled button must do nothing, and the count of saves stays at 1 after the
  // answer.
  shown<QPushButton>(QStringLiteral("adminRideSettingsSave"))->click();
  m_clock.advance(1s);
  QTRY_COMPARE(snack(), QStringLiteral("تم حفظ الإعدادات والتسعير بنجاح"));
  QTRY_COMPARE(gets("/api/admin/rides/settings"), loads + 1);
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves.front().begin().key(), "governorate_id");
  EXPECT_EQ(saves.front()["governorate_id"], 12);
  // The id of the chosen scope comes first, followed by the 27 tariff fields. The typed "3.5"
  // minutes arrive as 3.
  EXPECT_EQ(saves.front().size(), 28u);
  EXPECT_EQ(saves.front()["waiting_free_minutes"], 3);
  // The save reloads the settings, so the combo box is looked up again. The chosen governorate has
  // to survive that reload, or the next save would go to the whole platform.
  QTRY_VERIFY(shown<QComboBox>(QStringLiteral("adminRidePricingScope")));
  EXPECT_EQ(screen->pricingScope(), std::optional<std::int64_t>(12));
  EXPECT_EQ(shown<QComboBox>(QStringLiteral("adminRidePricingScope"))->currentIndex(), 1);

  // The switch shows the request at once, waits for its answer and falls back when refused.
  m_service.on("POST", QStringLiteral("/api/admin/rides/settings/toggle"), FakeResponse::json(500, Json{{"message", "Nope"}}).withDelay(1s));
  auto* serviceSwitch = shown<QCheckBox>(QStringLiteral("adminRideServiceSwitch"));
  ASSERT_TRUE(serviceSwitch->isChecked());
  // The switch and the screen's settings change at once, before the service has answered, and the
  // switch is locked meanwhile so that no second request can cross the first.
  serviceSwitch->click();
  EXPECT_FALSE(serviceSwitch->isChecked());
  EXPECT_FALSE(serviceSwitch->isEnabled());
  EXPECT_FALSE(screen->settings().serviceEnabled);
  QTRY_COMPARE(m_service.requestsTo("POST", QStringLiteral("/api/admin/rides/settings/toggle")).size(), 1);
  EXPECT_EQ(m_service.requestsTo("POST", QStringLiteral("/api/admin/rides/settings/toggle")).front().json().value_or(Json())["is_enabled"], false);
  // Lets the refusal arrive. The switch and the stored setting must go back together, or the
  // screen would show a state that the service does not have.
  m_clock.advance(1s);
  QTRY_VERIFY(snack().startsWith(QStringLiteral("تعذر تعديل حالة الخدمة: ")));
  EXPECT_TRUE(serviceSwitch->isChecked());
  EXPECT_TRUE(serviceSwitch->isEnabled());
  EXPECT_TRUE(screen->settings().serviceEnabled);
}

TEST_F(AdminRidesConsole, InvoicesListFromTheirDataAndAnUnknownStatusReadsPendingWithoutActions) {
  // The list holds a stray 5 between two invoices. It is skipped, so two cards appear and no
  // error. Invoice 31 has an unknown status, and invoice 32 has a receipt and is under review.
  m_service.on("GET", QStringLiteral("/api/admin/rides/invoices"),
               FakeResponse::json(200, Json{{"invoices", {{"data", Json::array({Json{{"id", 31}, {"invoice_code", "INV-31"}, {"status", "archived"},
                                                                                      {"period_start", "2026-12-07"}, {"period_end", "2026-12-13"}}, 5,
                                                                                 Json{{"id", 32}, {"status", "pending_review"},
                                                                                      {"payment_receipt_image_url", "/r.png"}}})}}},
                                            {"counts", {{"pending_review", 1}}}}));
  m_service.on("GET", QStringLiteral("/api/admin/rides/invoices/31"),
               FakeResponse::json(200, Json{{"invoice", {{"id", 31}, {"status", "archived"}}}, {"rides", Json::array()}}));
  // The details of invoice 32 fail, although its row loads normally.
  m_service.on("GET", QStringLiteral("/api/admin/rides/invoices/32"), FakeResponse::json(500, Json{{"message", "Gone"}}));
  m_navigator.current = QStringLiteral("/admin/rides/invoices");
  auto* screen = open({.initialTab = 2});
  QTRY_COMPARE(m_window->findChildren<QWidget*>(QStringLiteral("adminInvoiceCard")).size(), 2);
  const QList<QWidget*> badges = m_window->findChildren<QWidget*>(QStringLiteral("adminInvoiceBadge"));
  ASSERT_EQ(badges.size(), 2);
  EXPECT_EQ(badges.at(0)->property("badgeText").toString(), "Pending Payment");
  EXPECT_EQ(badges.at(1)->property("badgeText").toString(), "Under Review");
  EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("adminInvoiceReceiptBadge")).size(), 1);
  // The row names no captain, so the card falls back to the invoice id.
  EXPECT_EQ(shown<QLabel>(QStringLiteral("adminInvoiceCaptain"))->text(), "Captain #31");
  // The label's position is checked below, so the layout gets a moment to settle after the cards
  // appear.
  QTest::qWait(50);
  QLabel* week = shown<QLabel>(QStringLiteral("adminInvoiceWeek"));
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->text(), "2026-12-07 - 2026-12-13");
  EXPECT_LE(week->geometry().right(), week->parentWidget()->width());  // the whole week shows inside its card

  screen->showInvoiceDetails(screen->invoices().front());
  QTRY_VERIFY(ridesTestShown(QStringLiteral("adminInvoiceSheetNoTrips")));
  EXPECT_EQ(ridesTestShown<QLabel>(QStringLiteral("adminInvoiceSheetCode"))->text(), "INV-31");
  EXPECT_EQ(ridesTestShown(QStringLiteral("adminInvoiceSheetBadge"))->property("badgeText").toString(), "Pending Payment");
  // "archived" reads as pending but allows neither approval nor a recorded payment. The badge is
  // no sign of what can be done.
  EXPECT_EQ(ridesTestShown(QStringLiteral("adminInvoiceApprove")), nullptr);
  EXPECT_EQ(ridesTestShown(QStringLiteral("adminInvoiceRecordPayment")), nullptr);
  ridesTestShown<QAbstractButton>(QStringLiteral("adminInvoiceSheetClose"))->click();
  QTRY_VERIFY(!ridesTestShown(QStringLiteral("adminInvoiceSheetCode")));

  // A failed details load says so, without a retry.
  screen->showInvoiceDetails(screen->invoices().at(1));
  QTRY_VERIFY(ridesTestShown(QStringLiteral("adminInvoiceSheetFailure")));
  EXPECT_TRUE(ridesTestShown<QLabel>(QStringLiteral("adminInvoiceSheetFailure"))->text().startsWith(QStringLiteral("تعذر تحميل تفاصيل الفاتورة والمشاوير: ")));
  // Invoice 32 is under review, yet without its details there is nothing to approve from.
  EXPECT_EQ(ridesTestShown(QStringLiteral("adminInvoiceApprove")), nullptr);
}

TEST_F(AdminRidesConsole, TheInvoiceSearchWaitsForTheLastKeyAChosenChipSendsNothingAndTheSyncCountsItsInvoices) {
  m_navigator.current = QStringLiteral("/admin/rides/invoices");
  auto* screen = open({.initialTab = 2});
  QTRY_VERIFY(shown<QLineEdit>(QStringLiteral("adminInvoiceSearch")));
  QTRY_COMPARE(screen->invoices().size(), 1);
  // Lists the search text of each invoice request and writes "-" when the parameter is absent, so
  // a request without a search differs from one with an empty search.
  const auto searches = [this] {
    QStringList sent;
    for (const test::RecordedRequest& request : m_service.requestsTo("GET", QStringLiteral("/api/admin/rides/invoices"))) {
      sent << request.queryValue(QStringLiteral("search")).value_or(QStringLiteral("-"));
    }
    return sent;
  };
  const int before = gets("/api/admin/rides/invoices");
  QLineEdit* search = shown<QLineEdit>(QStringLiteral("adminInvoiceSearch"));
  QTest::keyClicks(search, QStringLiteral("IN"));
  // One millisecond short of the debounce, then more keys, then one short again. Nearly two full
  // waits have passed since the first key, yet nothing is sent, because each key starts the wait
  // again. The last millisecond releases a single request.
  m_clock.advance(AdminRidesScreen::kSearchDebounce - 1ms);
  QTest::keyClicks(search, QStringLiteral("V "));
  m_clock.advance(AdminRidesScreen::kSearchDebounce - 1ms);
  QTest::qWait(30);
  EXPECT_EQ(gets("/api/admin/rides/invoices"), before);
  m_clock.advance(1ms);
  QTRY_COMPARE(gets("/api/admin/rides/invoices"), before + 1);
  EXPECT_EQ(searches().constLast(), "INV");  // trimmed
  search->actions().constLast()->trigger();  // the clear button reloads at once
  QTRY_COMPARE(gets("/api/admin/rides/invoices"), before + 2);
  EXPECT_EQ(searches().constLast(), "-");

  ASSERT_NO_FATAL_FAILURE(press("adminInvoiceChip_paid"));
  QTRY_COMPARE(gets("/api/admin/rides/invoices"), before + 3);
  EXPECT_EQ(m_service.requestsTo("GET", QStringLiteral("/api/admin/rides/invoices")).constLast().queryValue(QStringLiteral("status")), u"paid");
  QTRY_VERIFY(shown<QPushButton>(QStringLiteral("adminInvoiceChip_paid")));
  // "paid" is chosen already, so a second click must not load the same list again.
  shown<QPushButton>(QStringLiteral("adminInvoiceChip_paid"))->click();
  QTest::qWait(30);
  EXPECT_EQ(gets("/api/admin/rides/invoices"), before + 3);

  // generated_or_synced_count is preferred, so 4 is shown and not 9. "count" is used when it is
  // missing, and 0 when both are.
  const struct {
    Json reply;
    const char* snack;
  } syncs[] = {{Json{{"generated_or_synced_count", 4}, {"count", 9}}, "Weekly invoices generated/synced (4 invoices) ⚡"},
               {Json{{"count", 9}}, "Weekly invoices generated/synced (9 invoices) ⚡"},
               {Json{{"message", "ok"}}, "Weekly invoices generated/synced (0 invoices) ⚡"}};
  for (const auto& sync : syncs) {
    m_service.on("POST", QStringLiteral("/api/admin/rides/invoices/generate"), FakeResponse::json(200, sync.reply));
    const int loads = gets("/api/admin/rides/invoices");
    ASSERT_NO_FATAL_FAILURE(press("adminInvoiceSync"));
    QTRY_COMPARE(snack(), QString::fromUtf8(sync.snack));
    EXPECT_EQ(gets("/api/admin/rides/invoices"), loads + 1);
    EXPECT_FALSE(screen->invoicesLoading());
    // The next reply gives another number in the same sentence, so the old message is cleared
    // first to keep the rounds apart.
    m_clock.advance(AdminRidesScreen::kSnackDuration);
    QTRY_COMPARE(snack(), QString());
  }
}

TEST_F(AdminRidesConsole, ARejectionNeedsAReasonAndCancellingSendsNothing) {
  std::vector<Json> sent;
  m_service.on("POST", QStringLiteral("/api/admin/rides/invoices/31/reject"), [&sent](const test::RecordedRequest& request) {
    sent.push_back(request.json().value_or(Json()));
    return FakeResponse::json(200, Json{{"message", "ok"}});
  });
  auto* screen = open();
  QTRY_COMPARE(screen->invoices().size(), 1);
  // The task pauses at its dialog. Escape must end it without a request, and a task still waiting
  // on a closed dialog would fail the wait below.
  const auto cancelled = test::startTask(screen->rejectInvoice(31, QStringLiteral("INV-31")));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminRejectInvoiceDialog")));
  QTest::keyClick(ridesTestDialog(QStringLiteral("adminRejectInvoiceDialog")), Qt::Key_Escape);
  ASSERT_TRUE(cancelled->wait());

  const auto rejecting = test::startTask(screen->rejectInvoice(31, QStringLiteral("INV-31")));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminRejectInvoiceDialog")));
  QDialog* dialog = ridesTestDialog(QStringLiteral("adminRejectInvoiceDialog"));
  dialog->findChild<QPlainTextEdit*>(QStringLiteral("adminRideDialogReason"))->setPlainText(QStringLiteral("   "));
  dialog->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  QTest::qWait(50);
  // Blank text is refused: the same dialog stays open. The hint is looked up in the dialog and not
  // in the console's window.
  ASSERT_EQ(ridesTestDialog(QStringLiteral("adminRejectInvoiceDialog")), dialog);  // still open
  ASSERT_NE(KivoSnackBar::current(dialog), nullptr);
  EXPECT_EQ(KivoSnackBar::current(dialog)->message(), "Please provide a rejection reason");
  dialog->findChild<QPlainTextEdit*>(QStringLiteral("adminRideDialogReason"))->setPlainText(QStringLiteral("  Blurry  "));
  dialog->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  ASSERT_TRUE(rejecting->wait());
  // One body after three attempts: neither Escape nor the blank reason sent anything, and the text
  // was trimmed.
  EXPECT_EQ(sent, (std::vector<Json>{Json{{"reason", "Blurry"}}}));
  EXPECT_EQ(snack(), QStringLiteral("Invoice INV-31 payment rejected"));
}

TEST_F(AdminRidesConsole, PendingPayoutsSumInThePillAndASecondConfirmationSendsNothing) {
  // Payouts 5 and 6 are open, the second because it has no status, and 150 + 50.5 gives the 200.5
  // of the pill. The paid one adds nothing and gets no approve button.
  m_service.on("GET", QStringLiteral("/api/admin/rides/payouts"),
               FakeResponse::json(200, Json{{"payouts", {{"data", Json::array({Json{{"id", 5}, {"status", "pending"}, {"amount", 150}},
                                                                               Json{{"id", 6}, {"amount", 50.5}, {"captain_id", 9}},
                                                                               Json{{"id", 7}, {"status", "paid"}, {"amount", 80}}})}}}}));
  std::vector<Json> sent;
  // The answer is held back by two seconds, so the first approval is still under way when the
  // second dialog is confirmed.
  m_service.on("POST", QStringLiteral("/api/admin/rides/payouts/5/process"), [&sent](const test::RecordedRequest& request) {
    sent.push_back(request.json().value_or(Json()));
    return FakeResponse::json(200, Json{{"message", "ok"}}).withDelay(2s);
  });
  m_navigator.current = QStringLiteral("/admin/rides/invoices");
  auto* screen = open({.initialTab = 2});
  QTRY_VERIFY(shown(QStringLiteral("adminPayoutsPending")));
  EXPECT_EQ(shown(QStringLiteral("adminPayoutsPending"))->property("pillText").toString(), QStringLiteral("2 pending (200.5 EGP)"));
  EXPECT_EQ(m_window->findChildren<QPushButton*>(QStringLiteral("adminPayoutApprove")).size(), 2);  // the one without a status too

  // Two approval dialogs of one request: only the first confirmation is sent.
  const Json payout = screen->payouts().front();
  const auto first = test::startTask(screen->approvePayout(payout));
  const auto second = test::startTask(screen->approvePayout(payout));
  QTRY_COMPARE(ridesTestShownCount(QStringLiteral("adminApprovePayoutDialog")), 2);
  QLabel* amount = ridesTestDialog(QStringLiteral("adminApprovePayoutDialog"))->findChild<QLabel*>(QStringLiteral("adminApprovePayoutAmount"));
  ASSERT_NE(amount, nullptr);
  EXPECT_TRUE(amount->text().endsWith(QStringLiteral("150.00 ج.م")));
  EXPECT_GE(amount->width(), amount->fontMetrics().horizontalAdvance(amount->text()));  // shown whole
  const int invoiceLoads = gets("/api/admin/rides/invoices");
  const int payoutLoads = gets("/api/admin/rides/payouts");
  // The lookup returns a visible dialog, so waiting for the confirmed one to close makes the
  // second round find the other. The payout must be busy after each round, because the held
  // request keeps it so.
  for (int n = 0; n < 2; ++n) {
    QDialog* dialog = ridesTestDialog(QStringLiteral("adminApprovePayoutDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
    QTRY_VERIFY(!dialog->isVisible());
    QTRY_VERIFY(screen->isPayoutBusy(5));
  }
  QTRY_COMPARE(sent.size(), 1u);
  EXPECT_FALSE(shown<QPushButton>(QStringLiteral("adminPayoutApprove"))->isEnabled());
  m_clock.advance(2s);
  ASSERT_TRUE(first->wait() && second->wait());
  EXPECT_EQ(sent, (std::vector<Json>{Json{{"action", "approve"}}}));
  EXPECT_EQ(snack(), QStringLiteral("تم اعتماد وصرف المستحقات وخصمها من المحفظة بنجاح ✓"));
  // One reload of each list, not two: the second confirmation ends without a request and without
  // loading anything.
  EXPECT_EQ(gets("/api/admin/rides/invoices"), invoiceLoads + 1);
  EXPECT_EQ(gets("/api/admin/rides/payouts"), payoutLoads + 1);
  EXPECT_FALSE(screen->isPayoutBusy(5));
}

TEST_F(AdminRidesConsole, APromoCodeIsCheckedBeforeItIsSentAndTheFormEmptiesAfterASave) {
  // Both handlers below share this list by reference. A successful save adds to it, so the reload
  // after the save sees the new code.
  Json codes = Json::array({Json{{"id", 1}, {"code", "OLD"}, {"title", "Old"}, {"is_active", 1}, {"trip_scope", "freight"}}});
  std::vector<Json> created;
  m_service.on("GET", QStringLiteral("/api/admin/rides/promo-codes"), [&codes](const test::RecordedRequest&) {
    return FakeResponse::json(200, Json{{"promo_codes", codes}});
  });
  m_service.on("POST", QStringLiteral("/api/admin/rides/promo-codes"), [&](const test::RecordedRequest& request) {
    created.push_back(request.json().value_or(Json()));
    codes.push_back(Json{{"id", 2}, {"code", "RIDE10"}, {"title", "Ten"}, {"is_active", true}});
    return FakeResponse::json(200, Json{{"message", "ok"}});
  });
  auto* screen = open();
  QTRY_VERIFY(screen->settingsLoaded());
  screen->openPromoCodes();
  QTRY_COMPARE(ridesTestShownCount(QStringLiteral("adminPromoCodeRow")), 1);
  ridesTestShown<QPushButton>(QStringLiteral("adminPromoNewCode"))->click();
  QTRY_VERIFY(ridesTestShown<QPushButton>(QStringLiteral("adminPromoSave")));
  auto* code = ridesTestShown<QLineEdit>(QStringLiteral("adminPromoCode"));
  auto* title = ridesTestShown<QLineEdit>(QStringLiteral("adminPromoTitle"));
  auto* value = ridesTestShown<QLineEdit>(QStringLiteral("adminPromoValue"));
  ASSERT_TRUE(code && title && value);
  QTest::keyClicks(code, QStringLiteral(" ride10 "));
  value->selectAll();
  QTest::keyClicks(value, QStringLiteral("abc"));
  // The title is empty and "abc" is no amount. The form must stay open, because the next steps go
  // on with the same fields.
  ridesTestShown<QPushButton>(QStringLiteral("adminPromoSave"))->click();
  QTest::qWait(50);
  EXPECT_TRUE(created.empty());  // no title and no value: nothing sent
  QTest::keyClicks(title, QStringLiteral("Ten"));
  value->selectAll();
  QTest::keyClicks(value, QStringLiteral("10"));
  // A cap of 0 means no cap, so the key is missing from the body checked below.
  QTest::keyClicks(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoCap")), QStringLiteral("0"));
  ridesTestShown<QPushButton>(QStringLiteral("adminPromoSave"))->click();
  QTRY_COMPARE(created.size(), 1u);
  std::vector<std::string> keys;
  // Walks the body in its own order, so this checks the order of the keys as well as which ones
  // are left out.
  for (auto it = created.front().begin(); it != created.front().end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"code", "title", "discount_type", "discount_value", "min_fare_amount", "trip_scope", "max_uses_per_user"}));
  EXPECT_EQ(created.front()["code"], "RIDE10");
  EXPECT_TRUE(created.front()["discount_value"].is_number_float());
  QTRY_VERIFY(!ridesTestShown(QStringLiteral("adminPromoSave")));  // the form closed
  QTRY_COMPARE(gets("/api/admin/rides/promo-codes"), 2);
  ridesTestShown<QPushButton>(QStringLiteral("adminPromoNewCode"))->click();
  QTRY_VERIFY(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoCode")));
  EXPECT_EQ(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoCode"))->text(), QString());
  EXPECT_EQ(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoTitle"))->text(), QString());
  // Code and title are emptied after the save, while the amount stays for the next code.
  EXPECT_EQ(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoValue"))->text(), "10");  // the rest kept
}

// ---- Over the demo service -----------------------------------------------------------------------

TEST(AdminRidesDemo, TheAdministratorCancelsADemoRideAndApprovesAnApplicant) {
  // The locals stand in the order they depend on each other. The window comes last, so it is
  // destroyed before the navigator, the clock, the client and the service that its screen uses.
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::installDemoData(service);
  auto http = test::makeDemoSignedInClient(service, test::kDemoAdminEmail);
  test::ManualTimeSource clock;
  test::RecordingNavigator navigator(QStringLiteral("/admin/rides"));
  AdminScreenDeps deps;
  deps.http = http.get();
  deps.time = &clock;
  deps.apiBase = service.apiBaseUrl();
  QWidget window;
  ScreenNavigator::attach(&window, &navigator);
  auto* layout = new QVBoxLayout(&window);
  auto* screen = new AdminRidesScreen({}, deps, &window);
  layout->addWidget(screen);
  window.resize(1200, 900);
  window.show();
  QTRY_VERIFY(!screen->fullLoadShown() && !screen->rides().isEmpty());
  EXPECT_TRUE(screen->settingsLoaded());
  // The console opens on the active rides, so the number of rows must match the active count that
  // the service sends beside them.
  EXPECT_EQ(screen->rides().size(), screen->rideCounts().active);
  EXPECT_GE(screen->rideCounts().active, 4);
  const qint64 activeBefore = screen->rideCounts().active;
  const std::int64_t rideId = screen->rides().front().id;
  const auto cancelling = test::startTask(screen->cancelRide(rideId));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminCancelRideDialog")));
  // Confirms without a reason, which the dialog allows. The active count can fall by one just if
  // the service took the cancellation and the rides were loaded again.
  ridesTestDialog(QStringLiteral("adminCancelRideDialog"))->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  ASSERT_TRUE(cancelling->wait());
  EXPECT_EQ(screen->rideCounts().active, activeBefore - 1);

  const int pending = admin::pendingCaptainCount(screen->captains());
  ASSERT_GE(pending, 1);
  std::int64_t applicant = 0;
  // Takes the last pending captain, and the check above makes sure that there is one. Otherwise
  // the id would stay 0 and the approval would go to nobody.
  for (const RideCaptainItem& captain : screen->captains()) {
    if (captain.status == u"pending") applicant = captain.id;
  }
  const auto approving = test::startTask(screen->updateCaptain(applicant, QStringLiteral("approved"), std::nullopt));
  ASSERT_TRUE(approving->wait());
  EXPECT_EQ(admin::pendingCaptainCount(screen->captains()), pending - 1);
}

TEST(AdminRidesDemo, TheAdministratorSettlesInvoicesApprovesAPayoutAndCreatesAPromoCode) {
  test::FakeService service;
  ASSERT_TRUE(service.start());
  test::installDemoData(service);
  auto http = test::makeDemoSignedInClient(service, test::kDemoAdminEmail);
  test::ManualTimeSource clock;
  test::RecordingNavigator navigator(QStringLiteral("/admin/rides/invoices"));
  AdminScreenDeps deps;
  deps.http = http.get();
  deps.time = &clock;
  deps.apiBase = service.apiBaseUrl();
  QWidget window;
  ScreenNavigator::attach(&window, &navigator);
  auto* layout = new QVBoxLayout(&window);
  auto* screen = new AdminRidesScreen({.initialTab = 2}, deps, &window);
  layout->addWidget(screen);
  window.resize(1200, 900);
  window.show();
  QTRY_VERIFY(!screen->fullLoadShown() && !screen->invoices().isEmpty());
  // Reads the screen's current list at each call, so after an action it shows what the reload
  // brought. An unknown id gives an empty text, which matches no expected status.
  const auto statusOf = [screen](std::int64_t id) {
    for (const Json& row : screen->invoices()) {
      if (row.value("id", std::int64_t(0)) == id) return QString::fromStdString(row.value("status", std::string()));
    }
    return QString();
  };
  // The next steps rely on these states: an invoice under review can be approved, while a pending
  // one needs its payment recorded.
  ASSERT_EQ(statusOf(3102), "pending_review");
  ASSERT_EQ(statusOf(3101), "pending");

  const auto approving = test::startTask(screen->approveInvoice(3102, QStringLiteral("INV-3102")));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminApproveInvoiceDialog")));
  ridesTestDialog(QStringLiteral("adminApproveInvoiceDialog"))->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  ASSERT_TRUE(approving->wait());
  EXPECT_EQ(statusOf(3102), "paid");

  const auto paying = test::startTask(screen->markInvoicePaid(3101, QStringLiteral("INV-3101"), 124));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminInvoicePaymentDialog")));
  ridesTestDialog(QStringLiteral("adminInvoicePaymentDialog"))->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  ASSERT_TRUE(paying->wait());
  EXPECT_EQ(statusOf(3101), "paid");

  // Payouts come from a request of their own, so they are waited for separately before the first
  // one is taken.
  QTRY_VERIFY(!screen->payouts().isEmpty());
  const Json payout = screen->payouts().front();
  ASSERT_EQ(payout.value("id", 0), 903);
  const auto payingOut = test::startTask(screen->approvePayout(payout));
  QTRY_VERIFY(ridesTestDialog(QStringLiteral("adminApprovePayoutDialog")));
  QDialog* dialog = ridesTestDialog(QStringLiteral("adminApprovePayoutDialog"));
  // The typed reference has to come back from the service as the payout's notes, which shows that
  // it was sent and stored.
  QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("adminApprovePayoutReference")), QStringLiteral("IPN-1"));
  dialog->findChild<QPushButton*>(QStringLiteral("adminRideDialogConfirm"))->click();
  ASSERT_TRUE(payingOut->wait());
  EXPECT_EQ(screen->payouts().front().value("status", std::string()), "paid");
  EXPECT_EQ(screen->payouts().front().value("admin_notes", std::string()), "IPN-1");

  screen->openPromoCodes();
  QTRY_COMPARE(ridesTestShownCount(QStringLiteral("adminPromoCodeRow")), 4);
  ridesTestShown<QPushButton>(QStringLiteral("adminPromoNewCode"))->click();
  QTRY_VERIFY(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoCode")));
  // Typed in small letters, but listed below as EID25. The amount is left alone, so the value that
  // the form starts with must be enough for a save.
  QTest::keyClicks(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoCode")), QStringLiteral("eid25"));
  QTest::keyClicks(ridesTestShown<QLineEdit>(QStringLiteral("adminPromoTitle")), QStringLiteral("Eid rides"));
  ridesTestShown<QPushButton>(QStringLiteral("adminPromoSave"))->click();
  QTRY_COMPARE(ridesTestShownCount(QStringLiteral("adminPromoCodeRow")), 5);
  // Collects the codes on screen at each call. The rows can exist before their texts are visible,
  // so the check below waits and names the codes it found if it fails.
  const auto listed = [] {
    QStringList codes;
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label && label->isVisible() && label->objectName() == u"adminPromoCodeText") codes << label->text();
    }
    return codes;
  };
  QTRY_VERIFY2(listed().contains(QStringLiteral("EID25")), qPrintable(listed().join(u',')));
}

}  // namespace
}  // namespace kivo
