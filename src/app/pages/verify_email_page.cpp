/*
 * Builds the verify-email screen, passing the query's "continue" value on as an optional, so an
 * absent parameter stays distinct from an empty one.
 */
#include "app/pages/verify_email_page.h"

#include "app/kivo_app_controller.h"
#include "app/router/home_location.h"
#include "core/navigation/route.h"
#include "features/auth/presentation/screens/verify_email_screen.h"

namespace kivo {

QWidget* buildVerifyEmailPage(const RouteState& state, KivoAppController& app) {
  return new VerifyEmailScreen(*app.auth(), &homeLocationFor, state.queryParameter(QStringLiteral("continue")));
}

}  // namespace kivo
