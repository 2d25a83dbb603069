// Runs the whole program (the real root view and composition root) against the demo service as the
// demo customer in Cairo, with map tiles from a local tile server, and saves:
//   customer_rides_booking_<look>.png     the booking form before anything is chosen
//   customer_rides_fare_<look>.png        a trip from Tahrir to Zamalek with its fare and route
//   customer_rides_search_<look>.png      the results card under the destination
//   customer_rides_requested_<look>.png   the ride just booked, searching for a captain
//   customer_rides_arrived_<look>.png     the captain waiting at the pickup, the clock counting
//   customer_rides_after_<look>.png       the booking form back after the ride was completed
// where <look> is "<en|ar>_<light|dark>", reached by live switches from English light.
// Run it under a display of 1280 x 800: customer_rides_screenshots <outDir>.

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/network/road_route_service.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/rides/presentation/screens/customer_rides_screen.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kivo;

namespace {

using screenshots::settle;

CustomerRidesScreen* ridesScreen() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (auto* screen : top->findChildren<CustomerRidesScreen*>()) {
      if (screen->isVisible()) return screen;
    }
  }
  return nullptr;
}

MapPlaceResult demoPlace(const QString& address, double lat, double lng) {
  MapPlaceResult place;
  place.title = address.section(QStringLiteral("،"), 0, 0);
  place.fullAddress = address;
  place.latitude = lat;
  place.longitude = lng;
  place.source = QStringLiteral("local_zone_catalog");
  return place;
}

test::FakeResponse straightRideRoute(const test::RecordedRequest& request) {
  const QString points = request.path.section(QLatin1Char('/'), 4, 4);
  Json coordinates = Json::array();
  for (const QString& point : points.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QStringList pair = point.split(QLatin1Char(','));
    if (pair.size() == 2) coordinates.push_back(Json::array({pair[0].toDouble(), pair[1].toDouble()}));
  }
  return test::FakeResponse::json(
      200, Json{{"code", "Ok"},
                {"routes", Json::array({{{"distance", 4100}, {"duration", 720}, {"geometry", {{"coordinates", coordinates}}}}})}});
}

void eachLook(const QDir& out, KivoSettingsController& settings, const QString& name, int wait = 1500) {
  for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
    screenshots::switchLiveLook(settings, look);
    settle(wait);
    screenshots::saveWholeScreen(out, name + look.suffix());
  }
  screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
  settle(500);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "rides");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::TempHome home;
  test::FakeService service;
  test::FakeTileServer tiles;
  service.start();
  tiles.start();
  test::installDemoData(service);
  service.on("GET", QStringLiteral("/route/v1/driving/*"), &straightRideRoute);
  setMapTileServer(tiles.settings());
  RoadRouteSettings routing;
  routing.baseUrl = service.baseUrl();
  RoadRouteService::setDefaultSettings(routing);
  screenshots::useDemoService(home.path(), service.apiBaseUrl());

  AppInstance::resetForTests();
  AuthTokenStore::resetMemoryForTests();
  auto controller = test::runTask(KivoAppController::create());
  test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoCustomerEmail), QStringLiteral("demo1234"), true));
  KivoSettingsController& settings = *controller->settings();
  test::runTask(settings.setCustomerLocation(QStringLiteral("القاهرة"), QStringLiteral("وسط البلد"), std::nullopt, std::nullopt,
                                             QStringLiteral("القاهرة")));
  screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
  {
    KivoApp app(controller, nullptr, screenshots::tourAppOptions());
    app.setGeometry(0, 0, 1280, 800);
    app.show();
    settle();
    app.router()->go(QStringLiteral("/customer/rides"));
    settle(2500);
    const QDir& out = line->out;
    eachLook(out, settings, QStringLiteral("customer_rides_booking_"));
    if (CustomerRidesScreen* screen = ridesScreen()) {
      CustomerRidesController& rides = screen->controller();
      rides.selectPlaceResult(CustomerRidesController::kPickupTarget,
                              demoPlace(QStringLiteral("ميدان التحرير، وسط البلد، القاهرة"), 30.0444, 31.2357));
      rides.selectPlaceResult(0, demoPlace(QStringLiteral("شارع 26 يوليو، الزمالك، القاهرة"), 30.0626, 31.2197));
      settle(2000);
      eachLook(out, settings, QStringLiteral("customer_rides_fare_"));
      rides.addDropoffStop();
      if (auto* stop = screen->findChild<QLineEdit*>(QStringLiteral("ridesStopField1"))) {
        stop->setFocus();
        QTest::keyClicks(stop, QStringLiteral("Maadi"));
      }
      settle(2500);
      eachLook(out, settings, QStringLiteral("customer_rides_search_"));
      rides.removeDropoffStop(1);
      settle(800);
    }
    if (auto* book = ridesScreen() ? ridesScreen()->findChild<QPushButton*>(QStringLiteral("ridesBookButton")) : nullptr) book->click();
    settle(2500);
    eachLook(out, settings, QStringLiteral("customer_rides_requested_"), 1200);
    // The demo ride reaches "arrived" 60 s after it was booked.
    settle(58000);
    eachLook(out, settings, QStringLiteral("customer_rides_arrived_"), 1200);
    settle(50000);
    eachLook(out, settings, QStringLiteral("customer_rides_after_"));
    screenshots::closeVisibleDialogs();
  }
  test::runTask(controller->auth()->logout());
  settle(200);
  return 0;
}
