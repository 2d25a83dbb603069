// Runs the whole program (the real root view and composition root) against the demo service as the
// demo customer in Cairo, with map tiles from a local tile server, and saves:
//   customer_rides_booking_<look>.png     the booking form before anything is chosen
//   customer_rides_fare_<look>.png        a trip from Tahrir to Zamalek with its fare and route
//   customer_rides_search_<look>.png      the results card under the destination
//   customer_rides_requested_<look>.png   the ride just booked, searching for a captain
//   customer_rides_captain_<look>.png     the captain card with photo, contact and confirm panel
//   customer_rides_vehicle_sheet_<look>.png  the change of vehicle or captain
//   customer_rides_photo_<look>.png       the vehicle photo over the whole window
//   customer_rides_arrived_<look>.png     the captain waiting at the pickup, the clock counting
//   customer_rides_details_<look>.png     the ride details, complaint button and cancel button
//   customer_rides_trip_<look>.png        the trip under way at the captain card and the map
//   customer_rides_cancel_<look>.png      the cancellation with the late-fee warning
//   customer_rides_rating_<look>.png      the rating sheet with the receipt (and _rating_stars_ below)
//   customer_rides_after_<look>.png       the booking form back, waiting for the rating
//   customer_rides_history_<look>.png     the ride history
//   customer_rides_receipt_<look>.png     the itemised receipt of a past ride
//   customer_rides_complaint_<look>.png   the complaint sheet with a fare dispute
//   customer_rides_ticket_<look>.png      the ticket the complaint opened
//   customer_rides_lost_item_<look>.png   the lost-item sheet
//   customer_rides_lost_ticket_<look>.png the ticket the lost-item report opened, with its item and place
//   customer_rides_rebooked_<look>.png    a multi-stop ride rebooked from the history
//   customer_rides_save_place_<look>.png  the dialog that saves the pickup or a stop as a shortcut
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
#include "core/utils/detached_task.h"
#include "features/rides/domain/ride_record.h"
#include "features/rides/presentation/screens/customer_rides_screen.h"
#include "features/rides/presentation/widgets/ride_image_viewer.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/fake_tile_server.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace kivo_shots::customer_rides_screenshots {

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

// A control of an open sheet or dialog.
template <typename T = QWidget>
T* shownControl(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<T*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

// Scrolls the rides screen's body so that the widget named `name` stands near the top.
void scrollRidesTo(const QString& name) {
  CustomerRidesScreen* screen = ridesScreen();
  if (!screen) return;
  auto* body = screen->findChild<QScrollArea*>(QStringLiteral("ridesBody"));
  QWidget* target = screen->findChild<QWidget*>(name);
  if (!body || !target || !body->widget()) return;
  body->verticalScrollBar()->setValue(target->mapTo(body->widget(), QPoint(0, 0)).y() - 12);
}

void scrollSheetToEnd(const QString& frameName) {
  QWidget* frame = shownControl<QWidget>(frameName);
  if (auto* scroll = frame ? frame->findChild<QScrollArea*>() : nullptr) {
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  }
}

std::optional<Json> historyRide(const char* code) {
  CustomerRidesScreen* screen = ridesScreen();
  if (!screen) return std::nullopt;
  for (const Json& ride : screen->controller().rideHistory()) {
    if (ride_record::textOr(ride, "ride_code") == QLatin1String(code)) return ride;
  }
  return std::nullopt;
}

void closeImageViewers() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (auto* viewer : top->findChildren<RideImageViewer*>()) viewer->close();
  }
}

// For each look: switch to it, `open` what is shown (a sheet or dialog, built in that look),
// save it, then close every dialog again.
void eachLookOpened(const QDir& out, KivoSettingsController& settings, const QString& name, const std::function<void()>& open,
                    const std::function<void()>& arrange = {}, int wait = 1300) {
  for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
    screenshots::switchLiveLook(settings, look);
    settle(900);
    open();
    settle(wait);
    if (arrange) {
      arrange();
      settle(300);
    }
    screenshots::saveWholeScreen(out, name + look.suffix());
    screenshots::closeVisibleDialogs();
    closeImageViewers();
    settle(300);
  }
  screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
  settle(500);
}

// Waits, at most `seconds`, until the screen's active ride has `status`.
void waitForRideStatus(const char* status, int seconds) {
  for (int i = 0; i < seconds * 5; ++i) {
    CustomerRidesScreen* screen = ridesScreen();
    const std::optional<Json> ride = screen ? screen->controller().activeRide() : std::nullopt;
    if (ride && ride_record::status(*ride) == QLatin1String(status)) return;
    settle(200);
  }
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

int run(int argc, char** argv) {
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
      eachLookOpened(out, settings, QStringLiteral("customer_rides_fare_"), [] {}, [] { scrollRidesTo(QStringLiteral("ridesFareCard")); });
      rides.addDropoffStop();
      if (auto* stop = screen->findChild<QLineEdit*>(QStringLiteral("ridesStopField1"))) {
        stop->setFocus();
        QTest::keyClicks(stop, QStringLiteral("Maadi"));
      }
      settle(2500);
      scrollRidesTo(QStringLiteral("ridesPlacesCard"));
      settle(300);
      eachLook(out, settings, QStringLiteral("customer_rides_search_"));
      rides.removeDropoffStop(1);
      settle(800);
    }
    QElapsedTimer sinceBooking;
    if (auto* book = ridesScreen() ? ridesScreen()->findChild<QPushButton*>(QStringLiteral("ridesBookButton")) : nullptr) book->click();
    sinceBooking.start();
    const auto until = [&sinceBooking](qint64 seconds) {
      const qint64 left = seconds * 1000 - sinceBooking.elapsed();
      if (left > 0) settle(int(left));
    };
    settle(2500);
    eachLook(out, settings, QStringLiteral("customer_rides_requested_"), 1200);
    // The demo ride is accepted 20 s after it was booked; its captain sets off once confirmed,
    // arrives 20 s later and ends the ride 40 s after that.
    until(23);
    eachLookOpened(out, settings, QStringLiteral("customer_rides_captain_"), [] {}, [] { scrollRidesTo(QStringLiteral("ridesCaptainCard")); });
    const std::int64_t rideId = ridesScreen() && ridesScreen()->controller().activeRide()
                                    ? ride_record::integer(*ridesScreen()->controller().activeRide(), "id").value_or(0)
                                    : 0;
    eachLookOpened(out, settings, QStringLiteral("customer_rides_vehicle_sheet_"),
                   [rideId] { runDetached(ridesScreen()->showChangeVehicleSheet(rideId)); });
    eachLookOpened(out, settings, QStringLiteral("customer_rides_photo_"), [] {
      if (auto* photo = ridesScreen()->findChild<QPushButton*>(QStringLiteral("ridesCaptainVehicleImage"))) photo->click();
    });
    if (auto* confirm = ridesScreen()->findChild<QPushButton*>(QStringLiteral("ridesConfirmCaptain"))) confirm->click();
    waitForRideStatus("arrived", 40);
    settle(3000);
    eachLook(out, settings, QStringLiteral("customer_rides_arrived_"), 1200);
    eachLookOpened(out, settings, QStringLiteral("customer_rides_cancel_"), [] { runDetached(ridesScreen()->cancelActiveRide()); });
    eachLookOpened(out, settings, QStringLiteral("customer_rides_details_"), [] {}, [] { scrollRidesTo(QStringLiteral("ridesActiveMap")); }, 900);
    // Read at the captain card as the trip starts: the card and the map stay where they stood.
    scrollRidesTo(QStringLiteral("ridesCaptainCard"));
    waitForRideStatus("in_progress", 40);
    settle(500);
    eachLookOpened(out, settings, QStringLiteral("customer_rides_trip_"), [] {}, [] { scrollRidesTo(QStringLiteral("ridesCaptainCard")); }, 500);
    // The completed ride opens its rating by itself; each look opens it anew.
    for (int i = 0; i < 400 && !(ridesScreen() && ridesScreen()->controller().isRatingPromptOpen()); ++i) settle(200);
    settle(800);
    screenshots::closeVisibleDialogs();
    const std::optional<Json> done = ridesScreen() ? ridesScreen()->controller().rideAwaitingRating() : std::nullopt;
    if (done) {
      const Json ride = *done;
      eachLookOpened(out, settings, QStringLiteral("customer_rides_rating_"), [ride] { runDetached(ridesScreen()->promptRideRating(ride, true)); });
      eachLookOpened(
          out, settings, QStringLiteral("customer_rides_rating_stars_"), [ride] { runDetached(ridesScreen()->promptRideRating(ride, true)); },
          [] {
            if (auto* star = shownControl<QToolButton>(QStringLiteral("rideRatingStar4"))) star->click();
            if (auto* chip = shownControl<QPushButton>(QStringLiteral("rideCompliment1"))) chip->click();
            scrollSheetToEnd(QStringLiteral("rideRatingScroll"));
          });
      eachLook(out, settings, QStringLiteral("customer_rides_after_"));
      runDetached(ridesScreen()->promptRideRating(ride, true));
      settle(1200);
      if (auto* chip = shownControl<QPushButton>(QStringLiteral("rideCompliment0"))) chip->click();
      if (auto* send = shownControl<QPushButton>(QStringLiteral("rideRatingSubmit"))) send->click();
      settle(2000);
      screenshots::closeVisibleDialogs();
    }

    app.router()->go(QStringLiteral("/customer/rides?tab=history"));
    settle(2500);
    eachLook(out, settings, QStringLiteral("customer_rides_history_"));
    if (const std::optional<Json> past = historyRide("RK-6901")) {
      const Json ride = *past;
      eachLookOpened(out, settings, QStringLiteral("customer_rides_receipt_"), [ride] { runDetached(ridesScreen()->openRideReceiptSheet(ride)); });
      eachLookOpened(out, settings, QStringLiteral("customer_rides_lost_item_"), [ride] { runDetached(ridesScreen()->openLostItemSheet(ride)); });
      // A fare dispute: paid 60.
      const auto fillComplaint = [] {
        if (auto* fare = shownControl<QPushButton>(QStringLiteral("rideComplaintCategory0"))) fare->click();
        if (auto* paid = shownControl<QLineEdit>(QStringLiteral("rideComplaintActualPaid"))) paid->setText(QStringLiteral("60"));
      };
      eachLookOpened(out, settings, QStringLiteral("customer_rides_complaint_"), [ride] { runDetached(ridesScreen()->openRideComplaintSheet(ride)); },
                     [fillComplaint] {
                       fillComplaint();
                       scrollSheetToEnd(QStringLiteral("rideComplaintScroll"));
                     });
      // Filed: the sheet closes and the ticket's page opens; then back to the history.
      const auto fileAndShowTicket = [&](const std::function<void()>& fill, const QString& submit, const QString& name) {
        settle(1200);
        fill();
        if (auto* send = shownControl<QPushButton>(submit)) send->click();
        settle(2500);
        eachLook(out, settings, name);
        app.router()->go(QStringLiteral("/customer/rides?tab=history"));
        settle(2500);
      };
      runDetached(ridesScreen()->openRideComplaintSheet(ride));
      fileAndShowTicket(fillComplaint, QStringLiteral("rideComplaintSubmit"), QStringLiteral("customer_rides_ticket_"));
      // A lost item reported: its ticket shows the item and where it was left.
      runDetached(ridesScreen()->openLostItemSheet(ride));
      fileAndShowTicket(
          [] {
            if (auto* type = shownControl<QPushButton>(QStringLiteral("rideLostItemType2"))) type->click();
            if (auto* description = shownControl<QPlainTextEdit>(QStringLiteral("rideLostItemDescription"))) {
              description->setPlainText(QStringLiteral("Black backpack with a laptop inside"));
            }
            if (auto* phone = shownControl<QLineEdit>(QStringLiteral("rideLostItemPhone"))) phone->setText(QStringLiteral("01001234567"));
          },
          QStringLiteral("rideLostItemSubmit"), QStringLiteral("customer_rides_lost_ticket_"));
    }
    if (const std::optional<Json> multi = historyRide("RK-6903")) {
      ridesScreen()->controller().reorderTrip(*multi, false);
      settle(3000);
      eachLookOpened(out, settings, QStringLiteral("customer_rides_rebooked_"), [] {}, [] { scrollRidesTo(QStringLiteral("ridesPlacesCard")); });
      eachLookOpened(out, settings, QStringLiteral("customer_rides_save_place_"),
                     [] { runDetached(ridesScreen()->openSavePlaceDialog(QStringLiteral("favorite"))); });
    }
    screenshots::closeVisibleDialogs();
  }
  test::runTask(controller->auth()->logout());
  settle(200);
  return 0;
}

}  // namespace kivo_shots::customer_rides_screenshots
