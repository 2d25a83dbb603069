// The administrator's rides console over the demo service, in English and Arabic, light and
// dark. Saves:
//   rides_live_<look>.png             /admin/rides: the fleet banner and the active rides
//   rides_live_narrow_<look>.png      the same in a window 640 wide (the compact navigation bar)
//   rides_details_<look>.png          the details sheet of the first ride
//   rides_cancel_<look>.png           the cancel question of the first ride
//   rides_assign_<look>.png           the assign dialog of the first ride waiting for a captain
//   rides_captains_<look>.png         /admin/rides/captains
//   rides_captain_details_<look>.png  the full details of the first applicant
//   rides_captain_ratings_<look>.png  the ratings of the captain blocked by customers
//   rides_captain_photo_<look>.png    the photo viewer of a document
// where <look> is "<en|ar>_<light|dark>". Run it under a display of 1280 x 800:
// admin_rides_screenshots <outDir> [live|captains...].

#include "demo_user_tour.h"
#include "features/dashboard/presentation/screens/admin/admin_rides_screen.h"
#include "support/demo_dashboard.h"

#include <QApplication>

using namespace kivo;
using screenshots::pressShown;
using screenshots::settle;

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto line = screenshots::readTourCommandLine(argc, argv, "live|captains");
  if (!line) return 2;
  screenshots::startTourAssets();
  screenshots::DemoUserTour tour(line->out, test::kDemoAdminEmail);

  if (line->wanted("live")) {
    tour.run(QStringLiteral("/admin/rides"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_live_"));
      tour.eachLook(settings, QStringLiteral("rides_details_"), [] { pressShown(QStringLiteral("adminRideDetails")); }, true);
      tour.eachLook(settings, QStringLiteral("rides_cancel_"), [] { pressShown(QStringLiteral("adminRideCancel")); }, true);
      tour.eachLook(settings, QStringLiteral("rides_assign_"), [] { pressShown(QStringLiteral("adminRideAssign")); }, true);
    });
    tour.run(
        QStringLiteral("/admin/rides"),
        [&](KivoApp&, KivoSettingsController& settings) { tour.eachLook(settings, QStringLiteral("rides_live_narrow_")); }, 640);
  }
  if (line->wanted("captains")) {
    tour.run(QStringLiteral("/admin/rides/captains"), [&](KivoApp&, KivoSettingsController& settings) {
      tour.eachLook(settings, QStringLiteral("rides_captains_"));
      tour.eachLook(settings, QStringLiteral("rides_captain_details_"), [] { pressShown(QStringLiteral("adminCaptainDetails")); }, true);
      tour.eachLook(
          settings, QStringLiteral("rides_captain_ratings_"),
          [] {
            pressShown(QStringLiteral("adminCaptainFilter_blocked_customers"));
            pressShown(QStringLiteral("adminCaptainRatings"));
          },
          true);
      tour.eachLook(
          settings, QStringLiteral("rides_captain_photo_"),
          [] {
            if (auto* screen = screenshots::shownWidget<AdminRidesScreen>(QString())) {
              screen->showPhoto(QStringLiteral("رخصة القيادة"), QStringLiteral("/storage/demo/captains/driver-licence.svg"));
            }
            settle(1200);
          },
          true);
    });
  }
  return 0;
}
