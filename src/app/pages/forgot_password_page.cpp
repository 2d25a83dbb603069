/*
 * Builds ForgotPasswordScreen from the application's auth controller alone; the route state plays
 * no part in it.
 */
#include "app/pages/forgot_password_page.h"

#include "app/kivo_app_controller.h"
#include "core/navigation/route.h"
#include "features/auth/presentation/screens/forgot_password_screen.h"

namespace kivo {

QWidget* buildForgotPasswordPage(const RouteState&, KivoAppController& app) {
  return new ForgotPasswordScreen(*app.auth());
}

}  // namespace kivo
