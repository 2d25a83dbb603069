// Shows a demo store's page with three items in the cart, in English and Arabic, light and dark,
// and saves "<outDir>/store_page_<en|ar>_<light|dark>.png" and its app bar alone,
// "<outDir>/store_cart_button_<en|ar>_<light|dark>.png".
// Run it under a display: store_page_screenshots <outDir>.

#include "features/customer/data/cart_store.h"
#include "features/customer/presentation/store/store_info_screen.h"
#include "screenshot_setup.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QTest>

namespace kivo_shots::store_page_screenshots {

using namespace kivo;

// Puts a fixed cart in place, then opens the store page in a fresh window for each language and
// theme and saves the window and its app bar. The service, the client and the cart are set up once
// and shared by the four rounds. The exit code is 2 without an output folder and 0 otherwise.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> out = screenshots::outputFolder(argc, argv);
  if (!out) return 2;
  screenshots::loadAssets();
  test::FakeService service;
  service.start();
  test::installDemoData(service);
  auto http = test::makeTestHttpClient(service);
  CustomerCartItem rice, bread;
  rice.productId = 1001;
  rice.qty = 2;
  bread.productId = 1002;
  bread.qty = 1;
  // The cart is set through a static call before a page exists, so each page opens with the same 2
  // + 1 = 3 items.
  CartStore::setAllFromItems({rice, bread});

  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    QWidget window;
    applyTheme(&window, look.theme, look.locale);
    window.setAutoFillBackground(true);
    window.setLocale(look.locale);
    window.resize(1100, 760);
    StoreInfoScreenDeps deps;
    deps.storefront.http = http.get();
    deps.storefront.apiBase = service.apiBaseUrl();
    deps.backendBaseUri = QUrl(service.apiBaseUrl());
    auto* screen = new StoreInfoScreen(QStringLiteral("301"), deps, &window);
    // The window has no layout, so the page must be given the window's size by hand.
    screen->resize(window.size());
    window.show();
    (void)kivo::test::waitFor([screen] { return screen->loadState() == StoreInfoScreen::LoadState::done; }, 5000);
    QTest::qWait(600);  // the pictures
    window.grab().save(out->filePath(QStringLiteral("store_page_%1.png").arg(look.suffix)));
    // When no bar of this name is found, only the second picture is left out.
    if (QWidget* bar = screen->findChild<QWidget*>(QStringLiteral("storeAppBar"))) {
      bar->grab().save(out->filePath(QStringLiteral("store_cart_button_%1.png").arg(look.suffix)));
    }
  }
  return 0;
}

}  // namespace kivo_shots::store_page_screenshots
