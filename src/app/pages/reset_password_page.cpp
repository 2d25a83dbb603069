/*
 * Builds the reset-password screen from the email and token in the route's query; a missing
 * parameter becomes an empty string and the screen is still built.
 */
#include "app/pages/reset_password_page.h"

#include "app/kivo_app_controller.h"
#include "core/navigation/route.h"
#include "features/auth/presentation/screens/reset_password_screen.h"

namespace kivo {

QWidget* buildResetPasswordPage(const RouteState& state, KivoAppController& app) {
  return new ResetPasswordScreen(*app.auth(), state.queryParameter(QStringLiteral("email")).value_or(QString()),
                                 state.queryParameter(QStringLiteral("token")).value_or(QString()));
}

}  // namespace kivo
