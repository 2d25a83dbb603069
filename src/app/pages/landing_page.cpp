/*
 * Builds the first-launch landing screen from the settings, the auth controller and
 * homeLocationFor, passing both services on just as the application returns them.
 */
#include "app/pages/landing_page.h"

#include "app/kivo_app_controller.h"
#include "app/router/home_location.h"
#include "core/navigation/route.h"
#include "features/landing/presentation/first_launch_landing_screen.h"

namespace kivo {

QWidget* buildFirstLaunchLandingPage(const RouteState&, KivoAppController& app) {
  return new FirstLaunchLandingScreen(FirstLaunchLandingDeps{app.settings(), app.auth(), &homeLocationFor});
}

}  // namespace kivo
