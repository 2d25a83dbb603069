/*
 * Builds the public pages and gives those in the public frame one common set of callbacks for
 * sign-in state and store activities. The callbacks run later, when a screen asks, so they read
 * the current user afresh each time. The company page takes no application argument and looks the
 * controller up through KivoScope instead.
 */
#include "app/pages/public_pages.h"

#include "app/kivo_app_controller.h"
#include "app/kivo_scope.h"
#include "app/router/home_location.h"
#include "core/navigation/route.h"
#include "core/network/kivo_api_client.h"
#include "features/about/presentation/about_screen.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/blog/presentation/blog_index_screen.h"
#include "features/blog/presentation/blog_post_screen.h"
#include "features/company/presentation/company_screen.h"
#include "features/contact/presentation/contact_screen.h"
#include "features/customer/data/catalog_repository.h"

#include <QPointer>

namespace kivo {

namespace {

// A null client yields an empty list without a request. The repository is a local of the
// coroutine, so it stays alive across the co_await that uses it.
QCoro::Task<std::vector<PublicStoreActivity>> loadPublicStoreActivities(KivoHttpClient* http) {
  std::vector<PublicStoreActivity> out;
  if (!http) co_return out;
  CatalogRepository repository(*http);
  QCoro::Task<std::vector<CatalogStoreActivity>> loading = repository.fetchStoreActivities();
  const std::vector<CatalogStoreActivity> activities = co_await std::move(loading);
  for (const CatalogStoreActivity& activity : activities) out.push_back({activity.key, activity.labelEn, activity.labelAr});
  co_return out;
}

PublicFrameDeps publicFrameDepsOf(const RouteState& state, KivoAppController& app) {
  PublicFrameDeps deps;
  deps.settings = app.settings();
  // QPointer turns null when the controller is destroyed; a callback run after that reports nobody
  // signed in.
  QPointer<AuthController> auth(app.auth());
  deps.signedInHome = [auth]() -> std::optional<QString> {
    const std::optional<AppUser> user = auth ? auth->currentUser() : std::nullopt;
    if (!user) return std::nullopt;
    return homeLocationFor(user);
  };
  // guard is the context object of the connection: once it is destroyed, Qt drops the connection
  // and onChange is not called again.
  deps.watchSignIn = [auth](QObject* guard, std::function<void()> onChange) {
    if (auth) QObject::connect(auth.data(), &AuthController::changed, guard, std::move(onChange));
  };
  KivoHttpClient* http = app.httpClient();
  deps.loadActivities = [http] { return loadPublicStoreActivities(http); };
  deps.matchedLocation = state.matchedLocation;
  return deps;
}

}  // namespace

QWidget* buildAboutPage(const RouteState& state, KivoAppController& app) { return new AboutScreen(publicFrameDepsOf(state, app)); }

QWidget* buildContactPage(const RouteState& state, KivoAppController& app) {
  ContactScreenDeps deps;
  deps.frame = publicFrameDepsOf(state, app);
  deps.http = app.httpClient();
  QPointer<AuthController> auth(app.auth());
  deps.signedIn = [auth] { return auth && auth->currentUser().has_value(); };
  return new ContactScreen(std::move(deps));
}

QWidget* buildBlogIndexPage(const RouteState& state, KivoAppController& app) {
  return new BlogIndexScreen(publicFrameDepsOf(state, app));
}

QWidget* buildBlogPostPage(const RouteState& state, KivoAppController& app) {
  return new BlogPostScreen(state.pathParameter(QStringLiteral("slug")), publicFrameDepsOf(state, app));
}

QWidget* buildCompanyPage(const RouteState&) {
  CompanyScreenDeps deps;
  // With a null context the lookup goes straight to the controller last placed into a scope. If
  // none is alive, deps.http keeps its default.
  if (KivoAppController* app = KivoScope::maybeOf(nullptr)) deps.http = app->httpClient();
  return new CompanyScreen(std::move(deps));
}

}  // namespace kivo
