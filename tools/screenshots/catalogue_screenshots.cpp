// Shows the seller catalogue over the demo service as the demo seller: the product list as a table
// and as cards, the product form of a dish with options, the product detail, the option
// templates (in pick mode, with the editor open), the inventory alerts, the offers and the offer
// editor (an offer with a picture, and a new combo of two products at 900 wide), in English and
// Arabic, light and dark, and saves "<outDir>/<products_table|products_cards|product_form|
// product_detail|option_templates|inventory_alerts|promotions|promotion_editor|promotion_combo>_<en|ar>_<light|dark>.png".
// Run it under a display: catalogue_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_inventory_alerts_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_info_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_option_templates_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_product_update_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotion_create_screen.h"
#include "features/dashboard/presentation/screens/seller/promotions/seller_promotions_screen.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QNetworkCookieJar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace kivo_shots::catalogue_screenshots {

using namespace kivo;

namespace {

// The API client of the demo seller, signed in with the token its sign-in hands out.
std::unique_ptr<KivoHttpClient> demoSellerClient(const test::FakeService& service, bool arabic) {
  // Signs in through a throwaway client first, because the client returned below has to carry the
  // token that this reply hands out.
  auto anonymous = test::makeTestHttpClient(service);
  const Json login{{"email", test::kDemoSellerEmail}, {"password", test::kDemoPassword}};
  const HttpResponse reply = test::runTask(anonymous->post(QStringLiteral("/auth/login"), login));
  const QString token = QString::fromStdString(reply.data["data"]["token"].get<std::string>());
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  // Both callbacks capture by value, since the client keeps them after this function has returned.
  // The language is therefore fixed for the life of the client, and another language needs another
  // client.
  settings.languageCode = [arabic] { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// Shows `screen` in a themed window of the look, lets `prepare` act once it is shown, waits until
// `ready` and saves the window.
bool shootCatalogue(QWidget* screen, const screenshots::Look& look, int height, const std::function<void()>& prepare,
                    const std::function<bool()>& ready, const QString& path, int width = 1440) {
  // Declared before the window, so it is destroyed after it: the window and the screen inside it
  // never outlive the navigator they are attached to.
  test::RecordingNavigator navigator(QStringLiteral("/seller/products"));
  QWidget window;
  applyTheme(&window, look.theme, look.locale);
  // A child widget without a locale of its own takes its parent's, so the screen picks this one up
  // when it is put into the window.
  window.setLocale(look.locale);
  window.resize(width, height);
  ScreenNavigator::attach(&window, &navigator);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  // From here the window owns the screen and deletes it when this function returns. Callers must
  // pass a screen made with `new`, must not delete it, and must not use their pointer after the
  // call.
  screen->setParent(&window);
  layout->addWidget(screen);
  window.show();
  // Runs only once the window is shown; an empty function means there is nothing to prepare.
  if (prepare) prepare();
  (void)kivo::test::waitFor(ready, 10000);
  // `ready` speaks for the data, while pictures may still be loading or waiting to be painted,
  // hence the fixed pause. The result of the wait above is dropped, so a screen that never became
  // ready is still grabbed after its time runs out.
  QTest::qWait(2500);  // the pictures
  const QPixmap picture = window.grab();
  // The result tells whether a picture was written, not whether `ready` was reached. The file
  // format follows from the ".png" ending of the path.
  return !picture.isNull() && picture.save(path);
}

}  // namespace

// Exit codes: 2 when the arguments give no output folder, 1 when the demo service does not start
// or a picture could not be saved, 0 when they were all saved.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  screenshots::loadAssets();

  // One service feeds all the looks and is declared outside the loop, so it outlives every client
  // and screen that talks to it.
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);

  bool ok = true;
  // Four rounds in this order: English light, English dark, Arabic light, Arabic dark. Each one
  // saves nine pictures, 36 in all.
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    // In the first round this gives "en_light.png", so the table is saved as
    // "products_table_en_light.png".
    const QString suffix = look.suffix + QStringLiteral(".png");
    // The screens get this client as a bare pointer, so it must outlive them. It does: each shot
    // destroys its screen before returning, and the client goes at the end of the round.
    const std::unique_ptr<KivoHttpClient> http = demoSellerClient(service, arabic);

    for (const bool cards : {false, true}) {
      SellerProductsScreenDeps deps;
      deps.http = http.get();
      deps.apiBase = service.apiBaseUrl();
      auto* list = new SellerProductsScreen(std::move(deps));
      // The shot stands before `&& ok` on purpose of order: `&&` stops at a false left side, so
      // with `ok` first a single failed picture would skip all the later ones. The same order is
      // kept for every shot below.
      ok = shootCatalogue(
               list, look, 1300, [list, cards] { if (cards) list->setViewMode(SellerProductsViewMode::cards); },
               [list] { return list->pageData().has_value() && !list->loadRunning(); },
               out.filePath((cards ? QStringLiteral("products_cards_") : QStringLiteral("products_table_")) + suffix)) &&
           ok;
    }

    SellerProductUpdateScreenDeps formDeps;
    formDeps.http = http.get();
    formDeps.apiBase = service.apiBaseUrl();
    auto* form = new SellerProductUpdateScreen(QStringLiteral("1101"), std::move(formDeps));
    // Waits for the product, the categories and at least one picture, as these are reported
    // separately. A product without pictures would use up the whole waiting time here.
    ok = shootCatalogue(form, look, 1900, {}, [form] { return !form->loading() && !form->loadingCategories() && !form->images().isEmpty(); },
                        out.filePath(QStringLiteral("product_form_") + suffix)) &&
         ok;

    SellerProductInfoScreenDeps infoDeps;
    infoDeps.http = http.get();
    infoDeps.apiBase = service.apiBaseUrl();
    auto* info = new SellerProductInfoScreen(QStringLiteral("1101"), std::move(infoDeps));
    ok = shootCatalogue(info, look, 900, {}, [info] { return info->product().has_value(); },
                        out.filePath(QStringLiteral("product_detail_") + suffix)) &&
         ok;

    SellerProductOptionTemplatesScreenDeps templateDeps;
    templateDeps.http = http.get();
    auto* templates = new SellerProductOptionTemplatesScreen(true, std::move(templateDeps));
    // Lives outside the condition because the condition is called again and again; it remembers
    // that the editor has already been opened. Capturing it by reference is fine as the shot
    // finishes before this scope ends.
    bool editing = false;
    ok = shootCatalogue(
             templates, look, 1500, {},
             [templates, &editing] {
               // The editor is opened from the condition and not from `prepare`, because there is
               // no template to edit until the list has loaded. An empty list counts as not ready
               // yet.
               if (templates->loading() || templates->templates().empty()) return false;
               if (!editing) {
                 templates->startEdit(templates->templates().front());
                 editing = true;
               }
               // True in the same call that opened the editor; the pause before the grab gives it
               // time to appear.
               return true;
             },
             out.filePath(QStringLiteral("option_templates_") + suffix)) &&
         ok;

    SellerInventoryAlertsScreenDeps alertDeps;
    alertDeps.http = http.get();
    auto* alerts = new SellerInventoryAlertsScreen(std::move(alertDeps));
    ok = shootCatalogue(alerts, look, 1300, {}, [alerts] { return alerts->pageData().has_value(); },
                        out.filePath(QStringLiteral("inventory_alerts_") + suffix)) &&
         ok;

    SellerPromotionsScreenDeps offerDeps;
    offerDeps.http = http.get();
    offerDeps.apiBase = service.apiBaseUrl();
    auto* offers = new SellerPromotionsScreen(std::move(offerDeps));
    ok = shootCatalogue(offers, look, 1700, {}, [offers] { return offers->pageData().has_value(); },
                        out.filePath(QStringLiteral("promotions_") + suffix)) &&
         ok;

    // The offer is filled in by hand instead of being taken from the offers screen, which no
    // longer exists once its shot is done.
    SellerPromotionItem weekend;
    weekend.id = QStringLiteral("601");
    weekend.name = QStringLiteral("Weekend 15% off");
    weekend.type = QStringLiteral("Discount");
    weekend.value = QStringLiteral("15%");
    weekend.active = true;
    weekend.imageUrl = QStringLiteral("/storage/demo/promotions/601.svg");
    weekend.target = QStringLiteral("Selected products (3)");
    SellerPromotionCreateScreenDeps editorDeps;
    editorDeps.http = http.get();
    editorDeps.apiBase = service.apiBaseUrl();
    // The dependencies are copied here, not moved as for the other screens, because the combo
    // editor below uses them again.
    auto* editor = new SellerPromotionCreateScreen(weekend, editorDeps);
    // The products alone are not enough: the offer's own details must have been requested and the
    // targets must have finished loading too.
    ok = shootCatalogue(editor, look, 1500, {}, [editor] { return editor->detailsRequested() && !editor->loadingTargets() && !editor->products().empty(); },
                        out.filePath(QStringLiteral("promotion_editor_") + suffix)) &&
         ok;

    // Without an offer to edit, the same screen starts on a new one.
    auto* combo = new SellerPromotionCreateScreen(std::nullopt, editorDeps);
    bool chosen = false;
    ok = shootCatalogue(
             combo, look, 2000, {},
             [combo, &chosen] {
               if (combo->loadingTargets() || combo->products().empty()) return false;
               // The choices are made once only. Toggling is not repeatable the way setting is: a
               // second pass over the same two products could undo the first.
               if (!chosen) {
                 combo->chooseTemplate(QStringLiteral("combo_bundle"));
                 combo->toggleProduct(QStringLiteral("1101"));
                 combo->toggleProduct(QStringLiteral("1103"));
                 chosen = true;
               }
               return true;
             },
             out.filePath(QStringLiteral("promotion_combo_") + suffix), 900) &&
         ok;
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::catalogue_screenshots
