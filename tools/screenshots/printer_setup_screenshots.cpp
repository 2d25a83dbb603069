// Shows the printer settings and section printers screens over a local fake service and two
// listed printers, and the device dialogs (the mode choice, the cashier network as a client and as
// a host) over a real hub client, in English and Arabic, light and dark, and saves
// "<outDir>/<printer_settings|section_printers|mode_dialog|hub_dialog_client|hub_dialog_host>_<en|ar>_<light|dark>.png".
// Run it under a display: printer_setup_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/network/kivo_http_client.h"
#include "core/platform/engine_binding.h"
#include "core/platform/fake_secret_keyring.h"
#include "core/platform/protected_store.h"
#include "core/settings/preferences.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/time_source.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/pos/local_hub_client.h"
#include "features/dashboard/data/seller/pos/local_hub_server.h"
#include "features/dashboard/data/seller/pos/local_pos_hub_stores.h"
#include "core/printing/receipt_document.h"
#include "features/dashboard/presentation/screens/seller/pos/desks/pos_hub_dialogs.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_pos_section_printers_screen.h"
#include "features/dashboard/presentation/screens/seller/printer_setup/seller_printer_settings_screen.h"

#include "features/dashboard/presentation/seller/printer_setup/printer_setup_test_support.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/task_outcome.h"
#include "support/temp_home.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace kivo_shots::printer_setup_screenshots {

using namespace kivo;

namespace {

// The category is wrapped in a one-element array. An empty section is allowed, as for the fries,
// and gives a product that belongs to no section.
Json printerShotProduct(int id, const char* name, const char* section, const char* category) {
  return Json{{"id", id}, {"name", name}, {"section", section}, {"categories", Json::array({category})}};
}

// Called once per look, because product and category names follow the language. Section names stay
// in English in both, so "Grill" and "Drinks" still match the sections named in
// printerShotConfig().
void serveStore(test::FakeService& service, bool arabic) {
  const auto pick = [arabic](const char* en, const char* ar) { return arabic ? ar : en; };
  std::vector<Json> products = {
      printerShotProduct(1, pick("Beef burger", "برجر لحم"), "Grill", pick("Mains", "أطباق رئيسية")),
      printerShotProduct(2, pick("Chicken shawarma", "شاورما فراخ"), "Grill", pick("Mains", "أطباق رئيسية")),
      printerShotProduct(3, pick("Cola", "كولا"), "Drinks", pick("Drinks", "مشروبات")),
      printerShotProduct(4, pick("Mango juice", "عصير مانجو"), "Drinks", pick("Drinks", "مشروبات")),
      printerShotProduct(5, pick("Fries", "بطاطس"), "", pick("Sides", "إضافات")),
      printerShotProduct(6, pick("Basbousa", "بسبوسة"), "Desserts", pick("Desserts", "حلويات")),
  };
  // One page holds everything: `last_page` equals `current_page`, and the six products are fewer
  // than the 100 of `per_page`.
  service.on("GET", "/api/seller/products",
             test::FakeResponse::json(200, Json{{"products", products},
                                                {"pagination", {{"current_page", 1}, {"last_page", 1}, {"per_page", 100}}}}));
  service.on("GET", "/api/seller/dashboard", test::FakeResponse::json(200, Json{{"storeOpen", true}}));
}

// Covers a different state for each section: Grill has a printer, Drinks has a row with an empty
// printer, and Desserts is listed only as a custom section. Paper widths are keyed by printer url,
// so "Kitchen" gets 58 mm and "Front" 80 mm. Both urls must also be among the printers that run()
// lists.
Json printerShotConfig() {
  return Json{{"sectionPrintingEnabled", true},
              {"cashierPrinterUrl", "Front"},
              {"cashierPrinterName", "Front desk"},
              {"deliveryCashierPrinterUrl", "Kitchen"},
              {"deliveryCashierPrinterName", "Kitchen printer"},
              {"printerPaperWidthsMm", Json{{"Front", 80}, {"Kitchen", 58}}},
              {"customSections", Json::array({"Desserts"})},
              {"sectionPrinters", Json::array({Json{{"section", "Grill"}, {"printerUrl", "Kitchen"}, {"printerName", "Kitchen printer"}},
                                               Json{{"section", "Drinks"}, {"printerUrl", ""}, {"printerName", ""}}})}};
}

// Shows `screen` in a themed window of the locale, lets it load and saves the window.
bool shootScreen(QWidget* screen, const KivoTheme& theme, const QLocale& locale, const std::function<bool()>& ready,
                 const QString& path) {
  QWidget window;
  applyTheme(&window, theme, locale);
  window.setLocale(locale);
  window.resize(1440, 960);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window takes ownership of the screen here and deletes it on return, so a caller must pass
  // a screen made with `new` and not touch its pointer afterwards.
  screen->setParent(&window);
  layout->addWidget(screen);
  window.show();
  (void)kivo::test::waitFor(ready, 10000);
  // The wait above drops its result, so a screen that is not ready within 10 seconds is still
  // pictured as it stands. The extra 400 ms runs the event loop, which lets pending layout and
  // painting finish.
  QTest::qWait(400);
  const QPixmap picture = window.grab();
  return !picture.isNull() && picture.save(path);
}

// Opens a dialog over a themed window, lets `prepare` set it up and saves the dialog alone.
template <typename D>
bool shootDialog(QCoro::Task<void> open, QWidget& window, const std::function<void(D*)>& prepare, const QString& path) {
  // The task is held rather than waited for, since the dialog has to be found, pictured and closed
  // while it is still open.
  auto running = test::startTask(std::move(open));
  D* dialog = nullptr;
  (void)kivo::test::waitFor([&] { return (dialog = window.findChild<D*>()) != nullptr && dialog->isVisible(); }, 5000);
  // Null only when no dialog of type D turned up within 5 seconds. One that was found but is still
  // hidden by then goes on to be pictured.
  if (!dialog) return false;
  if (prepare) prepare(dialog);
  QTest::qWait(400);
  const QPixmap picture = dialog->grab();
  // Closing comes after the grab, which has already copied the pixels. The task then gets up to 3
  // seconds to end before the next dialog is opened over the same window.
  dialog->reject();
  running->wait(3000);
  return !picture.isNull() && picture.save(path);
}

}  // namespace

// Returns 2 without an output folder, 1 when the service does not start or a picture fails, and 0
// when all 20 pictures (five for each of four looks) are saved.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  const QString assets = screenshots::loadAssets();
  pdf::setReceiptFontAssetsFolder(assets);
  test::TempHome home;

  test::FakeService service;
  if (!service.start()) return 1;
  const std::unique_ptr<KivoHttpClient> http = test::makeTestHttpClient(service);
  test::ScriptedSellerProfile profile;
  profile.install(service);
  test::ScriptedDirectPrinting printing;
  printing.printers = {{"Front", "Front desk", true}, {"Kitchen", "Kitchen printer", false}};

  // The hub client of the dialogs: a client of two hosts with its key.
  Preferences preferences(QDir(home.path()).filePath(QStringLiteral("hub.ini")));
  ProtectedStoreOptions protectedOptions;
  protectedOptions.keyring = test::unreachableKeyring();
  ProtectedStore protectedStore(protectedOptions);
  SellerPosHubEnvironment environment{&preferences, &TimeSource::system(), &protectedStore,
                                      QDir(home.path()).filePath(QStringLiteral("seller_pos"))};
  SellerPosHubManager manager(environment);
  // Stored before the hub client is built and loaded, under the same seller id "42", so the
  // settings are in place when load() runs. The host field carries both addresses in one
  // comma-separated string.
  test::runTask(LocalPosHubConfigStore(preferences)
                    .save(LocalPosHubConfig{"client", "192.168.1.10, 192.168.1.11", 8787, "Till 2"}, "42"));
  LocalHubClientOptions options;
  options.environment = environment;
  options.manager = &manager;
  LocalHubClient hub(QStringLiteral("42"), options);
  test::runTask(hub.load());
  test::runTask(hub.saveHubKey(QStringLiteral("K7M4P-Q9RTX")));
  // Agrees with the path that the dialogs are given as the current one,
  // "/seller/pos/active-orders".
  test::runTask(hub.savePreferredWorkspaceMode(SellerPosWorkspaceMode::activeOrders));

  bool ok = true;
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const QLocale& locale = look.locale;
    const KivoTheme& theme = look.theme;
    const QString suffix = look.suffix + QStringLiteral(".png");
    serveStore(service, arabic);
    // Set afresh for each look, so every pair of screens starts from the same printer setup.
    profile.printerConfig = printerShotConfig();

    SellerPrinterSettingsScreenDeps settingsDeps;
    settingsDeps.http = http.get();
    settingsDeps.sellerId = [] { return QStringLiteral("42"); };
    auto* settings = new SellerPrinterSettingsScreen(std::move(settingsDeps));
    // The call stands left of `&& ok`, so an earlier failure does not skip this picture: with `ok`
    // already false the screen is still shown and saved, and `ok` stays false. The other shots
    // follow the same pattern.
    ok = shootScreen(settings, theme, locale, [settings] { return !settings->loading(); },
                     out.filePath(QStringLiteral("printer_settings_") + suffix)) && ok;

    SellerPosSectionPrintersScreenDeps sectionDeps;
    sectionDeps.http = http.get();
    sectionDeps.sellerId = [] { return QStringLiteral("42"); };
    sectionDeps.canOpenClose = [] { return true; };
    auto* sections = new SellerPosSectionPrintersScreen(std::move(sectionDeps));
    // Ready needs both conditions, as the screen's content and the store's open state are tracked
    // apart. The dashboard route of serveStore() supplies `storeOpen`.
    ok = shootScreen(sections, theme, locale, [sections] { return sections->loadedOnce() && sections->storeOpen().has_value(); },
                     out.filePath(QStringLiteral("section_printers_") + suffix)) && ok;

    // One window serves the three dialogs of a look and is destroyed at the end of the pass, so
    // the next look starts with a new one.
    QWidget window;
    applyTheme(&window, theme, locale);
    window.setLocale(locale);
    window.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    window.resize(1000, 800);
    window.show();
    PosDeviceDialogDeps deps;
    deps.hub = &hub;
    deps.currentPath = [] { return QStringLiteral("/seller/pos/active-orders"); };
    // Going to a route does nothing here, as there is no router behind the window.
    deps.goToRoute = [](const QString&) {};
    ok = shootDialog<PosWorkspaceModeDialog>(showDeviceWorkspaceModeDialog(&window, deps), window, {},
                                             out.filePath(QStringLiteral("mode_dialog_") + suffix)) && ok;
    ok = shootDialog<PosHubConfigDialog>(showHubConfigDialog(&window, deps), window, {},
                                         out.filePath(QStringLiteral("hub_dialog_client_") + suffix)) && ok;
    // Picks the entry by its stored value "host", not by its label, so it works in Arabic as in
    // English. Only the open dialog is switched, and shootDialog() then rejects it; the next
    // look's client picture relies on the hub still being a client.
    const std::function<void(PosHubConfigDialog*)> asHost = [](PosHubConfigDialog* dialog) {
      auto* mode = dialog->findChild<QComboBox*>(QStringLiteral("posHubMode"));
      mode->setCurrentIndex(mode->findData(QStringLiteral("host")));
    };
    ok = shootDialog<PosHubConfigDialog>(showHubConfigDialog(&window, deps), window, asHost,
                                         out.filePath(QStringLiteral("hub_dialog_host_") + suffix)) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::printer_setup_screenshots
