// The administrator's rides console over the demo service, in English and Arabic, light and
// dark. Saves:
//   rides_live_<look>.png             /admin/rides: the fleet banner and the active rides
//   rides_live_narrow_<look>.png      the same 640 wide (the compact navigation bar)
//   rides_details_<look>.png          the details sheet of the first ride
//   rides_cancel_<look>.png           the cancel question of the first ride
//   rides_assign_<look>.png           the assign dialog of the first ride waiting for a captain
//   rides_captains_<look>.png         /admin/rides/captains
//   rides_captain_details_<look>.png  the full details of the first applicant
//   rides_captain_ratings_<look>.png  the ratings of the captain blocked by customers
//   rides_captain_photo_<look>.png    the photo viewer of a document
// where <look> is "<en|ar>_<light|dark>". Run it under a display of 1280 x 800:
// admin_rides_screenshots <outDir> [live|captains...].

#include "app/kivo_app.h"
#include "app/kivo_app_controller.h"
#include "app/router/app_router.h"
#include "core/config/app_instance.h"
#include "core/settings/kivo_settings_controller.h"
#include "features/auth/data/auth_token_store.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/dashboard/presentation/screens/admin/admin_rides_screen.h"
#include "support/demo_dashboard.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "live_tour.h"
#include "screenshot_setup.h"

#include <QAbstractButton>
#include <QApplication>

#include <functional>

using namespace kivo;

namespace {

using screenshots::settle;

// The visible button of that name in any window, the `index`-th one.
QAbstractButton* ridesShotButton(const char* name, int index = 0) {
  int seen = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>(QString::fromLatin1(name))) {
      if (button->isVisible() && seen++ == index) return button;
    }
  }
  return nullptr;
}

void ridesShotPress(const char* name, int index = 0) {
  if (QAbstractButton* button = ridesShotButton(name, index)) button->click();
  settle(1200);
}

AdminRidesScreen* ridesShotScreen() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (AdminRidesScreen* screen : top->findChildren<AdminRidesScreen*>()) {
      if (screen->isVisible()) return screen;
    }
  }
  return nullptr;
}

class RidesTour {
public:
  RidesTour(QDir out, test::FakeService& service) : m_out(std::move(out)) {
    screenshots::useDemoService(m_home.path(), service.apiBaseUrl());
  }

  void run(const QString& location, int width, const std::function<void(KivoSettingsController&)>& visit) {
    AppInstance::resetForTests();
    AuthTokenStore::resetMemoryForTests();
    auto controller = test::runTask(KivoAppController::create());
    test::runTask(controller->auth()->login(QString::fromLatin1(test::kDemoAdminEmail), QStringLiteral("demo1234"), true));
    KivoSettingsController& settings = *controller->settings();
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    {
      KivoApp app(controller, nullptr, screenshots::tourAppOptions());
      app.setGeometry(0, 0, width, 800);
      app.show();
      settle();
      app.router()->go(location);
      settle(2500);
      visit(settings);
      screenshots::closeVisibleDialogs();
    }
    test::runTask(controller->auth()->logout());
    settle(200);
  }

  // One shot per look; `before` opens what the shot shows, closed again after the shot.
  void eachLook(KivoSettingsController& settings, const QString& name, const std::function<void()>& before = {}, int width = 1280) {
    for (const screenshots::LiveLook& look : screenshots::kLiveLooks) {
      screenshots::switchLiveLook(settings, look);
      settle(2000);
      if (before) before();
      settle(800);
      const QString path = m_out.filePath(name + look.suffix() + QStringLiteral(".png"));
      QGuiApplication::primaryScreen()->grabWindow(0).copy(0, 0, width, 800).save(path);
      std::printf("%s\n", qPrintable(path));
      screenshots::closeVisibleDialogs();
      settle(400);
    }
    screenshots::switchLiveLook(settings, screenshots::kLiveLooks[0]);
    settle(600);
  }

private:
  QDir m_out;
  test::TempHome m_home;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "live|captains");
  if (!line) return 2;
  screenshots::startTourAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);
  RidesTour tour(line->out, service);

  if (line->wanted("live")) {
    tour.run(QStringLiteral("/admin/rides"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_live_"));
      tour.eachLook(settings, QStringLiteral("rides_details_"), [] { ridesShotPress("adminRideDetails"); });
      tour.eachLook(settings, QStringLiteral("rides_cancel_"), [] { ridesShotPress("adminRideCancel"); });
      tour.eachLook(settings, QStringLiteral("rides_assign_"), [] { ridesShotPress("adminRideAssign"); });
    });
    tour.run(QStringLiteral("/admin/rides"), 640, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_live_narrow_"), {}, 640);
    });
  }
  if (line->wanted("captains")) {
    tour.run(QStringLiteral("/admin/rides/captains"), 1280, [&](KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_captains_"));
      tour.eachLook(settings, QStringLiteral("rides_captain_details_"), [] { ridesShotPress("adminCaptainDetails", 0); });
      tour.eachLook(settings, QStringLiteral("rides_captain_ratings_"), [] { ridesShotPress("adminCaptainRatings", 4); });
      tour.eachLook(settings, QStringLiteral("rides_captain_photo_"), [] {
        if (AdminRidesScreen* screen = ridesShotScreen()) {
          screen->showPhoto(QStringLiteral("رخصة القيادة"), QStringLiteral("/storage/demo/captains/driver-licence.svg"));
        }
        settle(1200);
      });
    });
  }
  return 0;
}
