#include "app/pages/register_page.h"

#include "app/kivo_app_controller.h"
#include "app/router/home_location.h"
#include "core/navigation/route.h"
#include "features/auth/presentation/screens/register_screen.h"

#include <QUrl>

namespace kivo {

QWidget* buildRegisterPage(const RouteState& state, KivoAppController& app) {
  // The whole location, query included: an invite link arrives as "/register?ref=<code>".
  return new RegisterScreen(*app.auth(), &homeLocationFor, QUrl(state.location));
}

}  // namespace kivo
