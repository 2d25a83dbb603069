// Shows the catalogue tools over the demo service as the demo seller: the products table in bulk
// edit with an unsaved row, the import review of a small workbook, the suggested products and the
// duplicate merge dialog, in English and Arabic, light and dark, and saves
// "<outDir>/<bulk_edit|import_review|suggested_products|merge_duplicates>_<en|ar>_<light|dark>.png".
// Run it under a display: catalogue_tools_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/utils/time_source.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/data/seller/product_workbook_import.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_duplicate_merge_dialog.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_excel_import_dialog.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_products_screen.h"
#include "features/dashboard/presentation/screens/seller/catalogue/seller_suggested_products_screen.h"
#include "support/demo_data.h"
#include "support/fake_service.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/test_http_client.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QLineEdit>
#include <QNetworkCookieJar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace kivo_shots::catalogue_tools_screenshots {

using namespace kivo;

namespace {

// Signs in with a first client and returns a second one that carries the token. Language and token
// are captured by value and stay fixed, so each look gets a client of its own.
std::unique_ptr<KivoHttpClient> toolsSellerClient(const test::FakeService& service, bool arabic) {
  auto anonymous = test::makeTestHttpClient(service);
  const Json login{{"email", test::kDemoSellerEmail}, {"password", test::kDemoPassword}};
  const HttpResponse reply = test::runTask(anonymous->post(QStringLiteral("/auth/login"), login));
  const QString token = QString::fromStdString(reply.data["data"]["token"].get<std::string>());
  HttpClientSettings settings;
  settings.apiBaseUrl = QUrl(service.apiBaseUrl());
  settings.backendBaseUri = QUrl(service.baseUrl());
  settings.languageCode = [arabic] { return arabic ? QStringLiteral("ar") : QStringLiteral("en"); };
  settings.accessToken = [token] { return std::optional<QString>(token); };
  return std::make_unique<KivoHttpClient>(settings, new QNetworkCookieJar);
}

// A product workbook as a seller fills it: two good rows and one with its price missing.
product_import::ExcelImportPayload toolsReviewPayload() {
  std::vector<WorkbookSheet> sheets(1);
  // Turns plain texts into a row. An empty text becomes a cell without a value rather than one
  // holding an empty string, so the parser meets it as a blank cell of a workbook.
  const auto row = [](std::initializer_list<const char*> cells) {
    WorkbookRow out;
    for (const char* cell : cells) out.push_back(QString::fromUtf8(cell).isEmpty() ? WorkbookCell() : WorkbookCell(QVariant(QString::fromUtf8(cell))));
    return out;
  };
  // The first row names the columns and each further row fills the same seven by position, so
  // blanks must be kept: dropping the empty price of "Mango juice" would move "Drinks" into the
  // price column.
  sheets[0] = {row({"name", "price", "category", "stock", "sku", "images", "options"}),
               row({"Rice 1 kg", "38", "Pantry", "40", "GR-2001", "https://pictures.kivo.example/rice.jpg", ""}),
               row({"Falafel sandwich", "25", "Sandwiches", "12", "", "", "Extras[multiple]: Tahini=3 | Pickles=2"}),
               row({"Mango juice", "", "Drinks", "8", "", "", ""})};
  // Goes through the real parser, so the review shows what an import of such a sheet would give.
  return product_import::parseExcelSheets(sheets);
}

// Shows `screen` in a themed window of the look, lets `prepare` act once it is shown, waits until
// `ready` and saves what `target` gives (the window when it gives nothing).
bool shootTool(QWidget* screen, const screenshots::Look& look, int height, const std::function<void()>& prepare,
               const std::function<bool()>& ready, const std::function<QWidget*()>& target, const QString& path) {
  // Outlives the window below, as locals are destroyed in reverse order.
  test::RecordingNavigator navigator(QStringLiteral("/seller/products"));
  QWidget window;
  applyTheme(&window, look.theme, look.locale);
  window.setLocale(look.locale);
  window.resize(1440, height);
  ScreenNavigator::attach(&window, &navigator);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  // The window takes ownership and deletes the screen on return, so the callers' bare pointers to
  // it are valid only during the call.
  screen->setParent(&window);
  layout->addWidget(screen);
  window.show();
  (void)kivo::test::waitFor([screen] { return screen->isVisible(); }, 5000);
  // Comes after the wait for the screen to be visible, because a dialog opened here needs a shown
  // screen behind it.
  if (prepare) prepare();
  (void)kivo::test::waitFor(ready, 10000);
  QTest::qWait(2500);  // the pictures
  // Asked only now, since a dialog to be grabbed does not exist before `prepare` has run.
  // QWidget::grab leaves out children that are windows of their own, so a picture of the main
  // window would lack the dialog.
  QWidget* shot = target ? target() : nullptr;
  const QPixmap picture = shot ? shot->grab() : window.grab();
  // False when the picture is empty or cannot be written; running out of time in the waits above
  // does not count as a failure.
  return !picture.isNull() && picture.save(path);
}

}  // namespace

// Returns 2 without an output folder, 1 when the service does not start or any picture fails, and
// 0 otherwise.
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
  // English comes before Arabic and light before dark; each of the four looks gives four pictures,
  // 16 in all.
  for (const bool arabic : {false, true}) for (const bool dark : {false, true}) {
    const screenshots::Look look = screenshots::applyLook(arabic, dark);
    const QString suffix = look.suffix + QStringLiteral(".png");
    // Declared before the screens of the round and destroyed after them, as they hold only a bare
    // pointer to it.
    const std::unique_ptr<KivoHttpClient> http = toolsSellerClient(service, arabic);
    // Builds a fresh set for each of the three product screens of a round, since every screen
    // takes its own.
    const auto listDeps = [&] {
      SellerProductsScreenDeps deps;
      deps.http = http.get();
      deps.apiBase = service.apiBaseUrl();
      return deps;
    };

    auto* bulk = new SellerProductsScreen(listDeps());
    // Keeps the step below to a single run, although the condition is called repeatedly; without
    // it each call could type another digit.
    bool entered = false;
    ok = shootTool(
             bulk, look, 1900, {},
             [bulk, &entered] {
               // Bulk edit is entered only when the list has arrived and no load is running, so
               // that there are rows to edit.
               if (!bulk->pageData() || bulk->loadRunning()) return false;
               if (!entered) {
                 bulk->openBulkUpdate();
                 entered = true;
                 // Gives the first matching price field. If there is none, the typing is skipped
                 // and the shot goes on.
                 if (QLineEdit* price = bulk->findChild<QLineEdit*>(QStringLiteral("sellerBulkRowPrice"))) {
                   price->setFocus();
                   // Sends real key events, which QLineEdit reports as an edit by the user;
                   // setText would not emit textEdited.
                   QTest::keyClicks(price, QStringLiteral("5"));
                 }
               }
               return bulk->bulkEditMode();
             },
             {}, out.filePath(QStringLiteral("bulk_edit_") + suffix)) &&
         ok;

    auto* reviewHost = new SellerProductsScreen(listDeps());
    // A guarded pointer, which turns null if the dialog is destroyed. The dialog is created with
    // the host screen, and the host is gone once the shot returns.
    QPointer<SellerExcelImportDialog> review;
    ok = shootTool(
             reviewHost, look, 1000,
             [&] {
               // Made inside `prepare`, when its host is already on screen. The condition and the
               // target then both read the guarded pointer, so they cope with a dialog that is not
               // there.
               review = new SellerExcelImportDialog(reviewHost, toolsReviewPayload(), http.get(), TimeSource::system());
               review->open();
             },
             [&review] { return review && review->isVisible(); }, [&review] { return review.data(); },
             out.filePath(QStringLiteral("import_review_") + suffix)) &&
         ok;
    // Reached after the host has been deleted, so the dialog is disposed of here only if it is
    // still alive.
    if (review) review->deleteLater();

    SellerSuggestedProductsScreenDeps suggestedDeps;
    suggestedDeps.http = http.get();
    suggestedDeps.apiBase = service.apiBaseUrl();
    auto* suggested = new SellerSuggestedProductsScreen(std::move(suggestedDeps));
    ok = shootTool(
             suggested, look, 1600, {},
             [suggested] {
               // Fewer than three suggestions count as not loaded yet. Selecting the first one
               // needs no flag like the bulk edit's, because setting it to true again changes
               // nothing.
               if (suggested->items().size() < 3) return false;
               suggested->editableItems()[0].selected = true;
               return true;
             },
             {}, out.filePath(QStringLiteral("suggested_products_") + suffix)) &&
         ok;

    auto* mergeHost = new SellerProductsScreen(listDeps());
    QPointer<SellerDuplicateMergeDialog> merge;
    ok = shootTool(
             mergeHost, look, 1000,
             [&] {
               // Being visible is not enough for this dialog: the condition below waits for its
               // merge-all button, which stands for its content being built.
               merge = new SellerDuplicateMergeDialog(mergeHost, *http, TimeSource::system());
               merge->open();
             },
             [&merge] { return merge && merge->findChild<QPushButton*>(QStringLiteral("sellerDuplicateMergeAll")) != nullptr; },
             [&merge] { return merge.data(); }, out.filePath(QStringLiteral("merge_duplicates_") + suffix)) &&
         ok;
    // The same guarded clean-up as for the import review, before the next look opens a new dialog.
    if (merge) merge->deleteLater();
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::catalogue_tools_screenshots
