/*
 * Builds the phone sign-in screen over the auth controller and homeLocationFor, or returns null
 * when the application has no auth controller.
 */
#include "app/pages/phone_login_page.h"

#include "app/kivo_app_controller.h"
#include "app/router/home_location.h"
#include "features/auth/presentation/screens/phone_login_screen.h"

namespace kivo {

QWidget* buildPhoneLoginPage(const RouteState& /*state*/, KivoAppController& app) {
  AuthController* auth = app.auth();
  if (!auth) return nullptr;
  return new PhoneLoginScreen(PhoneLoginScreenDeps{*auth, &homeLocationFor, {}});
}

}  // namespace kivo
