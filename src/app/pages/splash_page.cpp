/*
 * Builds the splash screen from the auth controller, the settings and homeLocationFor, with the
 * last dependency left null.
 */
#include "app/pages/splash_page.h"

#include "app/kivo_app_controller.h"
#include "app/router/home_location.h"
#include "core/navigation/route.h"
#include "features/splash/presentation/splash_screen.h"

namespace kivo {

QWidget* buildSplashPage(const RouteState&, KivoAppController& app) {
  return new SplashScreen(SplashScreenDeps{app.auth(), app.settings(), &homeLocationFor, nullptr});
}

}  // namespace kivo
