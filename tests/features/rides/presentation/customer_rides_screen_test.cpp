#include "features/rides/presentation/screens/customer_rides_screen.h"

#include "core/network/map_place_search_service.h"
#include "core/theme/kivo_role.h"
#include "support/fake_service.h"
#include "support/manual_time_source.h"
#include "support/qtry.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/scripted_geolocation.h"
#include "support/test_http_client.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using namespace std::chrono_literals;
using test::FakeResponse;
using Face = CustomerRidesController::Face;

class CustomerRidesScreenTest : public ::testing::Test {
protected:
  CustomerRidesScreenTest() {
    EXPECT_TRUE(m_service.start());
    m_http = test::makeTestHttpClient(m_service);
    MapPlaceSearchSettings search;
    search.arcGisBaseUrl = m_service.baseUrl();
    search.photonBaseUrl = m_service.baseUrl();
    search.nominatimBaseUrl = m_service.baseUrl() + "/";
    search.timeSource = &m_clock;
    m_search = std::make_unique<MapPlaceSearchService>(search);
    m_service.on("GET", "/api/customer/rides/status",
                 FakeResponse::json(200, Json{{"is_enabled", true},
                                              {"enabled_cities", Json::array({"القاهرة"})},
                                              {"user_wallet_balance", 0},
                                              {"surge", Json{{"active", true}, {"multiplier", 1.25}, {"percent", 25}}}}));
    m_service.on("GET", "/api/customer/rides/active", FakeResponse::json(200, Json{{"has_active_ride", false}}));
    m_service.on("POST", "/api/customer/rides/estimate", FakeResponse::json(200, Json{{"estimated_fare", 50}, {"distance_km", 5}}));
  }
  ~CustomerRidesScreenTest() override { m_screen.reset(); }

  CustomerRidesScreen& open(QLocale locale, std::optional<QString> tab = std::nullopt) {
    CustomerRidesDeps deps;
    deps.http = m_http.get();
    deps.area = [] {
      RideCustomerArea area;
      area.city = QStringLiteral("القاهرة");
      area.governorate = QStringLiteral("القاهرة");
      return area;
    };
    deps.captainApproved = [] { return false; };
    deps.navigator = [this] { return static_cast<ScreenNavigator*>(&m_navigator); };
    deps.geolocation = &m_geo;
    deps.placeSearch = m_search.get();
    deps.time = &m_clock;
    deps.loadRecentPlaces = []() -> QCoro::Task<QList<MapPlaceResult>> { co_return QList<MapPlaceResult>(); };
    deps.saveRecentPlace = [](MapPlaceResult) -> QCoro::Task<> { co_return; };
    deps.setServiceAvailable = [](bool) {};
    m_screen = std::make_unique<CustomerRidesScreen>(std::move(deps));
    m_screen->setLocale(locale);
    m_screen->setLayoutDirection(locale.textDirection());
    m_screen->setTabQuery(tab);
    m_screen->resize(900, 1000);
    m_screen->show();
    return *m_screen;
  }
  template <typename T = QWidget>
  T* child(const QString& name) const {
    return m_screen->findChild<T*>(name);
  }

  test::FakeService m_service;
  test::ManualTimeSource m_clock;
  std::unique_ptr<KivoHttpClient> m_http;
  std::unique_ptr<MapPlaceSearchService> m_search;
  test::ScriptedGeolocation m_geo;
  test::RecordingNavigator m_navigator{QStringLiteral("/customer/rides")};
  std::unique_ptr<CustomerRidesScreen> m_screen;
};

TEST_F(CustomerRidesScreenTest, TheBookingFaceStartsWithItsDefaults) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  QTRY_VERIFY(child<QPushButton>("ridesBookButton") != nullptr);
  EXPECT_EQ(child<QPushButton>("ridesBookButton")->text(), QStringLiteral("Search for Captain"));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesScope_inside_city")));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesVehicle_private_car")));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesTripType_one_way")));
  EXPECT_TRUE(isSelected(child<QPushButton>("ridesPayCash")));
  EXPECT_EQ(child<QPushButton>("ridesScheduleChip")->text(), QStringLiteral("Schedule Later"));
  EXPECT_EQ(child<QWidget>("ridesFareCard"), nullptr);
  EXPECT_EQ(child<QWidget>("ridesRoutePreview"), nullptr);
  // The status's surge shows for a ride now.
  ASSERT_NE(child<QLabel>("ridesSurgeText"), nullptr);
  EXPECT_EQ(child<QLabel>("ridesSurgeText")->text(), QStringLiteral("⚡ Peak Hours active (+25% surge pricing)"));

  // Freight hides the vehicles; the wallet with no balance warns.
  child<QPushButton>("ridesScope_freight")->click();
  QTRY_VERIFY(child<QPushButton>("ridesVehicle_private_car") == nullptr);
  EXPECT_EQ(screen.controller().vehicleType(), QStringLiteral("freight_truck"));
  child<QPushButton>("ridesPayWallet")->click();
  QTRY_VERIFY(child<QWidget>("ridesWalletWarning") != nullptr);
}

TEST_F(CustomerRidesScreenTest, ArabicFormAndTheKeyboardOnThePlaces) {
  CustomerRidesScreen& screen = open(QLocale("ar"));
  QTRY_VERIFY(child<QPushButton>("ridesBookButton") != nullptr);
  EXPECT_EQ(child<QPushButton>("ridesBookButton")->text(), QStringLiteral("ابحث عن كابتن (ملاكي)"));
  auto* stop = child<QLineEdit>("ridesStopField0");
  ASSERT_NE(stop, nullptr);
  stop->setFocus();
  QTest::keyClicks(stop, QStringLiteral("M"));
  QTRY_VERIFY(child<QWidget>("ridesPlaceResults") != nullptr);
  EXPECT_EQ(screen.controller().searchTarget(), 0);
  QTest::keyClick(stop, Qt::Key_Escape);
  EXPECT_FALSE(screen.controller().searchTarget().has_value());
  // A fare appears once a destination has text, after the estimate's pause.
  m_clock.advance(450ms);
  QTRY_VERIFY(child<QWidget>("ridesFareCard") != nullptr);
  EXPECT_EQ(child<QLabel>("ridesFareAmount")->text(), QStringLiteral("50 ج.م"));
}

TEST_F(CustomerRidesScreenTest, TheActiveFaceFollowsTheRide) {
  CustomerRidesScreen& screen = open(QLocale("en"));
  QTRY_COMPARE(screen.controller().face(), Face::booking);
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"ride_code", "RK-3"}, {"status", "requested"}, {"promo_discount_amount", 10}, {"promo_code", "KIVO"}});
  QTRY_VERIFY(child<QLabel>("ridesStatusHeading") != nullptr);
  EXPECT_EQ(child<QLabel>("ridesStatusHeading")->text(), QStringLiteral("Searching for Captain..."));
  EXPECT_EQ(child<QLabel>("ridesPromoChip")->text(), QStringLiteral("Promo -10.0 EGP"));
  const QString arrived = m_clock.now().addSecs(-6005).toUTC().toString(Qt::ISODate);
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"status", "arrived"}, {"arrived_at_iso", arrived.toStdString()}});
  EXPECT_EQ(child<QLabel>("ridesStatusHeading")->text(), QStringLiteral("Captain has arrived"));
  EXPECT_TRUE(child<QLabel>("ridesWaitingClock")->text().contains(QStringLiteral("100:05")));
  m_clock.advance(1s);
  EXPECT_TRUE(child<QLabel>("ridesWaitingClock")->text().contains(QStringLiteral("100:06")));
  screen.controller().updateActiveRideState(
      Json{{"id", 3}, {"status", "accepted"}, {"customer_confirmed_at", "2026-12-15T10:00:00Z"}, {"captain_eta_minutes", 4}});
  EXPECT_EQ(child<QLabel>("ridesStatusHeading")->text(), QStringLiteral("Captain is on the way"));
  EXPECT_EQ(child<QLabel>("ridesStatusSubtitle")->text(), QStringLiteral("Captain arrives in ~4 min"));
}

TEST_F(CustomerRidesScreenTest, TheHistoryTabWinsOverAPausedService) {
  m_service.on("GET", "/api/customer/rides/status", FakeResponse::json(200, Json{{"is_enabled", false}}));
  CustomerRidesScreen& screen = open(QLocale("en"), QStringLiteral("history"));
  EXPECT_EQ(screen.controller().face(), Face::history);
  screen.setTabQuery(std::nullopt);
  QTRY_COMPARE(screen.controller().face(), Face::paused);
  QTRY_VERIFY(child<QPushButton>("ridesBackToStoreButton") != nullptr);
  EXPECT_EQ(child<QLabel>("ridesPausedTitle")->text(), RideServiceStatus::defaultDisabledTitleEn());
  EXPECT_EQ(child<QPushButton>("ridesCaptainPortalButton"), nullptr);
}

}  // namespace
}  // namespace kivo
