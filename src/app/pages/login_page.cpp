/*
 * Builds the login screen, or returns null when the application has no auth controller.
 */
#include "app/pages/login_page.h"

#include "app/kivo_app_controller.h"
#include "app/router/home_location.h"
#include "core/navigation/route.h"
#include "features/auth/presentation/screens/login_screen.h"

namespace kivo {

QWidget* buildLoginPage(const RouteState& state, KivoAppController& app) {
  AuthController* auth = app.auth();
  if (!auth) return nullptr;
  // The pointer form of any_cast gives null instead of throwing when extra is empty or holds
  // another type.
  const bool keepError = std::any_cast<LoginKeepsErrorOnOpen>(&state.extra) != nullptr;
  return new LoginScreen(LoginScreenDeps{*auth, &homeLocationFor}, state.queryParameters, keepError);
}

}  // namespace kivo
