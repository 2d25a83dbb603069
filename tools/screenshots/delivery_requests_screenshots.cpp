// Shows the seller's delivery requests desk over the demo service, signed in as the demo seller,
// in English and Arabic, light and dark, and saves "<outDir>/<name>_<en|ar>_<light|dark>.png" for
// the Active tab with a zone chosen ("requests_active"), the Delivered tab with its filter
// ("requests_delivered"), the narrow page ("requests_narrow"), the area pricing sheet
// ("area_pricing"), the delivery zones ("delivery_zones") and the zone's edit dialog
// ("zone_edit"). Run it under a display: delivery_requests_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_requests_screen.h"
#include "features/dashboard/presentation/screens/seller/delivery_desk/seller_delivery_settings_screen.h"

#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QNetworkCookieJar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kivo_shots::delivery_requests_screenshots {

using namespace kivo;

namespace {

// Pictures are taken page by page over one demo service that lasts the whole run. For each
// language a client is signed in once and then used for both light and dark; every page gets its
// own window in its own block, so it is destroyed before the next one is built. Most steps wait
// for a condition on the screen rather than a fixed time, and dialogs are opened as detached tasks
// so that the run can go on to photograph and close them. The results of the saves are gathered
// into one flag that decides the exit code.
std::unique_ptr<KivoHttpClient> requestsSellerClient(const test::FakeService& service, bool arabic) {
  auto anonymous = test::makeTestHttpClient(service);
  Json login{{"email", test::kDemoSellerEmail}, {"password", test::kDemoPassword}};
  // The login goes through a client without a token; the token in its reply is then handed to the
  // client that is returned.
  const HttpResponse reply = test::runTask(anonymous->post(QStringLiteral("/auth/login"), login));
  const QString token = QString::fromStdString(reply.data["data"]["token"].get<std::string>());
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  // The language is captured by value and fixed for the client's lifetime, which is why the run
  // needs one client for each language.
  settings.languageCode = [arabic] { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// Keeps a top-level window together with the navigator its screen uses. Both last as long as this
// object, so pointers to the screen must not be used after it goes out of scope.
struct RequestsWindow {
  std::unique_ptr<QWidget> window;
  test::RecordingNavigator navigator{QStringLiteral("/seller/delivery-requests")};

  void show(QWidget* screen, const screenshots::Look& look, QSize size) {
    window = std::make_unique<QWidget>();
    applyTheme(window.get(), look.theme, look.locale);
    window->setLocale(look.locale);
    // Attached while the window is still empty, so the navigator is in place before the screen is
    // added and shown.
    ScreenNavigator::attach(window.get(), &navigator);
    window->resize(size);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // From here the window owns the screen and deletes it; callers create it with new and never
    // delete it themselves.
    screen->setParent(window.get());
    layout->addWidget(screen);
    window->show();
  }
  // Lets the event loop run for half a second so that pending changes are painted, then returns
  // false if the grab is empty or the file can't be written.
  bool save(const QString& path) const {
    QTest::qWait(500);
    const QPixmap picture = window->grab();
    return !picture.isNull() && picture.save(path);
  }
};

// Looks for a descendant dialog by object name until it is visible or 5 seconds have passed. Null
// means the last lookup found no dialog of that name, and the caller then skips its picture.
QDialog* waitForDialog(QWidget* window, const char* name) {
  QDialog* dialog = nullptr;
  (void)kivo::test::waitFor([&] { return (dialog = window->findChild<QDialog*>(QString::fromLatin1(name))) && dialog->isVisible(); }, 5000);
  return dialog;
}

}  // namespace

int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  // Exit code 2 stands for no usable output folder, while 1 covers a service that didn't start or
  // a picture that couldn't be saved.
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  screenshots::loadAssets();
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);

  bool ok = true;
  for (const bool arabic : {false, true}) {
    const std::unique_ptr<KivoHttpClient> http = requestsSellerClient(service, arabic);
    for (const bool dark : {false, true}) {
      const screenshots::Look look = screenshots::applyLook(arabic, dark);
      const QString suffix = look.suffix + QStringLiteral(".png");
      {
        RequestsWindow shot;
        SellerDeliveryRequestsScreenDeps deps;
        deps.http = http.get();
        auto* screen = new SellerDeliveryRequestsScreen(std::move(deps));
        shot.show(screen, look, QSize(1280, 1500));
        (void)kivo::test::waitFor([screen] { return screen->phase() == SellerDeliveryRequestsScreen::Phase::loaded && !screen->zones().empty(); },
                              10000);
        screen->selectZone(screen->zones().front());
        if (auto* amount = shot.window->findChild<QLineEdit*>("sellerDeliveryAmount")) amount->setText(QStringLiteral("185"));
        // The save stands on the left of the && on purpose: with the flag first, one failed
        // picture would stop all later ones from being taken.
        ok = shot.save(out.filePath(QStringLiteral("requests_active_") + suffix)) && ok;
        screen->selectTab(seller::DeliveryRequestTab::delivered);
        screen->setPresetToday();
        (void)kivo::test::waitFor([screen] { return screen->phase() == SellerDeliveryRequestsScreen::Phase::loaded; }, 10000);
        ok = shot.save(out.filePath(QStringLiteral("requests_delivered_") + suffix)) && ok;
        // Started without waiting for its end, since the sheet has to be open while it is
        // photographed and is closed further down.
        runDetached(screen->openAreaPricingSheet());
        if (QWidget* sheet = nullptr; kivo::test::waitFor([&] { return (sheet = shot.window->window()->findChild<QWidget*>("sellerAreaPricingSheet")) &&
                                                                     sheet->isVisible(); },
                                                       5000)) {
          QTest::qWait(800);
          ok = shot.save(out.filePath(QStringLiteral("area_pricing_") + suffix)) && ok;
          if (auto* dialog = qobject_cast<QDialog*>(sheet->window())) dialog->reject();
          // Gives the event loop time to handle the closing before the window is destroyed at the
          // end of this block.
          QTest::qWait(300);
        }
      }
      {
        RequestsWindow shot;
        SellerDeliveryRequestsScreenDeps deps;
        deps.http = http.get();
        auto* screen = new SellerDeliveryRequestsScreen(std::move(deps));
        shot.show(screen, look, QSize(640, 1500));
        (void)kivo::test::waitFor([screen] { return screen->phase() == SellerDeliveryRequestsScreen::Phase::loaded; }, 10000);
        // Passes no zone, unlike the wide page above, where the first zone is chosen.
        screen->selectZone(std::nullopt);
        ok = shot.save(out.filePath(QStringLiteral("requests_narrow_") + suffix)) && ok;
      }
      {
        RequestsWindow shot;
        SellerDeliverySettingsScreenDeps deps;
        deps.http = http.get();
        auto* screen = new SellerDeliverySettingsScreen(std::move(deps));
        shot.show(screen, look, QSize(1280, 1100));
        (void)kivo::test::waitFor([screen] { return screen->settings().has_value() && !screen->loading(); }, 10000);
        ok = shot.save(out.filePath(QStringLiteral("delivery_zones_") + suffix)) && ok;
        // Both checks are needed before taking the first zone: the settings may be absent, and the
        // list of zones may be empty.
        if (screen->settings() && !screen->settings()->zones.empty()) {
          runDetached(screen->editZone(screen->settings()->zones.front()));
          if (QDialog* dialog = waitForDialog(shot.window.get(), "sellerZoneDialog")) {
            ok = shot.save(out.filePath(QStringLiteral("zone_edit_") + suffix)) && ok;
            // The dialog is closed before the block ends, and the short wait lets that be
            // processed while the window and screen still exist.
            dialog->reject();
            QTest::qWait(200);
          }
        }
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::delivery_requests_screenshots
