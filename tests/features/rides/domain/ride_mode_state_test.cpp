/*
 * Exercises the ride state shared across the app: whether ride mode is on, whether the service
 * covers an area, whether the user counts as a captain, and the home card that depends on these
 * answers. RideModeState and CaptainState keep process-wide state, so the fixture resets both
 * around each test, and the card's kept answers are cleared where a card is built. Delayed replies
 * from a fake service let checks overlap, which shows whose answer may change the state. Several
 * calls return an answer to their caller without storing it, so tests look at the return value and
 * at the stored flag separately.
 */
#include "features/rides/domain/captain_state.h"
#include "features/rides/domain/ride_mode_state.h"
#include "features/rides/domain/ride_service_status.h"
#include "features/rides/presentation/home_ride_entry_card.h"

#include "core/settings/kivo_settings_controller.h"
#include "core/settings/preferences.h"
#include "support/qtry.h"
#include "support/temp_home.h"

#include "core/utils/json_read.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using test::FakeResponse;
using test::runTask;

// Builds the user through the same JSON reader the app uses. Entries of extra are applied last, so
// one named "id" or "roles" would replace the value set before it.
AppUser rideUser(QString id, QStringList roles, Json extra = Json::object()) {
  Json json{{"id", id.toStdString()}, {"roles", Json::array()}};
  for (const QString& role : roles) json["roles"].push_back(role.toStdString());
  for (auto it = extra.begin(); it != extra.end(); ++it) json[it.key()] = it.value();
  return AppUser::fromJson(json);
}

class RideStateTest : public ::testing::Test {
protected:
  // Resetting before and after keeps a flag from leaking into this test or out of it. The service
  // is started before the client is made for it.
  RideStateTest() {
    RideModeState::resetForTests();
    CaptainState::resetForTests();
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
  }
  ~RideStateTest() override {
    RideModeState::resetForTests();
    CaptainState::resetForTests();
  }

  test::FakeService m_service;
  // Declared after m_service, so it is destroyed first and does not outlive the service it talks
  // to.
  std::unique_ptr<KivoHttpClient> m_http;
};

// Both captain paths and the customer's rides turn the mode on. /customer/register-captain does
// not start with /customer/captain, so it leaves the mode off, as the home path does.
TEST_F(RideStateTest, RideModeFollowsThePathPrefixAndEnablingAlwaysNavigates) {
  struct Case {
    const char* path;
    bool on;
  };
  for (const Case c : {Case{"/captain/home", true}, Case{"/customer/captain", true}, Case{"/customer/rides", true},
                       Case{"/customer/home", false}, Case{"/customer/register-captain", false}}) {
    RideModeState::syncFromPath(QString::fromLatin1(c.path));
    EXPECT_EQ(RideModeState::isRideMode(), c.on) << c.path;
  }
  test::RecordingNavigator navigator;
  RideModeState::enableRideMode(&navigator);
  // The spy is attached once the mode is already on, so it sees just the second enabling: that one
  // navigates again but reports no change.
  QSignalSpy changes(&RideModeState::instance(), &RideModeState::rideModeChanged);
  RideModeState::enableRideMode(&navigator);
  EXPECT_EQ(changes.count(), 0);
  RideModeState::toggle(&navigator);
  // The two enabling calls each went to the rides page; the toggle, made while the mode was on,
  // switched it off and went home.
  EXPECT_EQ(navigator.gone, (QStringList{"/customer/rides", "/customer/rides", "/customer/home"}));
  EXPECT_FALSE(RideModeState::isRideMode());
}

// The three replies are used in order. The 500 makes the call return false but leaves the
// availability from the first reply in place; the third reply, whose is_enabled is the number 1,
// is a real answer and sets it to false.
TEST_F(RideStateTest, StatusAnswersSetTheAvailabilityAndAFailureKeepsIt) {
  m_service.onSequence("GET", "/api/customer/rides/status",
                       {FakeResponse::json(200, Json::parse(R"({"is_enabled": true, "enabled_cities": ["Sadat"]})")),
                        FakeResponse(500), FakeResponse::json(200, Json::parse(R"({"is_enabled": 1})"))});
  // "Sadat City" is accepted because it contains the served name "Sadat". The governorate comes
  // before the city in the query, although the arguments are given the other way round.
  EXPECT_TRUE(runTask(RideModeState::checkAndSyncStatus(*m_http, QString("Sadat City"), QString("Menoufia"), std::nullopt)));
  const auto request = m_service.requests().last();
  EXPECT_EQ(request.query, (QList<QPair<QString, QString>>{{"governorate", "Menoufia"}, {"city", "Sadat City"}}));
  EXPECT_FALSE(runTask(RideModeState::checkAndSyncStatus(*m_http, QString("Sadat City"), std::nullopt, std::nullopt)));
  EXPECT_TRUE(RideModeState::isServiceAvailable());
  EXPECT_FALSE(runTask(RideModeState::checkAndSyncStatus(*m_http, std::nullopt, std::nullopt, std::nullopt)));
  EXPECT_FALSE(RideModeState::isServiceAvailable());
  EXPECT_TRUE(m_service.requests().last().query.isEmpty());
}

// A late answer must not undo a newer one. Without that rule Cairo's reply, 200 ms behind, would
// mark the service available while the user is already in Tanta.
TEST_F(RideStateTest, OfOverlappingStatusChecksTheOneStartedLastDecides) {
  // The first place answers late that it is served, the second at once that it is not.
  m_service.on("GET", "/api/customer/rides/status", [](const test::RecordedRequest& r) {
    const bool cairo = r.queryValue("city") == QString("Cairo");
    return FakeResponse::json(200, Json{{"is_enabled", true}, {"enabled_cities", Json::array({"Cairo"})}})
        .withDelay(std::chrono::milliseconds(cairo ? 200 : 0));
  });
  // Started but not awaited, so its request is still open when the Tanta check runs to its end.
  auto first = RideModeState::checkAndSyncStatus(*m_http, QString("Cairo"), std::nullopt, std::nullopt);
  EXPECT_FALSE(runTask(RideModeState::checkAndSyncStatus(*m_http, QString("Tanta"), std::nullopt, std::nullopt)));
  EXPECT_TRUE(runTask(std::move(first)));  // its own caller hears its answer
  EXPECT_FALSE(RideModeState::isServiceAvailable());
}

// Matching ignores case and works by containment in both directions: "New Cairo" contains "Cairo",
// and "Cai" is contained in it. Any of the given place names may match, and a status that is not
// enabled refuses every area.
TEST(RideServiceStatusArea, GovernoratesIgnoreTheirPrefixAndCitiesMatchEitherWay) {
  RideServiceStatus governorates{.isEnabled = true, .servedGovernorates = {"القاهرة"}};
  EXPECT_TRUE(governorates.isAreaEnabled(std::nullopt, QString("محافظة القاهرة")));
  // With served governorates listed but no place known, the area counts as enabled.
  EXPECT_TRUE(governorates.isAreaEnabled(std::nullopt, std::nullopt));
  EXPECT_FALSE(governorates.isAreaEnabled(std::nullopt, QString("الجيزة")));
  // The empty entry is a trap: an empty string is contained in any text, so it must be ignored or
  // blank place names would match it further down.
  RideServiceStatus cities{.isEnabled = true, .servedCities = {"Cairo", ""}};
  EXPECT_TRUE(cities.isAreaEnabled(QString("cairo"), std::nullopt));
  EXPECT_TRUE(cities.isAreaEnabled(QString("New Cairo"), std::nullopt));
  EXPECT_TRUE(cities.isAreaEnabled(QString("Cai"), std::nullopt));
  EXPECT_TRUE(cities.isAreaEnabled(std::nullopt, std::nullopt, QString("Cairo East")));
  EXPECT_FALSE(cities.isAreaEnabled(QString(" "), std::nullopt, QString("")));
  EXPECT_FALSE((RideServiceStatus{}).isAreaEnabled(QString("Cairo"), std::nullopt));
  // A number in the list is read as text, 12 becoming "12", but a value that is not a list is an
  // error.
  EXPECT_EQ(RideServiceStatus::fromJson(Json::parse(R"({"enabled_cities": [12, "المعادي"]})")).servedCities,
            (QStringList{"12", "المعادي"}));
  EXPECT_THROW(RideServiceStatus::fromJson(Json::parse(R"({"enabled_cities": "x"})")), json::JsonReadError);
}

// A pending profile is enough to set the flag, and the result is remembered per user: asking again
// sends no request. Changing to another user or to none clears the flag.
TEST_F(RideStateTest, ACaptainProfileCountsOnceAndHoldsForThatUserUntilAnotherOne) {
  m_service.on("GET", "/api/customer/rides/captain-profile", [](const test::RecordedRequest&) {
    return FakeResponse::json(200, Json{{"status", "pending"}});
  });
  const AppUser mona = rideUser("7", {"customer"});
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(mona, *m_http)));
  EXPECT_TRUE(CaptainState::instance().isCaptainApproved());
  CaptainState::instance().syncUser(mona);  // the shell's next pass keeps it
  EXPECT_TRUE(CaptainState::instance().isCaptainApproved());
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(mona, *m_http)));
  EXPECT_EQ(m_service.requestCount(), 1);

  CaptainState::instance().syncUser(rideUser("8", {"customer"}));
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());
  CaptainState::instance().syncUser(std::nullopt);
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());

  // This user holds both the admin and the captain role, yet the check returns false without
  // asking the service, so the request count stays at 1.
  const AppUser admin = rideUser("9", {"admin", "captain"});
  CaptainState::instance().syncUser(admin);
  EXPECT_FALSE(runTask(CaptainState::instance().checkStatus(admin, *m_http)));
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());
  EXPECT_EQ(m_service.requestCount(), 1);
}

// A rejected status alone does not set the flag, but a rejected status together with a captain
// record does. The delay keeps the first check open, so the second finds it in flight and returns
// the current flag without a request of its own.
TEST_F(RideStateTest, ARejectedProfileWithoutRecordLeavesTheFlagAndTwoChecksSendOneRequest) {
  m_service.on("GET", "/api/customer/rides/captain-profile",
               FakeResponse::json(200, Json{{"status", "rejected"}}).withDelay(std::chrono::milliseconds(100)));
  const AppUser user = rideUser("11", {"customer"});
  auto first = CaptainState::instance().checkStatus(user, *m_http);
  EXPECT_FALSE(runTask(CaptainState::instance().checkStatus(user, *m_http)));  // in flight: the flag as it is
  EXPECT_FALSE(runTask(std::move(first)));
  EXPECT_EQ(m_service.requestCount(), 1);
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());

  // Forgets that user 11 has been settled; otherwise the next check would answer from memory and
  // the new reply would not be asked for.
  CaptainState::resetForTests();
  m_service.on("GET", "/api/customer/rides/captain-profile",
               FakeResponse::json(200, Json{{"status", "rejected"}, {"captain", {{"id", 3}}}}));
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(user, *m_http)));
}

// The reply says pending, which would set the flag, but the user it was asked for is gone when it
// arrives. It is dropped for the caller too, who gets false.
TEST_F(RideStateTest, AProfileAnswerForAUserWhoLeftMeanwhileIsDropped) {
  m_service.on("GET", "/api/customer/rides/captain-profile",
               FakeResponse::json(200, Json{{"status", "pending"}}).withDelay(std::chrono::milliseconds(150)));
  const AppUser applicant = rideUser("21", {"customer"});
  CaptainState::instance().syncUser(applicant);
  auto check = CaptainState::instance().checkStatus(applicant, *m_http);
  CaptainState::instance().syncUser(std::nullopt);  // signed out while the profile is asked
  EXPECT_FALSE(runTask(std::move(check)));
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());
  // Nothing was settled for them: signing in again asks again.
  CaptainState::instance().syncUser(applicant);
  // The dropped answer did not mark the applicant as settled, so this check sends the second
  // request and gets true.
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(applicant, *m_http)));
  EXPECT_EQ(m_service.requestCount(), 2);
}

// A reply without a profile also settles the user, so an application sent afterwards would go
// unnoticed until forgetSettledUser() is called. That call clears the memory alone; the flag
// changes when the next check is answered.
TEST_F(RideStateTest, ANewApplicationMakesTheNextCheckAskAgain) {
  m_service.onSequence("GET", "/api/customer/rides/captain-profile",
                       {FakeResponse::json(200, Json{{"status", "none"}, {"captain", nullptr}}),
                        FakeResponse::json(200, Json{{"status", "pending"}, {"captain", {{"id", 4}}}})});
  const AppUser customer = rideUser("31", {"customer"});
  CaptainState::instance().syncUser(customer);
  EXPECT_FALSE(runTask(CaptainState::instance().checkStatus(customer, *m_http)));
  EXPECT_FALSE(runTask(CaptainState::instance().checkStatus(customer, *m_http)));  // settled: not asked
  EXPECT_EQ(m_service.requestCount(), 1);
  CaptainState::instance().forgetSettledUser();
  EXPECT_FALSE(CaptainState::instance().isCaptainApproved());  // forgetting changes no flag
  EXPECT_TRUE(runTask(CaptainState::instance().checkStatus(customer, *m_http)));
  CaptainState::instance().syncUser(customer);
  EXPECT_TRUE(CaptainState::instance().isCaptainApproved());
}

// Follows one card through changes of area. An answer is kept per governorate and city, shown at
// once when the area returns, and then replaced by the result of a fresh request.
TEST_F(RideStateTest, TheHomeEntryAsksPerAreaKeepsEachAnswerAndHidesOnAFailure) {
  test::TempHome home;
  // Kept answers outlive a card, so leftovers from another test could show this one before its
  // request is answered.
  HomeRideEntryCard::clearAnswersForTests();
  auto settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
  runTask(settings->setCustomerLocation(QString("Cairo"), std::nullopt, std::nullopt, std::nullopt, QString("Cairo Gov")));
  m_service.on("GET", "/api/customer/rides/status", [](const test::RecordedRequest& r) {
    return FakeResponse::json(200, Json{{"is_enabled", true}, {"enabled_cities", Json::array({"Cairo"})}})
        .withDelay(std::chrono::milliseconds(r.queryValue("city") == QString("Cairo") ? 0 : 150));
  });
  test::RecordingNavigator navigator;
  // Declared after the settings and the navigator, so it is destroyed before them together with
  // the cards it owns as their parent.
  QWidget root;
  // The card is not handed a navigator; it is attached to the root widget, which is the card's
  // parent.
  ScreenNavigator::attach(&root, &navigator);
  auto* card = new HomeRideEntryCard(settings.get(), m_http.get(), &root);
  EXPECT_EQ(HomeRideEntryCard::areaKeyFor(settings->governorate(), settings->city()), "Cairo Gov:Cairo");
  QTRY_VERIFY(card->isShown());
  // Taken once the first answer has arrived, so a later rise in the count can come only from a new
  // request.
  const int asked = m_service.requestCount();

  runTask(settings->setCustomerLocation(QString("Cairo"), QString("Nasr City"), std::nullopt, std::nullopt,
                                        QString("Cairo Gov")));
  runTask(settings->setLocalePreference(KivoLocalePreference::ar));
  EXPECT_EQ(m_service.requestCount(), asked);  // region, theme and language keep the area

  // The served list holds just Cairo, so the answer for Tanta hides the card. It comes 150 ms
  // late, hence the waiting check.
  runTask(settings->setCustomerLocation(QString("Tanta"), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  QTRY_VERIFY(!card->isShown());
  runTask(settings->setCustomerLocation(QString("Cairo"), std::nullopt, std::nullopt, std::nullopt, QString("Cairo Gov")));
  EXPECT_TRUE(card->isShown());  // the answer kept for the area, before the fresh one

  // One click does two things: it opens the rides page and turns ride mode on.
  card->button()->click();
  EXPECT_EQ(navigator.gone, QStringList{"/customer/rides"});
  EXPECT_TRUE(RideModeState::isRideMode());

  // A new card shows the kept answer until its own request fails.
  m_service.on("GET", "/api/customer/rides/status", FakeResponse(500).withDelay(std::chrono::milliseconds(100)));
  auto* second = new HomeRideEntryCard(settings.get(), m_http.get(), &root);
  EXPECT_TRUE(second->isShown());
  QTRY_VERIFY(!second->isShown());
}

// Checks the layout through size hints, which follow the card's visibility without depending on
// how large the window is.
TEST_F(RideStateTest, TheEntryIsAsTallAsItsContentWhenShownAndTakesNoSpaceWhenHidden) {
  test::TempHome home;
  HomeRideEntryCard::clearAnswersForTests();
  auto settings = runTask(KivoSettingsController::create(Preferences::instance(), QLocale("en")));
  runTask(settings->setCustomerLocation(QString("Cairo"), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  m_service.on("GET", "/api/customer/rides/status",
               FakeResponse::json(200, Json{{"is_enabled", true}, {"enabled_cities", Json::array({"Cairo"})}}));
  // The home's slot: a column the card sits in, between other rows.
  QWidget slot;
  auto* column = new QVBoxLayout(&slot);
  // With the default margins the hint could not fall to 0 once the card is hidden, as the last
  // check requires.
  column->setContentsMargins(0, 0, 0, 0);
  auto* card = new HomeRideEntryCard(settings.get(), m_http.get(), &slot);
  column->addWidget(card);
  slot.resize(640, 10);
  // The slot must be on screen, because a child of a hidden window is not visible in any case and
  // the isVisible() check below would prove nothing.
  slot.show();
  QTRY_VERIFY(card->isShown());
  // Badge (46) and padding (2 x 12) at least: the whole row, not a strip.
  EXPECT_GE(slot.sizeHint().height(), 70);
  EXPECT_GE(card->button()->minimumSizeHint().height(), 70);

  runTask(settings->setCustomerLocation(QString("Tanta"), std::nullopt, std::nullopt, std::nullopt, std::nullopt));
  QTRY_VERIFY(!card->isShown());
  EXPECT_FALSE(card->isVisible());
  // A hidden widget is left out of its layout, and this column holds nothing else, so no gap may
  // remain where the card was.
  EXPECT_EQ(slot.sizeHint().height(), 0);
}

}  // namespace
}  // namespace kivo
