// Shows the seller's home page, delivery operations and cash remittances over the demo service,
// signed in as the demo seller, in English and Arabic, light and dark, and saves
// "<outDir>/<seller_home|seller_home_narrow|delivery_ops|cash_remittances>_<en|ar>_<light|dark>.png"
// and the delivery operations' actions dialog as "delivery_ops_actions_<en|ar>_<light|dark>.png".
// Run it under a display: seller_desk_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "features/auth/domain/app_user.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_cash_remittances_screen.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_ops_screen.h"
#include "features/dashboard/presentation/screens/seller/home/seller_home_screen.h"

#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QNetworkCookieJar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kivo_shots::seller_desk_screenshots {

using namespace kivo;

namespace {

// The demo seller's API client, signed in with the token of its sign-in.
std::unique_ptr<KivoHttpClient> deskSellerClient(const test::FakeService& service, bool arabic) {
  // A client without a token makes the sign-in call. Only the token string is kept from its reply,
  // so that client can go away when the function returns.
  auto anonymous = test::makeTestHttpClient(service);
  Json login{{"email", test::kDemoSellerEmail}, {"password", test::kDemoPassword}};
  const HttpResponse reply = test::runTask(anonymous->post(QStringLiteral("/auth/login"), login));
  const QString token = QString::fromStdString(reply.data["data"]["token"].get<std::string>());
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  // Both callbacks capture by value and stay valid after this function ends. The language is fixed
  // for the client's life, so run() makes one client for each language.
  settings.languageCode = [arabic] { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// Builds the signed-in user by hand for the home screen, which asks for it through a callback; the
// API calls themselves rely on the client's token.
AppUser deskOwner() {
  AppUser user;
  user.id = QStringLiteral("3");
  user.roles = {QStringLiteral("seller")};
  user.isSellerActive = true;
  user.sellerContext = SellerContext{true, {}};
  return user;
}

// Keeps the window and its navigator with the caller, so the screen is still alive after shootDesk
// returns and can be used further, as the actions dialog needs.
struct DeskWindow {
  std::unique_ptr<QWidget> window;
  test::RecordingNavigator navigator{QStringLiteral("/seller/home")};
};

// Shows `screen` in a themed window of the locale until `ready`, then saves the window.
bool shootDesk(DeskWindow& desk, QWidget* screen, const screenshots::Look& look, QSize size, const std::function<bool()>& ready,
               const QString& path) {
  desk.window = std::make_unique<QWidget>();
  // Theme, locale and navigator are set before the screen joins the window, so it finds them there
  // when it is first shown.
  applyTheme(desk.window.get(), look.theme, look.locale);
  desk.window->setLocale(look.locale);
  ScreenNavigator::attach(desk.window.get(), &desk.navigator);
  desk.window->resize(size);
  auto* layout = new QVBoxLayout(desk.window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  // From here the window owns the screen, which is why callers create it with plain new and never
  // delete it. The zero margins let it fill the picture.
  screen->setParent(desk.window.get());
  layout->addWidget(screen);
  desk.window->show();
  (void)kivo::test::waitFor(ready, 10000);
  // The wait above ends when the screen is ready or after 10000 ms, and the picture is taken in
  // both cases. The extra half second lets late painting finish.
  QTest::qWait(500);
  const QPixmap picture = desk.window->grab();
  return !picture.isNull() && picture.save(path);
}

}  // namespace

// Returns 2 without an output folder, 1 when the service does not start or a picture fails, and 0
// otherwise.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  screenshots::loadAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);

  bool ok = true;
  for (const bool arabic : {false, true}) {
    // The screens receive this client as a raw pointer. It is declared outside the blocks that
    // hold their windows, so it outlives each of them.
    const std::unique_ptr<KivoHttpClient> http = deskSellerClient(service, arabic);
    for (const bool dark : {false, true}) {
      // Applied before the screens are built, because it changes the palette, default locale and
      // direction of the whole application.
      const screenshots::Look look = screenshots::applyLook(arabic, dark);
      const QString suffix = look.suffix + QStringLiteral(".png");
      // The same screen is built anew for each width, giving for example
      // "seller_home_en_light.png" at 1440 and "seller_home_narrow_en_light.png" at 820.
      for (const auto& [name, size] : {std::pair{QStringLiteral("seller_home_"), QSize(1440, 1000)},
                                       std::pair{QStringLiteral("seller_home_narrow_"), QSize(820, 1400)}}) {
        DeskWindow desk;
        SellerHomeScreenDeps deps;
        deps.http = http.get();
        deps.currentUser = [] { return std::optional<AppUser>(deskOwner()); };
        auto* home = new SellerHomeScreen(std::move(deps));
        // The shot stands to the left of "ok", so it is still taken after an earlier failure, and
        // that failure is still remembered.
        ok = shootDesk(desk, home, look, size, [home] { return home->phase() == SellerHomeScreen::Phase::loaded; },
                       out.filePath(name + suffix)) &&
             ok;
      }
      {
        DeskWindow desk;
        SellerDeliveryOpsScreenDeps deps;
        deps.http = http.get();
        auto* ops = new SellerDeliveryOpsScreen(std::move(deps));
        ok = shootDesk(desk, ops, look, QSize(1280, 2000),
                       [ops] { return ops->phase() == SellerDeliveryOpsScreen::Phase::loaded; },
                       out.filePath(QStringLiteral("delivery_ops_") + suffix)) &&
             ok;
        // The dialog belongs to one assignment, so this part needs a loaded payload with at least
        // one entry.
        if (ops->payload() && !ops->payload()->assignments.empty()) {
          // Started detached so that this function can go on to find the dialog, photograph it and
          // close it.
          runDetached(ops->openAssignment(ops->payload()->assignments.front()));
          QDialog* dialog = nullptr;
          (void)kivo::test::waitFor([&] { return (dialog = desk.window->findChild<QDialog*>("sellerDeliveryOpsActions")) && dialog->isVisible(); },
                                5000);
          if (dialog) {
            QTest::qWait(300);
            ok = dialog->grab().save(out.filePath(QStringLiteral("delivery_ops_actions_") + suffix)) && ok;
            dialog->reject();
            // Runs the event loop briefly after the close, so the detached task can finish before
            // the block destroys the window and the screen under it.
            QTest::qWait(100);
          }
        }
      }
      {
        DeskWindow desk;
        SellerCashRemittancesScreenDeps deps;
        deps.http = http.get();
        auto* cash = new SellerCashRemittancesScreen(std::move(deps));
        // Readiness is the screen's own loaded phase, so the picture normally shows the
        // remittances and not a loading state.
        ok = shootDesk(desk, cash, look, QSize(1280, 1100),
                       [cash] { return cash->phase() == SellerCashRemittancesScreen::Phase::loaded; },
                       out.filePath(QStringLiteral("cash_remittances_") + suffix)) &&
             ok;
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::seller_desk_screenshots
