// Shows the seller's ratings (with the review dialog), saved replies, customer insights and one
// customer, staff activity, stock history, returns, promotion analytics, driver performance, the
// dashboard settings with the store QR dialog, over the demo service signed in as the demo seller,
// in English and Arabic, light and dark; renders the QR poster once. Saves
// "<outDir>/<name>_<en|ar>_<light|dark>.png". Run it under a display: seller_insights_screenshots <outDir>.

#include "screenshot_setup.h"
#include "core/navigation/screen_navigator.h"
#include "core/network/kivo_http_client.h"
#include "core/theme/kivo_theme.h"
#include "core/utils/detached_task.h"
#include "core/widgets/widget_theme.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_advanced_ops_screens.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_customer_detail_screen.h"
#include "features/dashboard/presentation/screens/seller/store/seller_dashboard_settings_wrapper_screen.h"
#include "features/dashboard/presentation/screens/seller/insights/seller_ratings_screen.h"

#include "support/demo_data.h"
#include "support/demo_signed_in_client.h"
#include "support/fake_service.h"
#include "support/pdf_probe.h"
#include "support/recording_navigator.h"
#include "support/run_task.h"
#include "support/temp_home.h"
#include "support/test_timeouts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace kivo_shots::seller_insights_screenshots {

using namespace kivo;

namespace {

// Photographs a series of seller report pages and their dialogs in two languages and two
// brightness settings over one fake service. run() makes a signed-in client for each language and
// applies a look. It then gives each page a window of its own, whose shoot() adopts the page,
// waits for its data and saves the picture. Dialogs are started as detached tasks from a page that
// is still open and go through shootDialog, so they come before the block that owns the window
// ends. Failures are gathered in one flag that becomes the exit code.
struct InsightsWindow {
  std::unique_ptr<QWidget> window;
  test::RecordingNavigator navigator{QStringLiteral("/seller/home")};

  bool shoot(QWidget* screen, const screenshots::Look& look, QSize size, const std::function<bool()>& ready, const QString& path) {
    window = std::make_unique<QWidget>();
    applyTheme(window.get(), look.theme, look.locale);
    window->setLocale(look.locale);
    ScreenNavigator::attach(window.get(), &navigator);
    window->resize(size);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    screen->setParent(window.get());
    layout->addWidget(screen);
    window->show();
    (void)kivo::test::waitFor(ready, 10000);
    QTest::qWait(500);
    const QPixmap picture = window->grab();
    return !picture.isNull() && picture.save(path);
  }
};

// Expects the caller to have started the dialog already and waits up to 5000 ms for a visible one
// of that object name under the window. Gives false when none is found or the file cannot be
// written.
bool shootDialog(QWidget* window, const char* name, const QString& path) {
  QDialog* dialog = nullptr;
  (void)kivo::test::waitFor([&] { return (dialog = window->findChild<QDialog*>(QString::fromLatin1(name))) && dialog->isVisible(); }, 5000);
  if (!dialog) return false;
  QTest::qWait(400);
  // The picture is saved before the dialog is rejected, and the pause afterwards lets the detached
  // task that opened it finish while its page still exists.
  const bool saved = dialog->grab().save(path);
  dialog->reject();
  QTest::qWait(150);
  return saved;
}

// The report pages share this base class, so one test serves them all; the settings page is not
// tested with it and has its own condition below.
bool loaded(SellerReportPage* page) { return page->phase() == SellerReportPage::Phase::loaded; }

}  // namespace

// Gives 2 without an output folder, 1 when the service cannot start or any picture fails, and 0
// when all were saved.
int run(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> outFolder = screenshots::outputFolder(argc, argv);
  if (!outFolder) return 2;
  const QDir& out = *outFolder;
  screenshots::loadAssets();
  test::TempHome home;
  test::FakeService service;
  if (!service.start()) return 1;
  test::installDemoData(service);

  bool ok = true;
  for (const bool arabic : {false, true}) {
    // The language belongs to the client, so one is made for each language and used for both the
    // light and the dark pass.
    const std::unique_ptr<KivoHttpClient> http =
        test::makeDemoSignedInClient(service, test::kDemoSellerEmail, arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    // Holds a raw pointer to the client above, which lives until both passes of this language are
    // over and so outlasts the pages given these deps.
    const SellerReportPageDeps deps{http.get()};
    for (const bool dark : {false, true}) {
      const screenshots::Look look = screenshots::applyLook(arabic, dark);
      const QString suffix = look.suffix + QStringLiteral(".png");
      // Joins a stem with the look, so "ratings_" becomes "ratings_en_light.png" in the output
      // folder on the first pass.
      const auto name = [&](const char* stem) { return out.filePath(QString::fromLatin1(stem) + suffix); };
      {
        InsightsWindow desk;
        auto* ratings = new SellerRatingsScreen(SellerRatingsScreenDeps{http.get(), nullptr});
        // Calling shoot() before testing "ok" keeps the later pictures coming after a failure,
        // without losing the failure. The same order is used for each shot below.
        ok = desk.shoot(ratings, look, QSize(1280, 1900), [ratings] { return loaded(ratings); }, name("ratings_")) && ok;
        if (ratings->payload() && !ratings->payload()->reviews.empty()) {
          runDetached(ratings->openReview(ratings->payload()->reviews[1]));
          ok = shootDialog(desk.window.get(), "sellerReviewDialog", name("review_dialog_")) && ok;
        }
      }
      {
        InsightsWindow desk;
        auto* replies = new SellerSavedRepliesScreen(deps);
        ok = desk.shoot(replies, look, QSize(1280, 700), [replies] { return loaded(replies); }, name("saved_replies_")) && ok;
      }
      {
        InsightsWindow desk;
        auto* insights = new SellerCustomerInsightsScreen(deps);
        ok = desk.shoot(insights, look, QSize(1280, 900), [insights] { return loaded(insights); }, name("insights_")) && ok;
      }
      // One customer is shown at two widths, and the width of 700 selects the narrow file name.
      for (const int width : {1280, 700}) {
        InsightsWindow desk;
        // The page takes a list item besides the id. No list is open here, so the item is filled
        // by hand, with the same id as the one passed separately.
        SellerCustomerInsightItem item;
        item.customerId = QStringLiteral("303");
        item.customer = QStringLiteral("Salma Fouad");
        auto* detail = new SellerCustomerInsightDetailScreen(QStringLiteral("303"), item, deps);
        ok = desk.shoot(detail, look, QSize(width, 1500), [detail] { return loaded(detail); },
                        name(width == 700 ? "insight_detail_narrow_" : "insight_detail_")) &&
             ok;
      }
      {
        InsightsWindow desk;
        auto* staff = new SellerStaffActivityScreen(deps);
        ok = desk.shoot(staff, look, QSize(1280, 1200), [staff] { return loaded(staff); }, name("staff_activity_")) && ok;
      }
      {
        InsightsWindow desk;
        // Each block has its own window, and leaving the block destroys the window with the page
        // inside it before the next one is built.
        auto* stock = new SellerStockHistoryScreen(deps);
        ok = desk.shoot(stock, look, QSize(1280, 1300), [stock] { return loaded(stock); }, name("stock_history_")) && ok;
      }
      {
        InsightsWindow desk;
        auto* returns = new SellerReturnsRefundsScreen(deps);
        ok = desk.shoot(returns, look, QSize(1280, 1000), [returns] { return loaded(returns); }, name("returns_")) && ok;
      }
      {
        InsightsWindow desk;
        auto* promotions = new SellerPromotionAnalyticsScreen(deps);
        ok = desk.shoot(promotions, look, QSize(1280, 800), [promotions] { return loaded(promotions); }, name("promotion_analytics_")) && ok;
      }
      {
        InsightsWindow desk;
        auto* drivers = new SellerDriverPerformanceScreen(deps);
        ok = desk.shoot(drivers, look, QSize(1280, 800), [drivers] { return loaded(drivers); }, name("driver_performance_")) && ok;
      }
      {
        InsightsWindow desk;
        SellerDashboardSettingsDeps settingsDeps;
        settingsDeps.http = http.get();
        settingsDeps.apiBase = QUrl(service.apiBaseUrl());
        auto* settings = new SellerDashboardSettingsScreen(std::move(settingsDeps));
        // Readiness here takes two things: the profile has arrived and the navigation is no longer
        // loading. Either alone could leave part of the page unfinished in the picture.
        ok = desk.shoot(settings, look, QSize(1280, 1300), [settings] { return settings->profile().has_value() && !settings->navLoading(); },
                        name("settings_")) &&
             ok;
        // The QR dialog and the poster are both made from the profile, so both are left out when
        // it did not load.
        if (settings->profile()) {
          runDetached(settings->storeQr()->openDialog(*settings->profile()));
          ok = shootDialog(desk.window.get(), "sellerStoreQrDialog", name("qr_dialog_")) && ok;
          // True only on the first of the four passes, English and light, so the poster is written
          // once and its file name carries no look.
          if (!arabic && !dark) {
            SellerStoreQrDeps qrDeps;
            qrDeps.http = http.get();
            qrDeps.apiBase = QUrl(service.apiBaseUrl());
            // Built on the service's base address, not on the API address used for the requests.
            const QString pictures = service.baseUrl() + QStringLiteral("/storage/demo/products/");
            qrDeps.photos.food = {pictures + "1101.svg", pictures + "1102.svg", pictures + "1104.svg", pictures + "1105.svg"};
            // A local object declared after the window it is given, so it is gone before that
            // window is destroyed.
            SellerStoreQr poster(desk.window.get(), qrDeps);
            // A copy, so that setting the activity to a restaurant for the poster leaves the
            // settings page's own profile as it was.
            SellerMeProfilePayload profile = *settings->profile();
            profile.storeActivity = QStringLiteral("restaurant");
            const QByteArray pdf = test::runTask(poster.buildPdf(profile));
            ok = test::renderPdfPage(pdf, out.filePath(QStringLiteral("qr_poster.png")), 72) && ok;
          }
        }
      }
    }
  }
  return ok ? 0 : 1;
}

}  // namespace kivo_shots::seller_insights_screenshots
